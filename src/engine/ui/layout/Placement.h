#pragma once

#include "engine/math/Geometry.h"

// The small values by which UI rectangles and text are placed.
namespace hoplark {

/// A point of a rectangle, from (0, 0) at its bottom left to (1, 1). Content writes `[x, y]` or a name: `centre`,
/// `left`, `top`, `top-right` ...
struct Spot {
    float x = 0.5f, y = 0.5f;

    Vec2 Fractions() const { return {x, y}; }
    Vec2 In(const Rect& area) const { return area.Min() + Fractions() * area.Size(); }
    bool operator==(const Spot&) const = default;
};

/// The part of its parent that a rectangle holds on to, in fractions. Content writes a spot, `[x0, y0, x1, y1]`,
/// `fill`, a whole side (`fill-top`, `fill-left` ...), or a line through the middle (`fill-x`, `fill-y`).
struct Anchors {
    Vec2 Min{0.5f};
    Vec2 Max{0.5f};
};

/// Distances inward from the four sides. Content writes one number, `[sides, top and bottom]` or all four.
struct Insets {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    Vec2 Low() const { return {Left, Bottom}; }
    Vec2 High() const { return {Right, Top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Inside(const Rect& area) const { return Rect::Between(area.Min() + Low(), area.Max() - High()); }
    bool operator==(const Insets&) const = default;
};

inline Rect Grown(const Rect& area, float by) {
    return Rect::Between(area.Min() - by, area.Max() + by);
}

inline Rect Shifted(const Rect& area, Vec2 by) {
    return {area.x + by.x, area.y + by.y, area.width, area.height};
}

/// Has no width or no height when the two do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    return Rect::Between(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline Rect Flat(const Bounds& box) {
    return box.IsEmpty() ? Rect() : Rect::Between(Vec2(box.Min), Vec2(box.Max));
}

inline Bounds AsBounds(const Rect& area) {
    return {Vec3(area.Min(), 0), Vec3(area.Max(), 0)};
}

}  // namespace hoplark
