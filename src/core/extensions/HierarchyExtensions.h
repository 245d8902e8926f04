#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

// Searches of a node's neighbourhood, and ways to hang new nodes into it. Unlike the engine's own searches these go by
// each node's own active switch. Those that take a `TypeInfo` know a class by its name and its declared bases.

namespace SceneObjectExtensions {

/// What `get` finds on the node's direct children.
template <class Get>
auto InDirectChildren(const Node& self, bool includeInactive, Get get) {
    std::vector<decltype(get(self))> all;
    for (const Ref<Node>& child : self.Children()) {
        if (const auto found = get(*child); found && (includeInactive || child->IsActiveSelf())) all.push_back(found);
    }
    return all;
}

/// What `get` finds on the nearest active node on the way up.
template <class Get>
auto InParents(Node& self, bool checkSelf, Get get) -> decltype(get(self)) {
    for (Ref<Node> node = checkSelf ? Ref<Node>(&self) : self.Parent(); node; node = node->Parent()) {
        if (const auto found = get(*node); found && node->IsActiveSelf()) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GetComponentsInDirectChildren(const Node& self, bool includeInactive = false) {
    return InDirectChildren(self, includeInactive, [](const Node& node) { return node.Get<T>(); });
}
std::vector<Ref<Component>> GetComponentsInDirectChildren(const Node& self, const TypeInfo& type,
                                                          bool includeInactive = false);

template <class T>
Ref<T> GetComponentInDirectChildren(const Node& self) {
    const auto all = GetComponentsInDirectChildren<T>(self);
    return all.empty() ? Ref<T>() : all.front();
}
Ref<Component> GetComponentInDirectChildren(const Node& self, const TypeInfo& type);

template <class T>
Ref<T> GetComponentInParents(Node& self, bool checkSelf) {
    return InParents(self, checkSelf, [](const Node& node) { return node.Get<T>(); });
}
Ref<Component> GetComponentInParents(Node& self, const TypeInfo& type, bool checkSelf);

/// These two have work only in an editor.
template <class T>
void IterateAllAssets(const std::function<void(T&)>& /*action*/) {}
template <class T>
void IterateAllSceneObjectsWithComponent(const std::function<void(T&)>& /*action*/, std::string_view /*path*/) {}

}  // namespace SceneObjectExtensions

namespace ComponentExtensions {

template <class T>
Ref<T> GetComponentInDirectChildren(const Component& self) {
    return SceneObjectExtensions::GetComponentInDirectChildren<T>(self.Owner());
}
inline Ref<Component> GetComponentInDirectChildren(const Component& self, const TypeInfo& type) {
    return SceneObjectExtensions::GetComponentInDirectChildren(self.Owner(), type);
}

template <class T>
std::vector<Ref<T>> GetComponentsInDirectChildren(const Component& self, bool includeInactive = false) {
    return SceneObjectExtensions::GetComponentsInDirectChildren<T>(self.Owner(), includeInactive);
}
inline std::vector<Ref<Component>> GetComponentsInDirectChildren(const Component& self, const TypeInfo& type,
                                                                 bool includeInactive = false) {
    return SceneObjectExtensions::GetComponentsInDirectChildren(self.Owner(), type, includeInactive);
}

template <class T>
Ref<T> GetComponentInParents(const Component& self, bool isCheckSelf) {
    return SceneObjectExtensions::GetComponentInParents<T>(self.Owner(), isCheckSelf);
}
inline Ref<Component> GetComponentInParents(const Component& self, const TypeInfo& type, bool isCheckSelf) {
    return SceneObjectExtensions::GetComponentInParents(self.Owner(), type, isCheckSelf);
}

/// The search below begins with the node itself, so `includeSelf` lists the node's own `T` twice.
template <class T>
std::vector<Ref<T>> GetComponentsInSelfAndChildren(const Ref<Component>& component, bool includeSelf = true) {
    if (!component) return {};
    std::vector<Ref<T>> all = component->Owner().FindAll<T>();
    if (const Ref<T> own = component->Owner().Get<T>(); own && includeSelf) all.insert(all.begin(), own);
    return all;
}

/// A new node with one component, named after its class unless a name is given.
Ref<Component> Make(const TypeInfo* type, std::optional<std::string> name = {});
template <class T>
Ref<T> Make() {
    return Node::Create(TypeOf<T>().Name())->template Attach<T>();
}

/// Has work only in an editor.
template <class T>
Ref<T> MakeTemplate(std::string_view /*templatePath*/ = {}, bool /*bringEditorToTemplate*/ = true,
                    bool /*keepSceneObject*/ = false) {
    return {};
}

}  // namespace ComponentExtensions

namespace TransformExtensions {

inline std::vector<Ref<Node>> Children(const Ref<Node>& node) {
    return node ? node->Children() : std::vector<Ref<Node>>();
}

/// Active or not. `isRecursive` takes in the grandchildren, and goes no deeper.
template <class T>
std::vector<Ref<T>> FindChildrenOfType(const Ref<Node>& node, bool isRecursive = false) {
    std::vector<Ref<T>> all;
    for (const Ref<Node>& child : Children(node)) {
        if (const Ref<T> found = child->Get<T>()) all.push_back(found);
        if (isRecursive) std::ranges::copy(FindChildrenOfType<T>(child), std::back_inserter(all));
    }
    return all;
}

}  // namespace TransformExtensions

namespace CommonExtensions {

template <class T>
Ref<T> AddMissingComponent(Node& node) {
    const Ref<T> found = node.Get<T>();
    return found ? found : node.Attach<T>();
}

/// The child takes the parent's place, size, rotation and layer.
Ref<Node> AttachAsChild(const Ref<Node>& parent, const Ref<Node>& child);
Ref<Node> CreateDisabledChild(const Ref<Node>& parent, std::string childName);
Ref<Node> CreateDisabledChild(const Ref<Node>& parent, const Node& original, std::string childName);
/// An active copy, attached as above. With an empty name it keeps the original's.
Ref<Node> AddAsChild(const Ref<Node>& parent, const Node& original, std::string sceneObjectName = {});

template <class Sequence, class Action>
void ForEach(Sequence&& sequence, Action action) {
    for (auto&& element : sequence) action(element);
}

/// These two have work only in an editor.
inline void RegisterUndo(const SceneObject& /*object*/, std::string_view /*name*/) {}
inline void SetDirty(const SceneObject& /*object*/) {}

}  // namespace CommonExtensions

}  // namespace hoplark
