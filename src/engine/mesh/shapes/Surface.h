#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Geometry.h"

namespace hoplark {

/// The bare triangles of one shape of a model, before it is given colours and bones.
struct Surface {
    struct Vertex {
        Vec3 Position{0};
        Vec3 Normal = kUp;
        Vec2 Uv{0};
    };

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;

    uint32_t Add(const Vertex& vertex);
    /// Winds the triangle to face the way its normals do, and leaves it out if it has no area.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// A patch of so many vertices each way. Returns the index of the first; the others follow row by row.
    uint32_t AddGrid(int columns, int rows, const std::function<Vertex(int column, int row)>& vertexAt);
    /// Makes the surface visible from behind as well.
    void AddBackFaces();

    void Transform(const Mat4& matrix);
    /// Moves each vertex to where `map` says, and turns its normal to suit.
    void Deform(const std::function<Vec3(Vec3)>& map);

    Bounds Extent() const;
};

}  // namespace hoplark
