#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"

// Small behaviours that tie objects to scenes.
namespace hoplark {

/// Switches its node off or on, or destroys it, according to which scenes are loaded when it starts.
class SceneAddDisable : public DebugBehaviour {
public:
    std::vector<std::string> DestroyInTheseScenes;
    float DestroyDelay = 0;  ///< seconds
    std::vector<std::string> DisableInTheseScenes;
    std::vector<std::string> EnableInTheseScenes;

    static void Describe(Schema<SceneAddDisable>& type);

    void OnStart() override;

private:
    /// Logs each scene that is also among those to enable in, and says whether there was one.
    bool ReportClashes(const std::vector<std::string>& scenes, std::string_view listName) const;
};

/// Adds a second scene to its own, such as the lobby's walls and furniture.
class LevelLoadAdd : public DebugBehaviour {
public:
    static void Describe(Schema<LevelLoadAdd>& type);

    void OnStart() override { Start(LoadScene()); }

private:
    Routine LoadScene();

    std::string _sceneName = "StaticLobbyEnvironment";
};

/// Remembers the scenes to go back to.
class SceneReloader : public SingletonBehaviour<SceneReloader> {
public:
    static void Describe(Schema<SceneReloader>& type);

    /// Does nothing when that scene is already on top.
    void Push(std::string name);
    std::optional<std::string> Pop();
    std::optional<std::string> Peek() const;

private:
    std::vector<std::string> _sceneToReturnTo;
};

}  // namespace hoplark
