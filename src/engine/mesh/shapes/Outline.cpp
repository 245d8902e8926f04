/*
 * Turns flat outlines into solids with a front, an optional back and bevelled sides. Extrude first
 * tidies each contour so that the solid lies on its left, which the later steps count on to tell
 * inside from outside. For the faces, JoinHoles merges holes and edge into one contour that
 * AddFace cuts into triangles; AddSides walks the separate contours instead, so that slits get no
 * walls. Contours are closed implicitly, from the last point back to the first.
 */
#include "engine/mesh/shapes/Outline.h"

#include <algorithm>

namespace hoplark {
namespace {

constexpr float kCreaseDegrees = 62;
constexpr float kShortestMitre = 0.5f;  ///< keeps the bevel from shooting out of a sharp point

/// Positive when the way from a through b to c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

Vec2 Before(const Contour& contour, size_t i) {
    // Adding the size before taking 1 keeps the unsigned index from wrapping at corner 0.
    return contour[(i + contour.size() - 1) % contour.size()];
}

Vec2 After(const Contour& contour, size_t i) {
    return contour[(i + 1) % contour.size()];
}

/// Drops repeated points, and makes the contour run with the solid on its left.
void Tidy(Contour& contour, bool isHole) {
    contour.erase(std::unique(contour.begin(), contour.end()), contour.end());
    // std::unique compares neighbours only, so a last point that repeats the first is dropped
    // separately.
    if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
    if ((SignedArea(contour) < 0) != isHole) std::ranges::reverse(contour);
}

bool Crosses(const Contour& contour, Vec2 a, Vec2 b) {
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vec2 c = contour[i], d = After(contour, i);
        // Sides that share an end with the slit touch it without crossing. Points are compared by
        // value, as a slit leaves the same point in the contour twice.
        if (c == a || c == b || d == a || d == b) continue;
        if (Turn(a, b, c) * Turn(a, b, d) <= 0 && Turn(c, d, a) * Turn(c, d, b) < 0) return true;
    }
    return false;
}

/// Whether a line from corner `i` to `target` sets off into the solid.
bool OpensTowards(const Contour& contour, size_t i, Vec2 target) {
    const Vec2 before = Before(contour, i), corner = contour[i], after = After(contour, i);
    const bool leftOfArrival = Turn(before, corner, target) > 0, leftOfDeparture = Turn(corner, after, target) > 0;
    // At a convex corner the target must be on the inner side of both edges; at a reflex one
    // either is enough. This also picks the right copy of a corner that an earlier slit has
    // doubled.
    return Turn(before, corner, after) > 0 ? leftOfArrival && leftOfDeparture : leftOfArrival || leftOfDeparture;
}

/// One contour that visits each hole by a slit. Going from right to left, no slit meets a hole that is still to come.
Contour JoinHoles(Outline outline) {
    // Each hole starts at its rightmost point, from which a slit can leave to the right without
    // running through the hole itself.
    for (Contour& hole : outline.Holes) std::ranges::rotate(hole, std::ranges::max_element(hole, {}, &Vec2::x));
    std::ranges::sort(outline.Holes, std::greater(), [](const Contour& hole) { return hole[0].x; });

    Contour& edge = outline.Edge;
    for (Contour& hole : outline.Holes) {
        const Vec2 mouth = hole[0];
        size_t nearest = edge.size();
        for (size_t i = 0; i < edge.size(); ++i) {
            if (nearest < edge.size() && Distance(edge[i], mouth) >= Distance(edge[nearest], mouth)) continue;
            // The edge already includes the holes joined before, so a slit may end on one of those
            // too.
            if (edge[i].x > mouth.x && OpensTowards(edge, i, mouth) && !Crosses(edge, mouth, edge[i])) nearest = i;
        }
        if (nearest == edge.size()) continue;  // the hole lies outside
        // Walking the hole, back to its mouth and back to the edge corner adds two points: an edge
        // of 4 with a hole of 4 becomes a contour of 10.
        hole.insert(hole.end(), {mouth, edge[nearest]});
        edge.insert(edge.begin() + static_cast<ptrdiff_t>(nearest) + 1, hole.begin(), hole.end());
    }
    return edge;
}

// A corner can be cut off if it turns left and no other point lies in or on its triangle. Copies
// of its three points, left by slits, do not count.
bool IsEar(const Contour& contour, size_t i) {
    const Vec2 a = Before(contour, i), b = contour[i], c = After(contour, i);
    return Turn(a, b, c) > 0 && std::ranges::none_of(contour, [&](Vec2 p) {
               return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
           });
}

/// Fills a contour by cutting off one corner after another.
void AddFace(Surface& surface, Contour contour, float z, Vec3 normal) {
    std::vector<uint32_t> corners;
    for (const Vec2& point : contour) corners.push_back(surface.Add({{point, z}, normal}));
    // `contour` and `corners` shrink together so that an index means the same corner in both. A
    // contour of 10 points gives 8 triangles. The misses end the loop after a full round without
    // an ear, which a contour that crosses itself could cause.
    for (size_t i = 0, misses = 0; contour.size() >= 3 && misses < contour.size(); i = (i + 1) % contour.size()) {
        ++misses;
        if (!IsEar(contour, i)) continue;
        const size_t count = corners.size();
        surface.AddTriangle(corners[(i + count - 1) % count], corners[i], corners[(i + 1) % count]);
        contour.erase(contour.begin() + static_cast<ptrdiff_t>(i));
        corners.erase(corners.begin() + static_cast<ptrdiff_t>(i));
        misses = 0;
    }
}

void AddSides(Surface& surface, const Contour& contour, const Extrusion& extrusion) {
    struct Rib {
        Vec2 At, Normal, Mitre;
    };
    std::vector<Rib> ribs;
    for (size_t i = 0; i < contour.size(); ++i) {
        // The right-hand side of the heading points away from the solid. Holes run the other way
        // round, so their walls face into the opening.
        const auto outward = [](Vec2 heading) { return Normalized(Vec2(heading.y, -heading.x)); };
        const Vec2 in = outward(contour[i] - Before(contour, i)), out = outward(After(contour, i) - contour[i]);
        // The mitre is lengthened so that both sides move out by the full bevel: 1 / cos 45, about
        // 1.41, at a right angle. The limit of 0.5 stops it at twice the bevel.
        const Vec2 mean = Normalized(in + out), mitre = mean / std::max(Dot(mean, in), kShortestMitre);
        const bool creased = Angle(in, out) > kCreaseDegrees;
        // A sharp corner gets two ribs in the same place, one with each side's normal, so that the
        // light breaks there; a square has 8 ribs. Gentler corners share one averaged normal and
        // look round.
        if (creased) ribs.push_back({contour[i], in, mitre});
        ribs.push_back({contour[i], creased ? out : mean, mitre});
    }

    struct Ring {
        float Z, Bulge, Facing;  ///< `Facing` is the normal's z
    };
    const float half = extrusion.Depth / 2, bevel = std::min(extrusion.Bevel, half);
    // The sides bulge out past the outline by the bevel while the faces keep its size. A depth of
    // 0.2 with a bevel of 0.05 puts rings at -0.1, -0.05, 0.05 and 0.1, of which the outer two
    // meet the faces. Without a back the sides run straight to the end.
    std::vector<Ring> rings{{bevel - half, bevel, 0}, {extrusion.HasBack ? half - bevel : half, bevel, 0}};
    if (bevel > 0) rings.insert(rings.begin(), {-half, 0, -1});
    if (bevel > 0 && extrusion.HasBack) rings.push_back({half, 0, 1});

    // The extra column repeats the first rib and closes the wall.
    surface.AddGrid(static_cast<int>(ribs.size()) + 1, static_cast<int>(rings.size()), [&](int column, int row) {
        const Rib& rib = ribs[column % ribs.size()];
        const Ring& ring = rings[row];
        return Surface::Vertex{{rib.At + rib.Mitre * ring.Bulge, ring.Z},
                               {rib.Normal * (1 - std::abs(ring.Facing)), ring.Facing}};
    });
}

}  // namespace

