/*
 * Shows the help page that fits the name of the coming game, then fades on to that game or back to
 * the lobby. The name is read from the stored settings at start, or handed over by `SetDemoGame`,
 * and stays in `gameName`, which both the choice of page and the later start use.
 */
#include "lobby/tutorial/Tutorial.h"

#include <array>
#include <utility>

#include "core/audio/SoundPoolManager.h"
#include "core/demo/DemoController.h"
#include "core/scenes/SceneFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr const char* kLobbyScene = "Lobby";
constexpr const char* kRefusalSound = "ButtonLocked";

/// A page and the pieces of a scene name that pick it. Each game's own scene name is among them, next to the older
/// names that a demo build may still store.
struct PageTest {
    std::array<std::string_view, 2> pieces;
    Ref<Node> Tutorial::*page;
};

// Rows are tried from the top and the first piece found wins, with case counting. A row with a
// single name repeats it, because an empty piece would be found in every name.
constexpr PageTest kPages[] = {
    {{"Riot", "DodizazirOder"}, &Tutorial::riot},      {{"Dodge", "Zoveze"}, &Tutorial::dodgeEm},
    {{"Flippy", "RezureReze"}, &Tutorial::rezureReze}, {{"Basket", "Basket"}, &Tutorial::basketBall},
    {{"Fruit", "DezodEdod"}, &Tutorial::dezodEdod},    {{"Select", "Select"}, &Tutorial::levelSelect},
};

}  // namespace

void Tutorial::Describe(Schema<Tutorial>& type) {
    type.Field("riot", &Tutorial::riot)
        .Field("dodgeEm", &Tutorial::dodgeEm)
        .Field("rezureReze", &Tutorial::rezureReze)
        .Field("basketBall", &Tutorial::basketBall)
        .Field("dezodEdod", &Tutorial::dezodEdod)
        .Field("levelSelect", &Tutorial::levelSelect)
        .Field("splashScreen", &Tutorial::splashScreen)
        .Field("sceneFade", &Tutorial::sceneFade)
        .Field("gameName", &Tutorial::gameName)
        .Action("ShowPage", &Tutorial::ShowPage)
        .Action("StartGame", &Tutorial::StartGame)
        .Action("ExitGame", &Tutorial::ExitGame)
        .Action("SetDemoGame", &Tutorial::SetDemoGame);
}

// Gives a pointer to a member, not a node, so no instance is needed: "DodgeEm" contains "Dodge"
// and gives `&Tutorial::dodgeEm`.
Ref<Node> Tutorial::*Tutorial::PageFor(std::string_view gameName) {
    for (const PageTest& test : kPages)
        for (const std::string_view piece : test.pieces)
            if (gameName.find(piece) != std::string_view::npos) return test.page;
    return nullptr;
}

void Tutorial::OnStart() {
    StoredSettings& settings = StoredSettings::Current();
    if (DemoController::Instance()) {
        gameName = settings.GetString(DemoController::kPickedGameSetting, "");
        // Past 15 seconds a demo gets the splash in place of a page. `gameName` is already set by
        // then, so a later `ShowPage` or `StartGame` still has its game.
        if (Time::RealNow() > kDemoSplashAfter) {
            if (splashScreen) splashScreen->SetActive(true);
            return;
        }
    } else {
        // The "Tutorial" setting holds the scene that `UIManager::LaunchMiniGame` put aside when
        // it sent the player here.
        settings.SetInt("Difficulty", 1);
        gameName = settings.GetString("Tutorial", "");
    }
    ShowPage();
}

void Tutorial::ShowPage() {
    const auto page = PageFor(gameName);
    if (!page) return;
    // A known page may still have no node in the scene, hence the second test.
    if (const Ref<Node>& node = this->*page) node->SetActive(true);
}

void Tutorial::StartGame() {
    // A game that is not in this build yet is refused, and the player stays with the page.
    if (gameName.empty() || !Scenes::Lookup(gameName)) {
        DebugLogWarning("There is no scene \"" + gameName + "\" to go to");
        if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance())
            sounds->PlaySoundPushed(kRefusalSound);
        return;
    }
    if (sceneFade) sceneFade->StartFadeIn(gameName);
}

void Tutorial::ExitGame() {
    if (sceneFade) sceneFade->StartFadeIn(kLobbyScene);
}

void Tutorial::SetDemoGame(std::string demoGame) {
    gameName = std::move(demoGame);
    ShowPage();
}

}  // namespace hoplark
