/*
 * Collects vertices and triangles, and keeps each triangle's winding in step with its normals.
 * `AddGrid` feeds `Add` and `AddTriangle`, which reads positions and normals back by index, so a
 * triangle's vertices must be added before it. `Transform` and `Deform` change existing vertices
 * in place and send normals through `TurnNormal`.
 */
#include "engine/mesh/shapes/Surface.h"

namespace hoplark {
namespace {

constexpr float kSliver = 1e-5f;  ///< the height of a triangle without area, as a share of its length
constexpr float kProbe = 1e-3f;   ///< the step by which a deformation's slope is measured

/// Where a normal points once the three axes have become these. Axes that are squashed flat do no harm.
Vec3 TurnNormal(Vec3 normal, Vec3 x, Vec3 y, Vec3 z) {
    // Cross products of the axes keep a normal square to its surface under uneven scaling: with x
    // doubled, (1, 1, 0) turns to (1, 2, 0) before normalizing. The sign below corrects it for
    // mirrored axes.
    const Vec3 turned = normal.x * Cross(y, z) + normal.y * Cross(z, x) + normal.z * Cross(x, y);
    return Length(turned) > 0 ? glm::normalize(turned) * Sign(Dot(Cross(x, y), z)) : normal;
}

}  // namespace

uint32_t Surface::Add(const Vertex& vertex) {
    Vertices.push_back(vertex);
    return static_cast<uint32_t>(Vertices.size() - 1);
}

void Surface::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 ab = Vertices[b].Position - Vertices[a].Position;
    const Vec3 ac = Vertices[c].Position - Vertices[a].Position;
    const Vec3 face = Cross(ab, ac);
    // `face` is as long as an edge times the height over it, so dividing by a squared length
    // leaves a ratio that does not depend on the model's scale. Coinciding vertices give 0 and are
    // dropped too.
    if (Length(face) <= kSliver * std::max(Dot(ab, ab), Dot(ac, ac))) return;
    if (Dot(face, Vertices[a].Normal + Vertices[b].Normal + Vertices[c].Normal) < 0) std::swap(b, c);
    Indices.insert(Indices.end(), {a, b, c});
}

uint32_t Surface::AddGrid(int columns, int rows, const std::function<Vertex(int, int)>& vertexAt) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t corner = Add(vertexAt(column, row));
            if (row == 0 || column == 0) continue;
            // A cell is filled once its last corner exists. In a first grid 3 columns wide, vertex
            // 4 adds 0, 1, 4 and 0, 4, 3.
            AddTriangle(corner - columns - 1, corner - columns, corner);
            AddTriangle(corner - columns - 1, corner, corner - 1);
        }
    }
    return first;
}

void Surface::AddBackFaces() {
    const auto count = static_cast<uint32_t>(Vertices.size());
    for (uint32_t i = 0; i < count; ++i) Add({Vertices[i].Position, -Vertices[i].Normal, Vertices[i].Uv});
    // Reading backwards reverses each triangle's winding: with 4 vertices, 0, 1, 2 gains the
    // partner 6, 5, 4.
    for (size_t i = Indices.size(); i > 0; --i) Indices.push_back(Indices[i - 1] + count);
}

void Surface::Transform(const Mat4& matrix) {
    const glm::mat3 axes(matrix);
    for (Vertex& vertex : Vertices) {
        vertex.Position = matrix * Vec4(vertex.Position, 1);
        vertex.Normal = TurnNormal(vertex.Normal, axes[0], axes[1], axes[2]);
    }
    // A mirroring matrix turns the winding round, so two corners of each triangle are swapped to
    // match the normals again.
    if (glm::determinant(axes) >= 0) return;
    for (size_t i = 0; i < Indices.size(); i += 3) std::swap(Indices[i + 1], Indices[i + 2]);
}

void Surface::Deform(const std::function<Vec3(Vec3)>& map) {
    for (Vertex& vertex : Vertices) {
        const Vec3 moved = map(vertex.Position);
        const auto slope = [&](Vec3 axis) { return (map(vertex.Position + axis * kProbe) - moved) / kProbe; };
        // The slopes read the old position, so it must be overwritten after the normal.
        vertex.Normal = TurnNormal(vertex.Normal, slope(kRight), slope(kUp), slope(kForward));
        vertex.Position = moved;
    }
}

Bounds Surface::Extent() const {
    Bounds bounds;
    for (const Vertex& vertex : Vertices) bounds.Add(vertex.Position);
    return bounds;
}

}  // namespace hoplark
