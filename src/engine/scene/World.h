#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"

namespace hoplark {

class Scenes;
class Scheduler;

/// One run of the game: its scenes, its time and the systems that move them, a fixed frame at a time. Only one world
/// exists at once, on the main thread, and it needs an open `Content` for as long as it lives.
///
/// Game code does not talk to the world but to the narrow fronts before it: `Time`, `Scenes`, `Input`, `Physics` ...
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    /// Advances the game by 1/60 s.
    void RunFrame();
    /// What the end of every frame does: pending destruction, then pending scene loads. Not for use inside a frame.
    void Settle();

    /// The world's one `T`, made on first use and destroyed after all the scenes, the newest first. State that would
    /// otherwise be a static variable lives here, so that each world starts afresh. A `System` is run every frame.
    template <class T>
    T& Service() {
        T* service = FindService<T>();
        return service ? *service : Install<T>();
    }

    /// Makes the service with these arguments, before its first use.
    template <class T, class... Args>
    T& Install(Args&&... args) {
        const auto service = std::make_shared<T>(std::forward<Args>(args)...);
        Adopt(ServiceNumber<T>(), service);
        if constexpr (std::is_base_of_v<System, T>) systems_.push_back(service.get());
        return *service;
    }

    template <class T>
    T* FindService() const {
        const size_t number = ServiceNumber<T>();
        return number < servicesByNumber_.size() ? static_cast<T*>(servicesByNumber_[number]) : nullptr;
    }

    /// The live components that are a `T`, in scene order: for systems. The pointers hold until the frame ends, but a
    /// component may stop being live while the list is walked.
    template <class T>
    std::vector<T*> Live() {
        auto& cache = Service<LiveCache<T>>();
        if (std::exchange(cache.version, liveVersion_) != liveVersion_) {
            cache.components.clear();
            for (Component* component : *LiveComponents()) {
                if (T* match = component->As<T>()) cache.components.push_back(match);
            }
        }
        return cache.components;
    }

    /// Changes whenever a component is enabled or disabled, or the order of the tree changes.
    uint64_t LiveVersion() const { return liveVersion_; }
    /// Calls a hook of every live component, in scene order.
    void Broadcast(std::string_view hook, const std::function<void(Component&)>& call);

    void SetFocus(bool focused);
    /// Tells the components that the game was put away or brought back. It is for them to stop the clock.
    void SetPaused(bool paused);
    /// While the game is held, as it is under a film, a frame runs only the systems that go on while held, in the
    /// input, presentation, drawing and frame-end stages: no clock, no hook, no routine, no load moves on.
    void SetHeld(bool held) { held_ = held; }
    bool IsHeld() const { return held_; }
    /// Asks whoever runs the frames to stop.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Runs the `OnQuit` hooks and destroys every scene, as the world's destruction otherwise does. Not inside a frame.
    void Quit();
    /// True from just before the `OnQuit` hooks.
    bool IsQuitting() const { return quitting_; }

    /// Logs an exception that escaped a hook or a routine, or a mistake in content. The game goes on; tests fail.
    void ReportFault(std::string message);
    /// The first faults since the last call.
    std::vector<std::string> TakeFaults() { return std::exchange(faults_, {}); }

    FrameClock& Clock() { return clock_; }
    Scheduler& Routines() { return *scheduler_; }

private:
    friend class Component;
    friend class Node;
    friend class Scenes;

    using ComponentList = std::shared_ptr<const std::vector<Component*>>;

    template <class T>
    struct LiveCache {
        std::vector<T*> components;
        uint64_t version = 0;
    };

    struct Doomed {
        AnyRef object;
        double due;
    };

    static size_t NextServiceNumber();
    template <class T>
    static size_t ServiceNumber() {
        static const size_t number = NextServiceNumber();
        return number;
    }
    void Adopt(size_t number, std::shared_ptr<void> service);

    void NoteLiveChange() { ++liveVersion_; }
    void DestroyLater(const SceneObject& object, float delay);
    /// Keeps a destroyed object's memory until the frame ends, as its code may still be running.
    void Bury(std::unique_ptr<SceneObject> object) { buried_.push_back(std::move(object)); }

    ComponentList LiveComponents();
    void RunStage(Stage stage);
    void RunHook(std::string_view name, void (Component::*hook)());
    void RunStarts();
    void RunPhysicsSteps();
    void RunHeldFrame();
    void RunPendingDestruction();

    FrameClock clock_;
    double unsimulated_ = 0;  ///< scaled time that physics has still to cover, in steps
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scenes> scenes_;
    std::vector<std::pair<size_t, std::shared_ptr<void>>> services_;
    std::vector<void*> servicesByNumber_;
    std::vector<System*> systems_;

    ComponentList live_;
    uint64_t liveVersion_ = 1;
    uint64_t listedVersion_ = 0;
    uint64_t startedVersion_ = 0;
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<SceneObject>> buried_;
    std::vector<std::string> faults_;
    bool paused_ = false;
    bool held_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
};

}  // namespace hoplark
