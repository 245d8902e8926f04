#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

template <class T>
const TypeInfo& TypeOf();

/// Whether a search also looks at inactive nodes.
enum class Include { Active, Inactive };

/// What stays the same when a node gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// An object in a scene: a name, a place, components and children. Its parent owns it, or else its scene.
/// Searches run depth first in sibling order, and begin with the node itself.
class Node final : public SceneObject {
public:
    static void Describe(Schema<Node>& type);

    /// A new empty node under `parent`, or else in the active scene.
    static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});

    /// Copies this node and all below it, with their names and registered fields, under `parent` or else into the
    /// active scene. References between the copied objects lead to the copies. An active copy is created and enabled at
    /// once.
    Ref<Node> Copy(const Ref<Node>& parent = {}) const;
    Ref<Node> Copy(Vec3 position, Quat rotation, const Ref<Node>& parent = {}) const;

    /// At the end of the frame, or of the first one after so many scaled seconds.
    void Destroy(float delay = 0);
    void DestroyNow();
    /// Whether this node or one above it will be destroyed at the end of this frame.
    bool IsDoomed() const;
    /// Makes the topmost node above this one, and so all below it, survive scene loads.
    void KeepAcrossScenes();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// "Hall/Court/Cell3".
    std::string Path() const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene& OwningScene() const;

    /// The node's own switch, whatever its parents' are.
    bool IsActiveSelf() const { return activeSelf_; }
    /// Switched on, like everything above it. A template is never active.
    bool IsActive() const { return active_; }
    void SetActive(bool active);

    // The tree.

    Ref<Node> Parent() const;
    Ref<Node> Root();
    /// An empty parent makes it a topmost node of its scene.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::WorldPose);
    /// True for the node itself too.
    bool IsUnder(const Node& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Ref<Node> Child(int index) const { return children_.at(index).get(); }
    /// A list of its own, so the tree may change while it is walked.
    std::vector<Ref<Node>> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Follows a path such as "Arm/Hand" or "../Sign", through inactive nodes too. The empty path is the node itself.
    Ref<Node> At(std::string_view path);
    Ref<Node> FindWhere(const std::function<bool(Node&)>& test, Include include = Include::Active);
    Ref<Node> FindNamed(std::string_view name, Include include = Include::Active);
    Ref<Node> FindNameContaining(std::string_view piece, Include include = Include::Active);
    Ref<Node> FindTagged(std::string_view tag, Include include = Include::Active);
    /// This node and all below it.
    std::vector<Ref<Node>> Subtree(Include include = Include::Active);

    // Components. Disabled ones are found too.

    /// Adds a component, which on an active node is created and enabled at once, after `prepare` has set its fields.
    /// Needs types/Schema.h.
    template <class T>
    Ref<T> Attach(const std::function<void(T&)>& prepare = {}) {
        auto& component = static_cast<T&>(Add(TypeOf<T>()));
        if (prepare) prepare(component);
        Awaken(component);
        return component;
    }
    /// For a class that is only known at run time.
    Ref<Component> Attach(const TypeInfo& type, const std::function<void(Component&)>& prepare = {}) {
        Component& component = Add(type);
        if (prepare) prepare(component);
        Awaken(component);
        return component;
    }

    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (T* found = component->As<T>()) return found;
        }
        return {};
    }

    template <class T = Component>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> all;
        Collect(all);
        return all;
    }

    /// On this node or below it.
    template <class T>
    Ref<T> Find(Include include = Include::Active) {
        Ref<T> found;
        FindWhere([&](Node& node) { return static_cast<bool>(found = node.Get<T>()); }, include);
        return found;
    }

    template <class T>
    std::vector<Ref<T>> FindAll(Include include = Include::Active) {
        std::vector<Ref<T>> all;
        FindWhere([&](Node& node) { return node.Collect(all), false; }, include);
        return all;
    }

    /// On this node or the nearest one above it.
    template <class T>
    Ref<T> FindAbove() const {
        Ref<T> found;
        for (const Node* node = this; node && !found; node = node->parent_) found = node->Get<T>();
        return found;
    }

    /// The component that content knows by this name, or by a name derived from it.
    Ref<Component> Get(std::string_view typeName) const;

    /// Calls the action of this name on every component here that has one, and says whether any had. An action that
    /// takes fewer arguments gets the first ones. An inactive node hears nothing.
    bool Send(std::string_view action, std::span<const Value> arguments = {});
    bool Send(std::string_view action, std::string argument);

    // The place. "Local" is relative to the parent; the rest is in the world.

    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalEuler() const { return ToEuler(rotation_); }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const { return Placed().rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// Exact unless a turned node lies under an unevenly scaled one.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    void Move(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void MoveAlongOwnAxes(Vec3 offset) { Move(Rotation() * offset); }
    /// About the node's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(rotation_ * FromEuler(degrees)); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Keeps its rotation when it stands on the target.
    void LookAt(Vec3 target, Vec3 up = kUp);

    const Mat4& WorldMatrix() const { return Placed().matrix; }
    Vec3 PointToWorld(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
    /// An axis that is scaled to nothing reads as 0.
    Vec3 PointToLocal(Vec3 world) const;
    Vec3 DirectionToWorld(Vec3 local) const { return Rotation() * local; }
    Vec3 DirectionToLocal(Vec3 world) const { return Inverse(Rotation()) * world; }
    /// Changes whenever the node has moved in the world, so that a system can skip what stands still.
    uint32_t PoseVersion() const { return Placed().version; }

private:
    friend class Component;
    friend class NodeBuilder;
    friend class NodeCopier;
    friend class Scene;
    friend class Scenes;
    friend class World;

    struct Placement {
        Mat4 matrix{1};
        Quat rotation = kNoRotation;
        uint32_t version = 0;
        bool stale = true;  ///< if so, then so is everything below
    };

    explicit Node(std::string name) : name_(std::move(name)) {}

    template <class T>
    void Collect(std::vector<Ref<T>>& all) const {
        for (const auto& component : components_) {
            if (T* found = component->As<T>()) all.emplace_back(found);
        }
    }

    /// These two add without waking: no hook runs.
    Node& AddChild(std::unique_ptr<Node> child);
    Component& Add(const TypeInfo& type);
    static void Awaken(Component& component);
    void Remove(Component& component);
    std::unique_ptr<Node> Detach();

    /// Works out anew what is active from here down, and runs the hooks that follow from it.
    void RefreshActive();
    void UpdateActiveFlags(std::vector<Component*>& changed);
    void GatherComponents(std::vector<Component*>& all, Include include) const;
    void NotifyTree();
    void RetireTree();

    const Placement& Placed() const {
        if (placement_.stale) Place();
        return placement_;
    }
    void Place() const;
    void MarkMoved();

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  ///< set only on the hidden node that holds a scene's topmost nodes
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_{0};
    Quat rotation_ = kNoRotation;
    Vec3 scale_{1};
    mutable Placement placement_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool doomed_ = false;
    bool dying_ = false;
};

}  // namespace hoplark
