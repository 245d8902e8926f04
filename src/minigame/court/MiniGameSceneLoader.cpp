/*
 * Loads the environment scene in addition to the current ones, then looks for the locator whose
 * node bears the wanted name. Load is a coroutine spread over frames, and IsDone marks its end
 * whether or not a locator was found, so callers need to check MiniGameLocator as well.
 */
#include "minigame/court/MiniGameSceneLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/MiniGameLocator.h"

namespace hoplark {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // The unsigned parameters matter because std::tolower is undefined for negative char values.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void MiniGameSceneLoader::Describe(Schema<MiniGameSceneLoader>& type) {
    type.Base<DebugBehaviour>()
        .Field("EnvironmentSceneName", &MiniGameSceneLoader::EnvironmentSceneName)
        .Field("MiniGameLocatorName", &MiniGameSceneLoader::MiniGameLocatorName)
        .Field("MiniGameLocator", &MiniGameSceneLoader::MiniGameLocator)
        .Field("IsDone", &MiniGameSceneLoader::IsDone)
        .Action("Load", &MiniGameSceneLoader::Load);
}

Routine MiniGameSceneLoader::Load() {
    if (EnvironmentSceneName.empty()) {
        DebugLogError("EnvironmentSceneName is empty");
        IsDone = true;
        co_return;
    }
    const SceneLoad load = Scenes::Load(EnvironmentSceneName, LoadMode::Additive);
    while (!load.IsDone()) co_await NextFrame();
    co_await NextFrame();

    // Cleared first, so that a search without a match doesn't leave an earlier result behind.
    MiniGameLocator = {};
    // The type needs its namespace here, since the member of the same name hides it.
    for (const Ref<hoplark::MiniGameLocator>& locator : Scenes::FindAll<hoplark::MiniGameLocator>()) {
        if (SameLetters(locator->Owner().Name(), MiniGameLocatorName)) {
            MiniGameLocator = locator;
            break;
        }
    }
    IsDone = true;
}

}  // namespace hoplark
