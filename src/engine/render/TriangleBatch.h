#pragma once

#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace hoplark {

struct BatchVertex {
    Vec3 Position{0};
    Vec2 Uv{0};
    Color Tint;
    /// For distance fields: the picture's alpha at which the edge lies, and how far to either side of that it fades.
    /// The edge is always smoothed over one pixel, so a softness of 0 is crisp at any size.
    float Threshold = 0.5f;
    float Softness = 0;
};

enum class BatchShading {
    Plain,          ///< the picture times the tint
    DistanceField,  ///< the tint, wherever the picture's alpha is above the threshold
};

/// Unlit, blended triangles that share a picture, seen from both sides: what UI, text and effects are made of.
struct TriangleBatch {
    Asset<Texture> Picture;  ///< white when empty
    BatchShading Shading = BatchShading::Plain;
    bool Additive = false;
    bool DepthTested = true;   ///< whether solid things hide it; only in the world
    std::optional<Rect> Clip;  ///< in the x and y of the vertices, before any transform
    std::vector<BatchVertex> Vertices;
    std::vector<uint32_t> Indices;

    /// The corners go round the quad.
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    void AddRect(const Rect& area, const Rect& uvs, Color tint);

    /// The same batch with whatever lies outside `Clip` cut away, and no `Clip`.
    TriangleBatch Clipped() const;
};

}  // namespace hoplark