// Adds up triangles fanned out from the first point; those outside a concave contour count
// negative and cancel. The result is positive for a contour that runs anticlockwise with y up.
float SignedArea(const Contour& contour) {
    float twice = 0;
    for (size_t i = 0; i < contour.size(); ++i) twice += Turn(contour[0], contour[i], After(contour, i));
    return twice / 2;
}

bool Encloses(const Contour& contour, Vec2 point) {
    bool inside = false;
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vec2 a = contour[i], b = After(contour, i);
        // Counts the sides to the right of the point at its height; an odd count means inside.
        // Taking only one end of each side as above the point keeps a corner at exactly that
        // height from counting twice.
        if ((a.y > point.y) != (b.y > point.y) && (Turn(a, b, point) > 0) == (b.y > a.y)) inside = !inside;
    }
    return inside;
}

Contour RoundCorners(const Contour& contour, float reach, int steps) {
    constexpr float kLargestShare = 0.49f;  // of a side, so that neighbouring curves never meet
    Contour rounded;
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vec2 corner = contour[i];
        const auto towards = [&](Vec2 other) { return corner + ClampLength((other - corner) * kLargestShare, reach); };
        const Vec2 from = towards(Before(contour, i)), to = towards(After(contour, i));
        // Each corner becomes a curve of steps + 1 points that it pulls towards itself, so a
        // square at 3 steps has 16 points. `steps` must be at least 1.
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            rounded.push_back(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
        }
    }
    return rounded;
}

Surface Extrude(std::vector<Outline> outlines, const Extrusion& extrusion) {
    Surface surface;
    for (Outline& outline : outlines) {
        Tidy(outline.Edge, false);
        for (Contour& hole : outline.Holes) Tidy(hole, true);
        const Contour joined = JoinHoles(outline);
        AddFace(surface, joined, -extrusion.Depth / 2, -kForward);
        // Without depth the front face is the whole result.
        if (extrusion.Depth <= 0) continue;
        if (extrusion.HasBack) AddFace(surface, joined, extrusion.Depth / 2, kForward);
        AddSides(surface, outline.Edge, extrusion);
        for (const Contour& hole : outline.Holes) AddSides(surface, hole, extrusion);
    }
    // Measured once everything is added, so that one texture spans all outlines together, bevels
    // included, instead of repeating on each letter.
    const Bounds extent = surface.Extent();
    for (Surface::Vertex& vertex : surface.Vertices) {
        vertex.Uv = Vec2(vertex.Position - extent.Min) / Vec2(extent.Size());
    }
    return surface;
}

}  // namespace hoplark
