/*
 * Finds the closest points of two lines in space, and resizes and prints a piece of line.
 */
#include "core/drawing/LinePiece.h"

#include <fmt/format.h>

namespace hoplark {
namespace {

constexpr float EPSILON = std::numeric_limits<float>::denorm_min();

}  // namespace

void LinePiece::SetLength(float length) {
    if (A != B) B = A + Direction() * (length / Length());
}

LinePiece LinePiece::ShortestLineBetween(const LinePiece& p, const LinePiece& q) {
    const Vec3 u = p.Direction();
    const Vec3 v = q.Direction();
    const Vec3 w = p.A - q.A;
    const float a = Dot(u, u), b = Dot(u, v), c = Dot(v, v), d = Dot(u, w), e = Dot(v, w);
    const float determinant = a * c - b * b;
    // EPSILON is the smallest positive float, so this catches a determinant of zero or below, as
    // from parallel lines or a piece without length. Then `p.A` stands for p, and the checks on b
    // and c avoid dividing by zero.
    if (determinant < EPSILON) {
        const float alongParallel = b > c ? d / b : c > 0 ? e / c : 0;
        return {p.A, q.A + v * alongParallel};
    }
    return {p.A + u * ((b * e - c * d) / determinant), q.A + v * ((a * e - b * d) / determinant)};
}

std::string LinePiece::ToString() const {
    return fmt::format("LinePiece from ({:.1f}, {:.1f}, {:.1f}) to ({:.1f}, {:.1f}, {:.1f})", A.x, A.y, A.z, B.x, B.y,
                       B.z);
}

}  // namespace hoplark
