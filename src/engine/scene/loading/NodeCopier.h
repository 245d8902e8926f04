#pragma once

#include <memory>

#include "engine/scene/types/ValueType.h"

namespace hoplark {

/// Makes a dormant copy of a tree of nodes, in which references within the tree lead to the copies.
class NodeCopier {
public:
    static std::unique_ptr<Node> Copy(const Node& original);

private:
    static std::unique_ptr<Node> CopyTree(const Node& original, RefMap& copies);
};

}  // namespace hoplark
