#pragma once

#include <cmath>

namespace hoplark {

/// Angles in degrees, and small sums on floats.
namespace FloatExtensions {

/// Into [0, 360).
float NormalizeAngle(float angle);
/// The opposite direction.
float ReverseUpDown(float angle);
/// Mirrored, so that 90 becomes 270.
float ReverseLeftRight(float angle);

inline bool ApproximatelyZero(float self, float tolerance = 0.0001f) {
    return std::abs(self) < tolerance;
}
inline bool Approximately(float self, float other, float tolerance = 0.0001f) {
    return ApproximatelyZero(self - other, tolerance);
}

/// Shifts the value by whole ranges until it lies between the bounds, which may come in either order or be equal.
float Wrap(float value, float low, float high);
/// Has the sign of the value.
inline float FractionalPart(float value) {
    return value - std::trunc(value);
}

}  // namespace FloatExtensions

namespace IntExtensions {

/// Into 0 to 359.
constexpr int NormalizeAngle(int angle) {
    return (angle % 360 + 360) % 360;
}

}  // namespace IntExtensions

}  // namespace hoplark
