// Finding one's way in the tree of nodes.
#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/types/TypeInfo.h"
#include "platform/Strings.h"

namespace hoplark {

// A topmost node hangs under its scene's hidden holder, the one node with scene_ set. That holder
// is reported as no parent.
Ref<Node> Node::Parent() const {
    return parent_ && !parent_->scene_ ? parent_ : nullptr;
}

Ref<Node> Node::Root() {
    return Parent() ? parent_->Root() : Ref<Node>(this);
}

std::string Node::Path() const {
    return parent_ && !parent_->scene_ ? parent_->Path() + "/" + name_ : name_;
}

// Climbs to the holder, which alone knows its scene. A node with neither a scene nor a parent has
// been taken out of the tree, so there is nothing to return.
Scene& Node::OwningScene() const {
    if (!scene_ && !parent_) throw DeadReference(fmt::format("'{}' was destroyed and is in no scene", name_));
    return scene_ ? *scene_ : parent_->OwningScene();
}

bool Node::IsUnder(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(*child);
    return children;
}

// Topmost nodes are counted among their scene's other topmost nodes, since the holder is their
// parent here.
int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

Ref<Node> Node::At(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view step = path.substr(0, path.find('/'));
    // "Arm/Hand" splits into "Arm" and "Hand". Without a slash the step is the whole path, and the
    // clamp leaves the rest empty instead of starting past the end.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step == ".") return At(rest);
    // From a topmost node, ".." alone finds nothing, but "../Sign" passes through the holder to
    // reach another topmost node.
    if (step == "..") return parent_ && !(parent_->scene_ && rest.empty()) ? parent_->At(rest) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != step) continue;
        // Siblings may share a name, so a dead end moves on to the next one: of two children
        // "Arm", the one that has a "Hand" is found.
        if (Ref<Node> found = child->At(rest)) return found;
    }
    return {};
}

Ref<Node> Node::FindWhere(const std::function<bool(Node&)>& test, Include include) {
    // An inactive node has nothing active below it, so the whole branch can be skipped.
    if (!active_ && include == Include::Active) return {};
    // The holder is never tested or returned, but its children are still searched.
    if (!scene_ && test(*this)) return this;
    // Counts by index and reads the size anew each time, since the test may add children and so
    // invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (Ref<Node> found = children_[i]->FindWhere(test, include)) return found;
    }
    return {};
}

Ref<Node> Node::FindNamed(std::string_view name, Include include) {
    return FindWhere([&](Node& node) { return node.name_ == name; }, include);
}

Ref<Node> Node::FindNameContaining(std::string_view piece, Include include) {
    return FindWhere([&](Node& node) { return Strings::Contains(node.name_, piece); }, include);
}

Ref<Node> Node::FindTagged(std::string_view tag, Include include) {
    return FindWhere([&](Node& node) { return node.tag_ == tag; }, include);
}

std::vector<Ref<Node>> Node::Subtree(Include include) {
    std::vector<Ref<Node>> all;
    // The test always says false, so the search never stops early and visits everything.
    FindWhere([&](Node& node) { return all.emplace_back(node), false; }, include);
    return all;
}

Ref<Component> Node::Get(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->Info().IsA(typeName)) return *component;
    }
    return {};
}

bool Node::Send(std::string_view action, std::span<const Value> arguments) {
    bool heard = false;
    for (const Ref<Component>& component : GetAll()) {
        // Checked anew for each component, because an earlier action may have destroyed this one
        // or switched the node off. The list from GetAll is a copy and does not notice.
        if (!component || !active_) continue;
        const ActionInfo* info = component->Info().FindActionTakingAtMost(action, arguments.size());
        if (!info) continue;
        heard = true;
        component->Guard(action, [&] { info->Call(*component, info->ReadArguments(arguments, {this})); });
    }
    return heard;
}

bool Node::Send(std::string_view action, std::string argument) {
    const Value value(std::move(argument));
    return Send(action, std::span(&value, 1));
}

}  // namespace hoplark
