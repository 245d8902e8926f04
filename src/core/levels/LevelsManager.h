#pragma once

#include <map>
#include <string>
#include "engine/scene/Component.h"

namespace hoplark {

struct EnterPointDefinition {
    static constexpr std::string_view FakeId = "0";

    std::string Id;
};

struct ExitDoorDefinition {
    static constexpr std::string_view FakeId = "0";

    std::string Id;
    std::string TargetSceneId;
    std::string TargetPlaceId;
};

struct SceneDefinition {
    static constexpr std::string_view FakeId = "0";

    std::string Id;
    std::string SceneName;
    std::map<std::string, EnterPointDefinition> _enters;
    std::map<std::string, ExitDoorDefinition> _exits;

    void RegisterEnterPoint(const EnterPointDefinition& point) { _enters[point.Id] = point; }
    void RegisterExitDoor(const ExitDoorDefinition& door) { _exits[door.Id] = door; }
};

/// A register of scenes with their entry points and exit doors. The game's own scene changes go through the fader.
class LevelsManager {
public:
    enum class StateId {
        ManagerIsNotInitialized,
        ManagerInitializingInProgress,
        Ready,
        ExitInProgress,
        LoadingStarted
    };

    std::map<std::string, SceneDefinition> LevelIds;
    StateId State = StateId::ManagerIsNotInitialized;
    bool IsInitialized = false;
    std::string LastSceneId{SceneDefinition::FakeId};
    std::string CurrentSceneId{SceneDefinition::FakeId};

    /// The current world's.
    static LevelsManager& Current();

    void Initialize();
    /// Replaces a scene of the same id.
    SceneDefinition& AddScene(const SceneDefinition& definition) { return LevelIds[definition.Id] = definition; }
    SceneDefinition& AddScene(const std::string& sceneName) {
        return AddScene({.Id = sceneName, .SceneName = sceneName});
    }
    void FillScenesWithFakeDoors();
    /// Gives every other scene a door to itself.
    void FillSceneWithFakeDoors(const std::string& sceneId);
    /// Fake doors lead nowhere.
    void EnterTheDoor(const std::string& /*id*/) {}
};

/// Switches the log window on, and fills the `LevelsManager` when told to.
class MainInitializer : public Component {
public:
    static void Describe(Schema<MainInitializer>& type);

    void OnStart() override;
    void Run() { LevelsManager::Current().Initialize(); }
};

}  // namespace hoplark
