#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/content/Value.h"
#include "engine/scene/Node.h"

namespace hoplark {

/// The nodes that were loaded from one file under content/scenes, and those made there since.
class Scene {
public:
    /// A new scene is dormant: nothing in it runs.
    explicit Scene(std::string name);

    const std::string& Name() const { return holder_->Name(); }
    std::vector<Ref<Node>> Roots() const { return holder_->Children(); }
    /// The hidden parent of the topmost nodes. Searches from it cover the scene.
    Node& Holder() const { return *holder_; }

private:
    std::unique_ptr<Node> holder_;
};

enum class LoadMode {
    Single,    ///< replaces all loaded scenes
    Additive,  ///< joins them
};

/// A scene load that was asked for. Loads happen at the end of a frame; `co_await` waits for one.
class SceneLoad {
public:
    bool IsDone() const { return !state_ || state_->done; }
    /// From 0 to 1. A load that is held stays at 0.9.
    float Progress() const { return IsDone() ? 1 : state_->progress; }
    /// While false, the load waits.
    void AllowActivation(bool allow) {
        if (state_) state_->allowed = allow;
    }
    Wait operator co_await() const {
        return Wait([load = *this] { return load.IsDone(); });
    }

private:
    friend class Scenes;
    struct State {
        std::string name;
        LoadMode mode = LoadMode::Single;
        float progress = 0;
        bool allowed = true;
        bool done = false;
    };
    std::shared_ptr<State> state_;
};

/// The current world's loaded scenes and templates. Scene names ignore case. Searches and hooks go through what is kept
/// across scenes first, then through the scenes in the order they were loaded.
class Scenes {
public:
    Scenes();

    /// Of several single loads in one frame the last wins. A load that fails is reported as a fault and changes
    /// nothing.
    static SceneLoad Load(std::string name, LoadMode mode = LoadMode::Single);
    /// The name as its file spells it, if there is such a scene.
    static std::optional<std::string> Lookup(std::string_view name);

    /// The scene of the last single load.
    static Scene& Active();
    static Scene& Persistent();
    static std::vector<std::string> LoadedNames();
    static bool IsLoaded(std::string_view name);

    /// The dormant original of a file under content/templates: read its components, or `Copy` it.
    static Ref<Node> Template(std::string name);
    /// The same for `{template: name, with: ...}` as content writes it.
    static Ref<Node> Template(const Value& instance);

    static Ref<Node> FindWhere(const std::function<bool(Node&)>& test, Include include = Include::Active);
    static Ref<Node> FindNamed(std::string_view name, Include include = Include::Active);
    static Ref<Node> FindNameContaining(std::string_view piece, Include include = Include::Active);
    static Ref<Node> FindTagged(std::string_view tag, Include include = Include::Active);
    static std::vector<Ref<Node>> FindAllTagged(std::string_view tag, Include include = Include::Active);

    template <class T>
    static Ref<T> Find(Include include = Include::Active) {
        const Ref<Node> node =
            FindWhere([](Node& candidate) { return static_cast<bool>(candidate.Get<T>()); }, include);
        return node ? node->Get<T>() : Ref<T>();
    }

    template <class T>
    static std::vector<Ref<T>> FindAll(Include include = Include::Active) {
        std::vector<Ref<T>> all;
        FindWhere([&](Node& node) { return node.Collect(all), false; }, include);
        return all;
    }

private:
    friend class World;

    static Scenes& Current();
    /// Says whether any scene was loaded.
    bool RunPendingLoads();
    void LoadNow(const SceneLoad::State& load);
    /// Destroys all the scenes from this place in the list on.
    void UnloadFrom(size_t first);

    std::vector<std::unique_ptr<Scene>> loaded_;  ///< the persistent scene, the active one, then the added ones
    std::vector<std::shared_ptr<SceneLoad::State>> pending_;
    Scene templates_{"Templates"};
    std::map<std::string, Ref<Node>> templatesByKey_;
};

}  // namespace hoplark
