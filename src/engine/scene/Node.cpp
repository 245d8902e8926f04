// A node's life: making, activating, moving in the tree, and destroying.
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/loading/NodeCopier.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

// Takes an item out of its list without destroying it. The item must be in the list, and the
// pointer is moved out first because `erase` would otherwise destroy what it owns.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const auto found = std::ranges::find(list, item, &std::unique_ptr<T>::get);
    std::unique_ptr<T> owned = std::move(*found);
    list.erase(found);
    return owned;
}

Node& ParentOrActiveScene(const Ref<Node>& parent) {
    return parent ? *parent : Scenes::Active().Holder();
}

}  // namespace

void Node::Describe(Schema<Node>& type) {
    // `Destroy` is registered twice so that content can call it with or without a delay. The
    // lambda is there because a pointer to a member function does not carry its default argument.
    type.Action("SetActive", &Node::SetActive)
        .Action(
            "Destroy", +[](Node& node) { node.Destroy(); })
        .Action("Destroy", &Node::Destroy)
        .Action("SetLocalPosition", &Node::SetLocalPosition)
        .Action("SetLocalEuler", &Node::SetLocalEuler)
        .Action("SetLocalScale", &Node::SetLocalScale)
        .Action("SetSiblingIndex", &Node::SetSiblingIndex);
}

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    Node& node = ParentOrActiveScene(parent).AddChild(std::unique_ptr<Node>(new Node(std::move(name))));
    // The layer is set before the node becomes active.
    node.layer_ = node.parent_->layer_;
    node.RefreshActive();
    return node;
}

Ref<Node> Node::Copy(const Ref<Node>& parent) const {
    Node& copy = ParentOrActiveScene(parent).AddChild(NodeCopier::Copy(*this));
    copy.RefreshActive();
    return copy;
}

Ref<Node> Node::Copy(Vec3 position, Quat rotation, const Ref<Node>& parent) const {
    Node& copy = ParentOrActiveScene(parent).AddChild(NodeCopier::Copy(*this));
    // The pose is set before activation, so that an `OnCreate` in the copy already finds it in
    // place.
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    copy.RefreshActive();
    return copy;
}

// Takes ownership but leaves the active flags alone, so callers finish with `RefreshActive` once
// the child is set up.
Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!IsAlive()) throw DeadReference(fmt::format("'{}' is given a child after it was destroyed", name_));
    child->parent_ = this;
    child->MarkMoved();
    return *children_.emplace_back(std::move(child));
}

// Needs a parent, and hands ownership to the caller. `active_` keeps its old value, so a move from
// one active parent to another sets off no `OnDisable` or `OnEnable`.
std::unique_ptr<Node> Node::Detach() {
    World::Current().NoteLiveChange();
    return Extract(std::exchange(parent_, nullptr)->children_, this);
}

// Fills in the owner and type but runs no hooks; that is left to `Awaken` or `RefreshActive`.
Component& Node::Add(const TypeInfo& type) {
    if (!IsAlive()) throw DeadReference(fmt::format("'{}' is given a component after it was destroyed", name_));
    Component& component = *components_.emplace_back(type.Create());
    component.owner_ = this;
    component.info_ = &type;
    component.typeNumber_ = type.Number();
    return component;
}

void Node::Awaken(Component& component) {
    component.EnsureCreated();
    component.Refresh();
}

void Node::Remove(Component& component) {
    World::Current().Bury(Extract(components_, &component));
}

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) RefreshActive();
}

void Node::RefreshActive() {
    // Hooks may change the tree, so the list is made first. Nothing in it is freed before the frame ends.
    std::vector<Component*> changed;
    UpdateActiveFlags(changed);
    for (Component* component : changed) {
        if (active_ && component->WakesFirst()) Awaken(*component);
    }
    // All get their `OnCreate` before the ordinary ones get `OnEnable`, so an `OnEnable` can count
    // on its neighbours. The owner's flag is read afresh each time because an earlier hook may
    // have changed it.
    for (Component* component : changed) {
        if (!component->Owner().active_) component->StopRoutines();
        component->EnsureCreated();
    }
    for (Component* component : changed) component->Refresh();
}

