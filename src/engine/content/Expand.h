#pragma once

#include "engine/content/Value.h"

// The little language that keeps content short: parameters, sums, `repeat` and `if`. See docs/content.md.
namespace hoplark {

/// Fills in a document that may declare `parameters`, taking `arguments` in place of their defaults, and unrolls
/// every `repeat`. The result has no `parameters` member. `switches`, a map, names values that every document may read
/// as parameters of its own, unless it declares one of the same name.
Value Expand(const Value& document, const Value& arguments = {}, const Value& switches = {});

/// Lays `changes` over `base`: maps are merged member by member, and anything else is replaced.
Value Merge(const Value& base, const Value& changes);

}  // namespace hoplark
