#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Collider;
class Node;
class Scene;
class TypeInfo;
class Value;
struct Collision;
struct MoverHit;
template <class T>
class Schema;

/// A behaviour on a node. A subclass overrides the hooks it needs, and registers the fields that content sets and the
/// actions that content calls in `static void Describe(Schema<Subclass>& type)`.
///
/// All the fields of a scene are set before its first `OnCreate`, but another component's `OnCreate` may come before
/// this one's: what others may call that early must not depend on it.
class Component : public SceneObject {
public:
    static void Describe(Schema<Component>& type);

    Node& Owner() const { return *owner_; }
    const TypeInfo& Info() const { return *info_; }

    /// The component's own switch. A disabled one gets no start, step, frame or GUI hooks; its routines go on.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active node: between `OnEnable` and `OnDisable`.
    bool IsLive() const { return live_; }

    /// Removes this component from its node at the end of the frame.
    void Destroy();
    void DestroyNow();

    /// Runs the routine to its first wait. It ends when it is stopped, or when the node is deactivated or destroyed.
    Running Start(Routine routine);
    void StopRoutines();

    /// Timed calls count scaled seconds. One that falls due while the node is inactive is skipped.
    Running CallAfter(float delay, std::function<void()> call);
    Running CallEvery(float firstDelay, float period, std::function<void()> call);
    void CancelCalls();

    /// Runs code on this component's behalf. An exception ends it, is reported with the node's path, and gives false.
    template <class Code>
    bool Guard(std::string_view what, Code&& code) {
        try {
            code();
            return true;
        } catch (...) {
            ReportFailure(what, std::current_exception());
            return false;
        }
    }

    /// This component as a `T` (a subclass or an interface), or null. Faster than dynamic_cast where most tests fail.
    template <class T>
    T* As();

    /// For the engine's cameras, colliders, sounds and the like: they are created and enabled ahead of the rest, so
    /// that any `OnCreate` finds them at work.
    virtual bool WakesFirst() const { return false; }

    /// Once, when the node is first active, whether or not the component is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, at the beginning of the first frame in which the component is live.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After routines and animation.
    virtual void OnLateFrame() {}
    /// The immediate-mode GUI: runs every frame, drawn or not.
    virtual void OnGui() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` has run. Everything that is destroyed along with it can still be reached.
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnMoverHit(const MoverHit&) {}
    /// A finger or the mouse has come down on a collider of this node, with no UI and no other collider in the way.
    virtual void OnColliderPress() {}

    /// Reaches every live component, the new scene's own included.
    virtual void OnSceneLoaded(const Scene&) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// For the loader, when all fields are set: fail through `fields` at whatever makes no sense together.
    virtual void CheckContent(const Value& /*fields*/) {}
    /// For the loader: fail at a binding's fixed argument that names something this component does not have.
    virtual void CheckCall(std::string_view /*action*/, std::span<const Value> /*arguments*/) {}

private:
    friend class Node;
    friend class NodeCopier;
    friend class Scheduler;
    friend class World;

    void EnsureCreated();
    /// Brings `live_` in line with the switches, calling `OnEnable` or `OnDisable`.
    void Refresh();
    void NotifyDestroyed();
    void Retire();
    void EndTasks(bool calls);
    void ReportFailure(std::string_view what, const std::exception_ptr& failure) const;

    Node* owner_ = nullptr;
    const TypeInfo* info_ = nullptr;
    std::vector<std::shared_ptr<Task>> tasks_;
    uint16_t typeNumber_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool creating_ = false;
    bool live_ = false;
    bool started_ = false;
    bool doomed_ = false;
    bool dying_ = false;
};

template <class T>
T* Component::As() {
    enum class Answer : char { Unknown, No, Yes };
    static std::vector<Answer> answers;
    if (typeNumber_ >= answers.size()) answers.resize(typeNumber_ + 1);
    Answer& answer = answers[typeNumber_];
    if (answer == Answer::Unknown) answer = dynamic_cast<T*>(this) ? Answer::Yes : Answer::No;
    if (answer == Answer::No) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(this);
    } else {
        return dynamic_cast<T*>(this);
    }
}

template <>
inline Component* Component::As<Component>() {
    return this;
}

}  // namespace hoplark
