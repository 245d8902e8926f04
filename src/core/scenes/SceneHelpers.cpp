/*
 * Ties nodes and scene names together. SceneAddDisable compares its three lists with the loaded
 * scenes once, at start, and touches its node only if the enable list shares no name with the
 * other two. LevelLoadAdd brings in a further scene through a coroutine, and SceneReloader keeps a
 * stack of names that callers push before leaving and pop to find their way back. Loading the
 * popped scene is left to the caller.
 */
#include "core/scenes/SceneHelpers.h"

#include <algorithm>

namespace hoplark {
namespace {

bool Lists(const std::vector<std::string>& scenes, const std::string& name) {
    return std::ranges::count(scenes, name) > 0;
}

}  // namespace

void SceneAddDisable::Describe(Schema<SceneAddDisable>& type) {
    type.Base<DebugBehaviour>()
        .Field("DestroyInTheseScenes", &SceneAddDisable::DestroyInTheseScenes)
        .Field("DestroyDelay", &SceneAddDisable::DestroyDelay)
        .Field("DisableInTheseScenes", &SceneAddDisable::DisableInTheseScenes)
        .Field("EnableInTheseScenes", &SceneAddDisable::EnableInTheseScenes);
}

void SceneAddDisable::OnStart() {
    const bool clashesWithDisable = ReportClashes(DisableInTheseScenes, "DisableInTheseScenes");
    const bool clashesWithDestroy = ReportClashes(DestroyInTheseScenes, "DestroyInTheseScenes");
    // Both checks have already run by now, so clashes in either list are logged before the node is
    // left untouched.
    if (clashesWithDisable || clashesWithDestroy) return;

    // Each loaded scene is applied in turn, so a later one can override an earlier one: with A in
    // the disable list, B in the enable list and both loaded in that order, the node ends up
    // active.
    for (const std::string& scene : Scenes::LoadedNames()) {
        if (Lists(DisableInTheseScenes, scene)) Owner().SetActive(false);
        if (Lists(EnableInTheseScenes, scene)) Owner().SetActive(true);
        if (Lists(DestroyInTheseScenes, scene)) Owner().Destroy(DestroyDelay);
    }
}

bool SceneAddDisable::ReportClashes(const std::vector<std::string>& scenes, std::string_view listName) const {
    bool any = false;
    for (const std::string& scene : EnableInTheseScenes) {
        if (!Lists(scenes, scene)) continue;
        DebugLogError(
            fmt::format("EnableInTheseScenes and {} should never contain a same entry ({}), because that state "
                        "would be undefined!",
                        listName, scene));
        any = true;
    }
    return any;
}

void LevelLoadAdd::Describe(Schema<LevelLoadAdd>& type) {
    type.Base<DebugBehaviour>().Field("_sceneName", &LevelLoadAdd::_sceneName);
}

Routine LevelLoadAdd::LoadScene() {
    const SceneLoad load = Scenes::Load(_sceneName, LoadMode::Additive);
    // The routine resumes only when the load has finished, so the message below marks its real
    // end.
    co_await load;
    DebugLog("Loading complete");
}

void SceneReloader::Describe(Schema<SceneReloader>& type) {
    type.Base<SingletonBehaviour>()
        .Action("Push", &SceneReloader::Push)
        .Action(
            "Pop", +[](SceneReloader& self) { self.Pop(); });
}

void SceneReloader::Push(std::string name) {
    // Only the top is compared: A, B, A is kept as three entries, while A, A becomes one.
    if (!_sceneToReturnTo.empty() && _sceneToReturnTo.back() == name) return;
    DebugLog("Pushed " + name);
    _sceneToReturnTo.push_back(std::move(name));
}

std::optional<std::string> SceneReloader::Pop() {
    if (_sceneToReturnTo.empty()) return std::nullopt;
    // The name is moved out before pop_back destroys the element that held it.
    std::string name = std::move(_sceneToReturnTo.back());
    _sceneToReturnTo.pop_back();
    DebugLog("Popped " + name);
    return name;
}

std::optional<std::string> SceneReloader::Peek() const {
    if (_sceneToReturnTo.empty()) return std::nullopt;
    DebugLog("Peeked " + _sceneToReturnTo.back());
    return _sceneToReturnTo.back();
}

}  // namespace hoplark
