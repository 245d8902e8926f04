/*
 * Holds the searches that take a `TypeInfo`, which look a component up by its class name, and the
 * helpers that create and attach nodes. The searches hand a lookup to the templates in the header,
 * which do the walking. The functions that create children all end in `AttachAsChild`, so they
 * share its reset of pose and layer.
 */
#include "core/extensions/HierarchyExtensions.h"

namespace hoplark {

std::vector<Ref<Component>> SceneObjectExtensions::GetComponentsInDirectChildren(const Node& self, const TypeInfo& type,
                                                                                 bool includeInactive) {
    return InDirectChildren(self, includeInactive, [&](const Node& node) { return node.Get(type.Name()); });
}

Ref<Component> SceneObjectExtensions::GetComponentInDirectChildren(const Node& self, const TypeInfo& type) {
    // Leaves `includeInactive` at false, so a component on a switched-off child is passed over.
    const auto all = GetComponentsInDirectChildren(self, type);
    return all.empty() ? Ref<Component>() : all.front();
}

Ref<Component> SceneObjectExtensions::GetComponentInParents(Node& self, const TypeInfo& type, bool checkSelf) {
    return InParents(self, checkSelf, [&](const Node& node) { return node.Get(type.Name()); });
}

Ref<Component> ComponentExtensions::Make(const TypeInfo* type, std::optional<std::string> name) {
    if (!type) return {};
    // Only an absent name falls back to the class name; an empty string that is given is used as
    // it is.
    return Node::Create(name.value_or(type->Name()))->Attach(*type);
}

Ref<Node> CommonExtensions::AttachAsChild(const Ref<Node>& parent, const Ref<Node>& child) {
    // The local pose is overwritten just below, so nothing of the child's earlier place, size or
    // rotation remains.
    child->SetParent(parent, Keep::LocalPose);
    child->SetLocalPosition(Vec3(0));
    child->SetLocalScale(Vec3(1));
    child->SetLocalRotation(kNoRotation);
    child->SetLayer(parent->Layer());
    return child;
}

Ref<Node> CommonExtensions::CreateDisabledChild(const Ref<Node>& parent, std::string childName) {
    const Ref<Node> child = Node::Create(std::move(childName));
    // Switched off before it is attached, so the child is never active under the parent.
    child->SetActive(false);
    return AttachAsChild(parent, child);
}

Ref<Node> CommonExtensions::CreateDisabledChild(const Ref<Node>& parent, const Node& original, std::string childName) {
    const Ref<Node> child = original.Copy();
    child->SetActive(false);
    child->SetName(std::move(childName));
    return AttachAsChild(parent, child);
}

Ref<Node> CommonExtensions::AddAsChild(const Ref<Node>& parent, const Node& original, std::string sceneObjectName) {
    const Ref<Node> child =
        CreateDisabledChild(parent, original, sceneObjectName.empty() ? original.Name() : sceneObjectName);
    // Comes last, so the copy is switched on with its name, pose and layer already set, even if
    // the original was inactive.
    child->SetActive(true);
    return child;
}

}  // namespace hoplark
