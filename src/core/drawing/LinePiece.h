#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace hoplark {

/// A straight piece of line in space.
class LinePiece {
public:
    Vec3 A{0};
    Vec3 B{0};

    LinePiece() = default;
    LinePiece(Vec3 a, Vec3 b) : A(a), B(b) {}
    LinePiece(const Ray& ray, float length) : A(ray.Origin), B(ray.Origin + Normalized(ray.Direction) * length) {}

    Vec3 Direction() const { return B - A; }
    /// The new length is the old one times that of `direction`.
    void SetDirection(Vec3 direction) { B = A + direction * Length(); }
    float Length() const { return Distance(A, B); }
    /// A piece of no length has no direction to grow in, and stays as it is.
    void SetLength(float length);

    /// From the point of line p that is closest to line q, to the point of q that is closest to p. Both are endless.
    static LinePiece ShortestLineBetween(const LinePiece& p, const LinePiece& q);
    static LinePiece ShortestLineBetween(const Ray& p, const LinePiece& q) { return ShortestLineBetween({p, 1}, q); }
    static LinePiece ShortestLineBetween(const LinePiece& p, const Ray& q) { return ShortestLineBetween(p, {q, 1}); }
    static LinePiece ShortestLineBetween(const Ray& p, const Ray& q) {
        return ShortestLineBetween(LinePiece(p, 1), LinePiece(q, 1));
    }

    std::string ToString() const;
};

/// A point of a grid with its barycentric place in a triangle.
struct BaryVert2D {
    int gx = 0;
    int gy = 0;
    Vec2 bary{0};
};

}  // namespace hoplark
