#pragma once

#include <string>

#include "engine/content/Value.h"
#include "engine/math/Color.h"
#include "engine/mesh/ShapeReader.h"

namespace hoplark {

/// A shape of a model in its place, with all that it and the groups round it have said of its looks.
struct ModelPart : Shape {
    std::vector<Color> Colors;  ///< one for each vertex, or none while no colour has been given
    Value Material, Tint, Shaded, Hidden, Bone, Blend;
    bool SwapsSides = false;  ///< a mirror image, which hangs on the bones of the other side

    /// The box round the shape as it was meshed, and the way from there to where it is now.
    Bounds Block;
    Mat4 Placement{1};
};

/// The parts of a model's `shapes`. With `morph`, each item that has changes of that name is read with them.
std::vector<ModelPart> ReadParts(const Value& shapes, std::string_view morph = {});

}  // namespace hoplark
