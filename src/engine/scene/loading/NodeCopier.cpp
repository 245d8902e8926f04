/*
 * Copies a tree in two passes that share one map from originals to copies. CopyTree makes the
 * nodes and components and fills the map; Copy then uses it to redirect the references in the
 * copied fields.
 */
#include "engine/scene/loading/NodeCopier.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/TypeInfo.h"

namespace hoplark {

std::unique_ptr<Node> NodeCopier::Copy(const Node& original) {
    RefMap copies;
    std::unique_ptr<Node> copy = CopyTree(original, copies);
    std::vector<Component*> components;
    copy->GatherComponents(components, Include::Inactive);
    // This waits for the whole tree, because a field may refer to a node that is copied later than
    // its own component. Inactive nodes are gathered too, or their references would still lead to
    // the originals.
    for (Component* component : components) component->Info().RemapFields(AsObject(*component), copies);
    return copy;
}

std::unique_ptr<Node> NodeCopier::CopyTree(const Node& original, RefMap& copies) {
    std::unique_ptr<Node> copy(new Node(original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->position_ = original.position_;
    copy->rotation_ = original.rotation_;
    copy->scale_ = original.scale_;
    copies[&original] = copy.get();

    for (const auto& component : original.components_) {
        Component& twin = copy->Add(component->Info());
        component->Info().CopyFields(AsObject(*component), AsObject(twin));
        copies[component.get()] = &twin;
    }
    for (const auto& child : original.children_) copy->AddChild(CopyTree(*child, copies));
    return copy;
}

}  // namespace hoplark
