#pragma once

#include "engine/ui/graphics/Image.h"

namespace hoplark {

/// The triangles that show an image in a rectangle.
TriangleBatch MeshImage(const ImageStyle& style, const Rect& area, Color tint);

}  // namespace hoplark
