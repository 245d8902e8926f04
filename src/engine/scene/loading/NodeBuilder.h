#pragma once

#include <vector>

#include "engine/content/Value.h"

namespace hoplark {

class Component;
class Node;

/// Makes dormant nodes from their descriptions in a scene or a template. The whole tree is made before any field is
/// read, so a reference may point forwards.
class NodeBuilder {
public:
    Node& Build(const Value& description, Node& parent);
    /// Sets the fields of all that was built, and checks them.
    void Finish();

private:
    struct Unread {
        Component* component;
        Value fields;
    };

    Node& BuildTree(const Value& whole, Node& parent);
    void AddComponent(Node& node, const std::string& key, const Value& fields);

    std::vector<Unread> unread_;
};

}  // namespace hoplark
