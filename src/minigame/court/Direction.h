#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace hoplark {

/// Where a jump on the court goes, as flags: up is row -1 (rows grow towards the player), right is column +1. The
/// in-place flag with a straight direction is a jump in place facing that way.
enum class Direction : int32_t {
    None = 0,
    Up = 1,
    Right = 2,
    UpRight = 3,
    Down = 4,
    DownRight = 6,
    Left = 8,
    UpLeft = 9,
    DownLeft = 12,
    InPlace = 16,
    InPlaceUp = 17,
    InPlaceRight = 18,
    InPlaceDown = 20,
    InPlaceLeft = 24,
};

/// Conversions between directions, angles (degrees clockwise from up) and grid steps.
namespace DirectionExtensions {

Direction AngleToDirection(float angle);
/// The same sectors on whole degrees.
Direction AngleToDirection(int angle);
/// 0 for the in-place forms without a straight direction, and for anything unnamed.
float DirectionToAngle(Direction direction);
/// From a straight start, the turn to `end` in [-180, 180); 0 from any other start or to nowhere.
float ShortestAngleToDirection(Direction start, Direction end);
/// An axis moves when its size is not below `threshold`.
Direction DxDyToDirection(int dx, int dy, float threshold);
Direction Vector2ToDirection(Vec2 vector, float threshold);
/// Throws std::out_of_range for a value without a name.
Vec2 DirectionToVector2(Direction direction);
int Dx(Direction direction);
int Dy(Direction direction);
Direction ReverseUpDown(Direction direction);
Direction ReverseLeftRight(Direction direction);
bool IsDirectionOpposite(Direction a, Direction b);
/// Straight directions turn back; a diagonal flips the parts that a wall limits.
Direction Reflect(Direction direction, bool isLimitedHorizontally, bool isLimitedVertically);

}  // namespace DirectionExtensions
}  // namespace hoplark
