#pragma once

#include "engine/content/Value.h"

namespace hoplark {

class Node;

/// The node that content means by a reference written on `from`; a content error if there is none.
///
///     .  ./Board  ../Sign    from the node itself
///     /Hall/Court            from the top of the scene
///     Board  Sign/Board      the nearest of that name: below the node, else below its parent, and so on upwards
///     {template: fx/Dust}    a template's dormant original
Node& ResolveNodePath(const Value& reference, Node* from);

}  // namespace hoplark
