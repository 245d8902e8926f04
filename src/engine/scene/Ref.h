#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace hoplark {

class SceneObject;

/// Thrown when a reference that is empty, or whose target was destroyed, is used.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What a scene object shares with the references to it, and what outlives it.
struct RefAnchor {
    SceneObject* target = nullptr;
    std::string epitaph;  ///< the destroyed target's name, for the error
};

/// What nodes and components have in common: references to them notice their end.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject() { anchor_->target = nullptr; }

    /// False once destroyed. The memory stays until the frame ends, so a hook may ask this of its own component.
    bool IsAlive() const { return anchor_->target != nullptr; }

protected:
    SceneObject() { anchor_->target = this; }
    void Expire(std::string epitaph) { *anchor_ = {nullptr, std::move(epitaph)}; }

private:
    friend class AnyRef;
    std::shared_ptr<RefAnchor> anchor_ = std::make_shared<RefAnchor>();
};

/// A reference whose target's type is not known. Code uses `Ref<T>`.
class AnyRef {
public:
    AnyRef() = default;
    explicit AnyRef(const SceneObject* target) : anchor_(target ? target->anchor_ : nullptr) {}

    SceneObject* Target() const { return anchor_ ? anchor_->target : nullptr; }
    explicit operator bool() const { return Target() != nullptr; }
    /// A reference to something destroyed equals an empty one.
    bool operator==(const AnyRef& other) const { return Target() == other.Target(); }

protected:
    [[noreturn]] void ThrowDead(const std::type_info& type) const;

private:
    std::shared_ptr<RefAnchor> anchor_;
};

/// How everything but its owner holds a node or a component. It tests false once the target is destroyed, and throws
/// `DeadReference` if it is used then. `T` may be only declared where the reference is merely stored.
template <class T>
class Ref : public AnyRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : AnyRef(target) {}
    Ref(T& target) : AnyRef(&target) {}
    template <class Derived>
    Ref(const Ref<Derived>& other, std::enable_if_t<std::is_convertible_v<Derived*, T*>, int> = 0) : AnyRef(other) {}

    /// The target, or null. The pointer must not be kept beyond the call at hand.
    T* Get() const { return static_cast<T*>(Target()); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!Target()) ThrowDead(typeid(T));
        return Get();
    }

    /// Empty when the target is not a `Derived`.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    bool Is(const SceneObject* object) const { return Target() == object; }
};

/// A class's name as content and logs spell it: "SoundPoolManager", "CourtPlacer.Cell".
std::string TypeName(const std::type_info& type);

}  // namespace hoplark
