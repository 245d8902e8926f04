#pragma once

#include <any>
#include <string_view>
#include <vector>
#include "engine/math/Math.h"

namespace hoplark {

// Small sums on vectors, and the ways in which texts and loose values become one.

namespace Vector2Extensions {

inline Vec2 Clamp(Vec2 vec, float min, float max) {
    return glm::clamp(vec, min, max);
}

}  // namespace Vector2Extensions

namespace Vector3Extensions {

inline Vec3 Clamp(Vec3 vec, float min, float max) {
    return glm::clamp(vec, min, max);
}
inline Vec3 Negate(Vec3 self) {
    return -self;
}
inline Vec3 WithMagnitude(Vec3 self, float magnitude) {
    return Normalized(self) * magnitude;
}
inline Vec3 Rotate(Vec3 self, float angleRadians, Vec3 axis) {
    return AngleAxis(Degrees(angleRadians), Normalized(axis)) * self;
}

bool EqualDirection(Vec3 self, Vec3 other, float angleEpsilonDegrees = 90);
bool OppositeDirection(Vec3 self, Vec3 other, float angleEpsilonDegrees = 90);
/// From 0 at `minPos` to 1 at `maxPos`. `pos` is projected onto their direction through the origin.
float GetNormalizedValueBetweenPositions(Vec3 pos, Vec3 minPos, Vec3 maxPos, Vec3& projectedPoint);

/// These read "(1, 2, 3)" and "[1, 2, 3]". A failure keeps the components read before it.
bool TryParse(std::string_view str, Vec3& vect);
bool ParseJSon(std::string_view value, Vec3& position);

}  // namespace Vector3Extensions

namespace ObjectExtension {

/// Zero for anything but a vector or a list.
Vec3 ToVector3(const std::any& obj);
/// Zero unless there are three elements. Throws for one that is neither a number, a number's text nor empty.
Vec3 ToVector3(const std::vector<std::any>& list);

}  // namespace ObjectExtension

}  // namespace hoplark