void Node::UpdateActiveFlags(std::vector<Component*>& changed) {
    // A node without a parent can be active only if it has a scene, as a scene's holder does.
    const bool active = activeSelf_ && !dying_ && (parent_ ? parent_->active_ : scene_ != nullptr);
    // Children depend on this flag alone from above, so if it has not changed, nothing below has
    // either. Under a parent that wakes, a child that is itself switched off ends the walk for its
    // branch.
    if (std::exchange(active_, active) == active) return;
    for (const auto& component : components_) changed.push_back(component.get());
    for (const auto& child : children_) child->UpdateActiveFlags(changed);
}

void Node::GatherComponents(std::vector<Component*>& all, Include include) const {
    if (!active_ && include == Include::Active) return;
    for (const auto& component : components_) all.push_back(component.get());
    for (const auto& child : children_) child->GatherComponents(all, include);
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    if (!IsAlive() || dying_) return;
    Node& target = parent ? *parent : OwningScene().Holder();
    if (target.IsUnder(*this)) throw std::logic_error(fmt::format("'{}' cannot be put under itself", Path()));
    if (&target == parent_) return;

    // The world pose is read while the old parent is still there, since it depends on the nodes
    // above.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    target.AddChild(Detach());
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 above = target.WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 2 under a parent of 4 becomes a local 0.5. On an axis where the
            // parent is flattened to 0 no local scale could restore it, so the old one stays.
            if (above[axis] != 0) scale_[axis] = scale[axis] / above[axis];
        }
        MarkMoved();
    }
    // Comes last, so that hooks find the node under its new parent with its final pose.
    RefreshActive();
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The node is taken out before the index is applied: with A, B, C, moving A to 1 gives B, A,
    // C. A negative index puts it first and one that is too large puts it last.
    std::unique_ptr<Node> self = Extract(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
    World::Current().NoteLiveChange();
}

void Node::KeepAcrossScenes() {
    // The root is what moves, so the rest of its tree goes along.
    if (IsAlive()) Root()->SetParent(Scenes::Persistent().Holder(), Keep::LocalPose);
}

void Node::Destroy(float delay) {
    if (doomed_) return;
    // Only a destruction without delay dooms the node at once. One that waits leaves the flag
    // clear, so a later call can still bring the end forward.
    doomed_ = delay <= 0;
    World::Current().DestroyLater(*this, delay);
}

bool Node::IsDoomed() const {
    return doomed_ || (parent_ && parent_->IsDoomed());
}

void Node::DestroyNow() {
    if (!IsAlive() || std::exchange(dying_, true)) return;
    // `dying_` makes the node count as inactive, so this stops routines and runs `OnDisable`
    // throughout the tree before the first `OnDestroy`.
    RefreshActive();

    NotifyTree();
    if (!IsAlive()) return;  // a hook destroyed a node above this one

    // References expire only after the hooks have run, so that an `OnDestroy` can still reach its
    // neighbours.
    RetireTree();
    if (parent_) World::Current().Bury(Detach());
}

void Node::NotifyTree() {
    // A hook may rescue a node by moving it out, or move another in, so go round until all below have been told.
    std::vector<Component*> told;
    // Each component told has `dying_` set and is passed over the next time, so the loop ends with
    // the first round that finds nobody new.
    for (bool any = true; any;) {
        any = false;
        std::vector<Component*> all;
        GatherComponents(all, Include::Inactive);
        for (Component* component : all) {
            // Checked again for each one, because a hook earlier in this round may have moved its
            // node out of the tree.
            if (component->dying_ || !component->Owner().IsUnder(*this)) continue;
            component->NotifyDestroyed();
            told.push_back(component);
            any = true;
        }
    }
    // For a component that has had its `OnDestroy`, the rescue of its node comes too late.
    for (Component* component : told) {
        // Those still in the tree are left to `RetireTree`. One whose node has moved out is taken
        // off it here, and the node lives on without it. A component that is no longer alive was
        // already retired by a hook's own destruction.
        if (!component->IsAlive() || component->Owner().IsUnder(*this)) continue;
        component->Retire();
        component->Owner().Remove(*component);
    }
}

// Ends the references to the node, its components and all below, but takes nothing out of the
// lists: the tree is buried whole.
void Node::RetireTree() {
    Expire(name_);
    for (const auto& component : components_) component->Retire();
    for (const auto& child : children_) child->RetireTree();
}

}  // namespace hoplark
