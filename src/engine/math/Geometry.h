#pragma once

#include <limits>

#include "engine/math/Math.h"

// The simple shapes that drawing, UI and physics pass to each other.
namespace hoplark {

/// A rectangle given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 Origin{0};
    Vec3 Direction = kForward;  ///< of length 1

    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// A box along the axes. It starts empty and grows round what is added.
struct Bounds {
    Vec3 Min{std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Min.x > Max.x; }
    Vec3 Centre() const { return (Min + Max) / 2.f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : Max - Min; }
    bool Contains(Vec3 point) const { return glm::min(point, Min) == Min && glm::max(point, Max) == Max; }

    void Add(Vec3 point) { Add(Bounds{point, point}); }
    void Add(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    /// The box round this one after it has been moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) return {};
        const Vec3 centre(matrix * Vec4(Centre(), 1));
        const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
        const Vec3 half = reach * (Size() / 2.f);
        return {centre - half, centre + half};
    }
};

}  // namespace hoplark
