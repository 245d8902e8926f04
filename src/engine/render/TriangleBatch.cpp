/*
 * Collects quads as indexed triangles and trims them to a rectangle on the CPU. `AddRect` builds
 * its four corners and passes them to `AddQuad`. `Clipped` leaves its own batch alone: it takes
 * one triangle at a time, lets `Cut` trim it against the four sides of `Clip`, and fans what is
 * left into a new batch.
 */
#include "engine/render/TriangleBatch.h"

namespace hoplark {
namespace {

using Polygon = std::vector<BatchVertex>;

BatchVertex Between(const BatchVertex& a, const BatchVertex& b, float weight) {
    return {Lerp(a.Position, b.Position, weight), Lerp(a.Uv, b.Uv, weight), Lerp(a.Tint, b.Tint, weight),
            Lerp(a.Threshold, b.Threshold, weight), Lerp(a.Softness, b.Softness, weight)};
}

/// Keeps what lies on one side (+1 or -1) of `limit` along an axis.
void Cut(Polygon& polygon, int axis, float limit, float side) {
    // Signed distance from the limit, positive on the side that is kept. A vertex exactly on the
    // limit counts as inside.
    const auto inside = [&](const BatchVertex& vertex) { return (vertex.Position[axis] - limit) * side; };
    if (std::ranges::all_of(polygon, [&](const BatchVertex& vertex) { return inside(vertex) >= 0; })) return;
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const BatchVertex& from = polygon[i];
        const BatchVertex& to = polygon[(i + 1) % polygon.size()];
        const float a = inside(from), b = inside(to);
        if (a >= 0) kept.push_back(from);
        // Just one of the two distances is negative here, so `a - b` cannot be 0. With a = 3 and b
        // = -1 the new corner lies 3/4 of the way from `from` to `to`.
        if ((a >= 0) != (b >= 0)) kept.push_back(Between(from, to, a / (a - b)));
    }
    polygon = std::move(kept);
}

}  // namespace

void TriangleBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {a, b, c, d});
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void TriangleBatch::AddRect(const Rect& area, const Rect& uvs, Color tint) {
    const auto corner = [&](Vec2 part) {
        return BatchVertex{Vec3(area.Min() + part * area.Size(), 0), uvs.Min() + part * uvs.Size(), tint};
    };
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

TriangleBatch TriangleBatch::Clipped() const {
    if (!Clip) return *this;
    // `Clip` stays unset in the result, so clipping that again merely copies it.
    TriangleBatch result{Picture, Shading, Additive, DepthTested};
    Polygon polygon;
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        polygon = {Vertices.at(Indices[i]), Vertices.at(Indices[i + 1]), Vertices.at(Indices[i + 2])};
        for (int axis = 0; axis < 2; ++axis) {
            Cut(polygon, axis, Clip->Min()[axis], 1);
            Cut(polygon, axis, Clip->Max()[axis], -1);
        }
        const auto first = static_cast<uint32_t>(result.Vertices.size());
        result.Vertices.insert(result.Vertices.end(), polygon.begin(), polygon.end());
        // A triangle cut by straight lines stays convex, so a fan from its first corner covers it:
        // five corners give three triangles. A triangle that was cut away entirely adds none.
        for (uint32_t corner = 2; corner < polygon.size(); ++corner) {
            result.Indices.insert(result.Indices.end(), {first, first + corner - 1, first + corner});
        }
    }
    return result;
}

}  // namespace hoplark
