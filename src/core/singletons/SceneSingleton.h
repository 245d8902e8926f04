#pragma once

#include <mutex>

#include "core/logging/DebugBehaviour.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

/// What all scene singletons share, so that a `SingletonPersistor` or a restart can handle them without knowing them.
class SceneSingletonBase : public DebugBehaviour {
public:
    virtual bool PersistBetweenScenes() const { return true; }
    /// Forgets the shared instance, if it is this component.
    virtual void DetachFromInstance() = 0;

    void OnQuit() override;
    void OnDestroy() override;

protected:
    static void WarnQuitting(std::string_view type);
    static void ReportDuplicates(std::string_view type);
    static void ReportMissing(std::string_view type);
    static void ReportPersisting(std::string_view type);
};

/// A service that lives in a scene and is looked up there when it is first needed. `T` is the derived class.
template <class T>
class SceneSingleton : public SceneSingletonBase {
public:
    /// Empty while no loaded scene has one (unless `AllowLazyInstantiation` is set), and once the game is quitting.
    static Ref<T> Instance() {
        if (World::Current().IsQuitting()) {
            WarnQuitting(TypeName(typeid(T)));
            return {};
        }
        Shared& shared = State();
        const std::scoped_lock lock(shared.lock);
        if (shared.instance) return shared.instance;

        const std::vector<Ref<T>> found = Scenes::FindAll<T>();
        if (found.size() > 1) ReportDuplicates(TypeName(typeid(T)));
        if (!found.empty()) {
            shared.instance = found.front();
        } else if (shared.allowLazyInstantiation) {
            Instantiate(shared);
        }
        return shared.instance;
    }

    /// Whether `Instance` had to make the node that the instance is on.
    static bool SelfInstantiated() { return State().selfInstantiated; }
    /// While this is set, `Instance` makes one when there is none.
    static bool& AllowLazyInstantiation() { return State().allowLazyInstantiation; }

    void DetachFromInstance() override {
        Shared& shared = State();
        const std::scoped_lock lock(shared.lock);
        if (!shared.instance.Is(this)) return;
        shared.instance = nullptr;
        shared.persistanceSet = shared.selfInstantiated = false;
    }

private:
    struct Shared {
        std::recursive_mutex lock;  ///< a new instance's `OnCreate` may ask for the instance
        Ref<T> instance;
        bool persistanceSet = false;
        bool selfInstantiated = false;
        bool allowLazyInstantiation = false;
    };

    static Shared& State() { return World::Current().Service<Shared>(); }

    static void Instantiate(Shared& shared) {
        const std::string name = TypeName(typeid(T));
        Ref<Node> node = Scenes::FindNamed(name);
        if (!node) {
            node = Node::Create(name);
            shared.selfInstantiated = true;
        }
        shared.instance = node->Attach<T>();
        if (!shared.instance) return ReportMissing(name);
        if (!shared.instance->PersistBetweenScenes() || shared.persistanceSet) return;
        ReportPersisting(name);
        node->KeepAcrossScenes();
        shared.persistanceSet = true;
    }
};

/// Keeps the node of a scene singleton across scene loads.
class SingletonPersistor : public DebugBehaviour {
public:
    void OnStart() override;
};

}  // namespace hoplark
