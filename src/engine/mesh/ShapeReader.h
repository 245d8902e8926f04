#pragma once

#include <optional>

#include "engine/content/Value.h"
#include "engine/mesh/shapes/Surface.h"

namespace hoplark {

/// One shape of a model, meshed in its own space.
struct Shape {
    Surface Faces;
    /// For a shape that fills its bounds well enough to shade its neighbours: how round it is, from 0 to 1.
    std::optional<float> Roundness;
};

/// Meshes an item of a model's `shapes`; nothing for a group or an included model. Fails at a key that does not belong.
std::optional<Shape> ReadShape(const Value& item);

/// "x", "y" or "z" as 0, 1 or 2.
int ReadAxis(const Value& axis);
/// What an item's `at`, `turn` and `scale` come to.
Mat4 ReadPlacement(const Value& item);

}  // namespace hoplark
