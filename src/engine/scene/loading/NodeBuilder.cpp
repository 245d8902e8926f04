/*
 * Turns a description into nodes and components in two phases. Build expands the templates,
 * creates the tree and queues each component with its fields in unread_; Finish then reads and
 * checks everything queued. Several trees may be built before one Finish, and their references can
 * then lead to one another.
 */
#include "engine/scene/loading/NodeBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/scene/Layers.h"
#include "engine/scene/loading/Templates.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {
namespace {

/// A position may leave out z, as those of UI do.
Vec3 ReadPosition(const Value& value) {
    // A list of two, such as [3, 4], becomes (3, 4, 0); anything else is read as a full Vec3.
    return value.IsList() && value.Items().size() == 2 ? Vec3(Read<Vec2>(value), 0) : Read<Vec3>(value);
}

/// A node's own keys are all in lower case, while a class's name has a capital, if not always as its first letter.
bool NamesComponent(std::string_view key) {
    return std::ranges::any_of(key, [](unsigned char letter) { return std::isupper(letter); });
}

void SetProperty(Node& node, std::string_view key, const Value& value) {
    if (key == "at") return node.SetLocalPosition(ReadPosition(value));
    if (key == "turn") return node.SetLocalRotation(Read<Quat>(value, kNoRotation));
    if (key == "scale") return node.SetLocalScale(Read<Vec3>(value, Vec3(1)));
    if (key == "tag") return node.SetTag(Read<std::string>(value));
    // An empty value leaves the layer the node already has.
    if (key == "layer") return node.SetLayer(value ? LayerIndex(value) : node.Layer());
    if (key == "active") return node.SetActive(Read<bool>(value, true));
    // These two keys are handled by BuildTree, so they pass silently. Any other key is an error,
    // which catches misspellings.
    if (key != "name" && key != "children") value.Fail(fmt::format("unknown key '{}'", key));
}

}  // namespace

Node& NodeBuilder::Build(const Value& description, Node& parent) {
    return BuildTree(ApplyTemplates(description), parent);
}

Node& NodeBuilder::BuildTree(const Value& whole, Node& parent) {
    Node& node = *Node::Create(whole.Require("name").Text(), parent);
    if (node.Name().empty()) whole.Fail("the name is empty");
    for (const auto& [key, value] : whole.Members()) {
        if (NamesComponent(key)) {
            AddComponent(node, key, value);
        } else {
            SetProperty(node, key, value);
        }
    }
    for (const Value& child : ChildrenOf(whole)) BuildTree(child, node);
    return node;
}

void NodeBuilder::AddComponent(Node& node, const std::string& key, const Value& fields) {
    // "BoxCollider#lid" lets a node have a second component of one class.
    const std::string name = key.substr(0, key.find('#'));
    const TypeInfo* type = TypeRegistry::Current().Find(name);
    if (!type) fields.Fail(fmt::format("unknown component '{}'", name));
    // The text "none" in place of fields leaves the component out, so a node can drop one that its
    // template gave it. The class name must still be a known one.
    const bool removed = fields.IsScalar() && fields.Text() == "none";
    if (!removed) unread_.push_back({&node.Add(*type), fields});
}

void NodeBuilder::Finish() {
    // Three passes, because a check may look at other components: all fields are set first, then
    // each component checks its content, and last come the checks that were put off while fields
    // were read.
    std::vector<std::function<void()>> lateChecks;
    for (const auto& [component, fields] : unread_) {
        component->Info().ReadFields(fields, AsObject(*component), {&component->Owner(), &lateChecks});
    }
    for (const auto& [component, fields] : unread_) component->CheckContent(fields);
    for (const auto& check : lateChecks) check();
    unread_.clear();
}

}  // namespace hoplark
