/*
 * Implements the scalar, vector and rotation helpers on top of glm. Angles enter and leave the
 * public functions in degrees and turn into radians only where trigonometry or glm needs them. The
 * overloads for different vector sizes share templates for stepping, damping and normalizing. A
 * direction too short to normalize becomes zero, and the rotation builders test for that zero to
 * pick another axis or no rotation. A damped motion's speed lives in the caller's variable.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace hoplark {
namespace {

constexpr float kShortestDirection = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector v) {
    const float length = glm::length(v);
    return length > kShortestDirection ? v / length : Vector(0);
}

template <class Vector>
Vector StepTowards(Vector from, Vector to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative `maxStep`, where the first test fails even at the
    // target and the division would be by zero. Going from 0 to 10 by 3 scales by 0.3.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

// Solves the spring's motion exactly over the step, so a long frame cannot make it blow up. From 1
// to 0 at rest, with `smoothTime` 1 and `deltaTime` 0.5, stiffness is 2, drift 1 and decay 0.368:
// the offset falls to 0.736 and the velocity becomes -0.736.
template <class Vector>
Vector Damp(Vector from, Vector to, Vector& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const Vector offset = from - to;
    const Vector drift = (velocity + offset * stiffness) * deltaTime;
    const Vector nextOffset = (offset + drift) * decay;
    // A fast incoming velocity can carry the value past the target within one step; it then stops
    // there.
    if (glm::dot(offset, nextOffset) < 0) {
        velocity = Vector(0);
        return to;
    }
    velocity = (velocity - drift * stiffness) * decay;
    return to + nextOffset;
}

Vec3 AnyPerpendicular(Vec3 direction) {
    return Normalized(Cross(direction, std::abs(direction.y) < 0.9f ? kUp : kRight));
}

/// Rounding leaves an angle that should be 0 a hair below it, which would read back as 359.99997.
float WrapAngle(float radians) {
    const float degrees = Degrees(radians);
    return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360);
}

}  // namespace

float Round(float value) {
    return std::nearbyint(value);
}

int RoundToInt(float value) {
    return static_cast<int>(std::lrint(value));
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    const float wrapped = value - std::floor(value / length) * length;
    // The floor wraps negatives upwards: -90 by 360 gives 270. Rounding can lift a tiny negative
    // to `length` itself, which lies outside the range, so that becomes 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1e-6f});
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float weight) {
    const float t = Clamp01(weight);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float weight) {
    return from + DeltaAngle(from, to) * Clamp01(weight);
}

float MoveTowards(float from, float to, float maxStep) {
    return StepTowards(from, to, maxStep);
}
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

float MoveTowardsAngle(float from, float to, float maxStep) {
    const float turn = DeltaAngle(from, to);
    // Sums are not wrapped, and the last step returns `to` as given: 350 towards 10 by 5 goes 355,
    // 360, 365, then 10.
    return std::abs(turn) <= maxStep ? to : from + Sign(turn) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return Damp(from, to, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime) {
    return Damp(from, to, velocity, smoothTime, deltaTime);
}

Vec2 Normalized(Vec2 v) {
    return NormalizedOrZero(v);
}
Vec3 Normalized(Vec3 v) {
    return NormalizedOrZero(v);
}
Vec2 ClampLength(Vec2 v, float maxLength) {
    return StepTowards(Vec2(0), v, maxLength);
}
Vec3 ClampLength(Vec3 v, float maxLength) {
    return StepTowards(Vec3(0), v, maxLength);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const Vec3 direction = Normalized(onto);
    return direction * Dot(v, direction);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}

Vec3 Reflect(Vec3 v, Vec3 normal) {
    // `normal` is used as given, so it must have unit length, unlike the one for `ProjectOnPlane`.
    return v - 2 * Dot(v, normal) * normal;
}

float Angle(Vec2 a, Vec2 b) {
    return Angle(Vec3(a, 0), Vec3(b, 0));
}

float Angle(Vec3 a, Vec3 b) {
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    // Both lengths cancel in the arctangent, so unit vectors are not needed, and small angles keep
    // the digits that an arccosine would lose.
    return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b)));
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation, so the sign of w is dropped to measure
    // the shorter turn.
    return Degrees(2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quat FromEuler(Vec3 degrees) {
    return glm::angleAxis(Radians(degrees.y), kUp) * glm::angleAxis(Radians(degrees.x), kRight) *
           glm::angleAxis(Radians(degrees.z), kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = WrapAngle(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are the same turn; it is reported as yaw.
    if (level < 1e-4f) return {pitch, WrapAngle(std::atan2(-axes[0].z, axes[0].x)), 0};
    return {pitch, WrapAngle(std::atan2(forward.x, forward.z)), WrapAngle(std::atan2(axes[0].y, axes[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3(0) ? kNoRotation : glm::angleAxis(Radians(degrees), direction);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(Cross(up, z));
    // There is no sideways axis when `forward` is zero or runs along `up`; the shortest turn then
    // decides the roll.
    if (x == Vec3(0)) return FromToRotation(kForward, z);
    return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const Vec3 axis = Normalized(Cross(a, b));
    // Parallel directions have no cross product. For opposite ones any perpendicular axis serves
    // the half turn, and for equal ones the angle is 0, so the axis does not matter.
    return AngleAxis(Angle(a, b), axis == Vec3(0) ? AnyPerpendicular(a) : axis);
}

Quat Lerp(Quat from, Quat to, float weight) {
    const float t = Clamp01(weight);
    // Flipping the sign of `to` when the two lie in opposite halves takes the shorter way round.
    // The blend is shorter than a unit quaternion, hence the normalizing.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(Quat from, Quat to, float weight) {
    return glm::normalize(glm::slerp(from, to, Clamp01(weight)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace hoplark
