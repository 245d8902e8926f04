#pragma once

#include <vector>

#include "engine/content/Value.h"

// How a node's description draws on the files under content/templates.
namespace hoplark {

/// Replaces `template`, `with` and `change` in a description, and in all below it, by what they stand for. The
/// description's own keys are laid over the template's, and its children follow the template's.
Value ApplyTemplates(const Value& description);

/// The descriptions under `children`, where lists may nest so that a parameter can bring several.
std::vector<Value> ChildrenOf(const Value& description);

}  // namespace hoplark
