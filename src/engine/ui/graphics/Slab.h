#pragma once

#include "engine/render/TriangleBatch.h"

namespace hoplark {

/// The rounded block that panels and buttons are made of. Lengths are in canvas units, and all of it but the shadow
/// lies inside the rectangle. Its lighter and darker shades come from the one tint.
struct SlabStyle {
    float Radius = 0;  ///< half the shorter side or more makes a pill or a disc
    float Outline = 0;
    Color OutlineTint{0.114f, 0.145f, 0.329f};
    float Lip = 0;     ///< the darker edge below the face; a negative one lies above it, as in a hollow
    float Gloss = 0;   ///< 0 to 1
    float Shadow = 0;  ///< how far a soft shadow falls

    bool operator==(const SlabStyle&) const = default;
};

/// Draws from the glyph atlas, so that slabs are crisp at any size and share their batch with text.
TriangleBatch MeshSlab(const SlabStyle& style, const Rect& area, Color tint);

}  // namespace hoplark
