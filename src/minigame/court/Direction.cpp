/*
 * Converts directions to and from angles, grid steps and vectors, and mirrors them for bounces.
 * Most of it rests on the enum's bits: a diagonal is the sum of its two straight flags, and an
 * in-place facing adds 16 to one. Reversal therefore exchanges opposite flags through Swap, while
 * the angle lookups share one table of eight sectors in BySector. Rows grow downwards, so up is a
 * negative dy throughout.
 */
#include "minigame/court/Direction.h"

#include <cmath>
#include <stdexcept>

#include "core/extensions/NumberExtensions.h"

namespace hoplark::DirectionExtensions {
namespace {

constexpr int32_t kUp = 1, kRight = 2, kDown = 4, kLeft = 8, kInPlace = 16;

int32_t Bits(Direction direction) {
    return static_cast<int32_t>(direction);
}

bool IsStraight(Direction d) {
    return d == Direction::Up || d == Direction::Right || d == Direction::Down || d == Direction::Left;
}

bool IsDiagonal(Direction d) {
    return d == Direction::UpRight || d == Direction::DownRight || d == Direction::DownLeft || d == Direction::UpLeft;
}

// The limits are exclusive upper ends in ascending order, and the first one above the angle picks
// the sector. Up straddles 0 degrees, so it also takes what lies past the last limit: 350 falls
// through the loop and gives Up.
template <class Number>
Direction BySector(Number angle, const Number (&limits)[8]) {
    static constexpr Direction kSectors[] = {Direction::Up,        Direction::UpRight, Direction::Right,
                                             Direction::DownRight, Direction::Down,    Direction::DownLeft,
                                             Direction::Left,      Direction::UpLeft};
    for (int i = 0; i < 8; ++i) {
        if (angle < limits[i]) return kSectors[i];
    }
    return Direction::Up;
}

// Other bits survive, including the in-place flag. Swapping up and down in UpRight (3) clears bits
// 1 and 4, leaves 2 and sets 4, which gives DownRight (6). With neither flag set the direction is
// unchanged.
Direction Swap(Direction direction, int32_t one, int32_t other) {
    int32_t bits = Bits(direction);
    if (bits & one) {
        bits = (bits & ~(one | other)) | other;
    } else if (bits & other) {
        bits = (bits & ~(one | other)) | one;
    }
    return static_cast<Direction>(bits);
}

}  // namespace

Direction AngleToDirection(float angle) {
    static constexpr float kLimits[] = {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
    return BySector(FloatExtensions::NormalizeAngle(angle), kLimits);
}

Direction AngleToDirection(int angle) {
    // Each limit is the float limit rounded up, so both overloads agree on whole degrees: 22 is
    // still Up and 23 is UpRight.
    static constexpr int kLimits[] = {23, 68, 113, 158, 203, 248, 293, 338};
    return BySector(IntExtensions::NormalizeAngle(angle), kLimits);
}

float DirectionToAngle(Direction direction) {
    switch (direction) {
        case Direction::UpRight: return 45;
        case Direction::Right:
        case Direction::InPlaceRight: return 90;
        case Direction::DownRight: return 135;
        case Direction::Down:
        case Direction::InPlaceDown: return 180;
        case Direction::DownLeft: return 225;
        case Direction::Left:
        case Direction::InPlaceLeft: return 270;
        case Direction::UpLeft: return 315;
        default: return 0;
    }
}

float ShortestAngleToDirection(Direction start, Direction end) {
    if (!IsStraight(start) || end == Direction::None || end == Direction::InPlace) return 0;
    if (!IsStraight(end) && !IsDiagonal(end) && (Bits(end) & kInPlace) == 0) return 0;
    // An in-place value is accepted only if a single straight flag remains without the 16, which
    // turns away unnamed mixtures such as 19.
    if ((Bits(end) & kInPlace) && !IsStraight(static_cast<Direction>(Bits(end) & ~kInPlace))) return 0;
    // Adding 180 before normalising and taking it off after picks the shorter way round. Up to
    // Left is 270 + 180 = 450, normalised to 90, so -90; a half turn comes out as -180.
    return FloatExtensions::NormalizeAngle(DirectionToAngle(end) - DirectionToAngle(start) + 180) - 180;
}

// The step (2, -1) is UpRight at threshold 1 but Right at threshold 2. The threshold has to be
// above 0 for a zero step to count as still, because at 0 the step (0, 0) passes both tests and
// gives DownRight.
Direction DxDyToDirection(int dx, int dy, float threshold) {
    const bool horizontal = static_cast<float>(std::abs(dx)) >= threshold;
    const bool vertical = static_cast<float>(std::abs(dy)) >= threshold;
    int32_t bits = 0;
    if (vertical) bits |= dy < 0 ? kUp : kDown;
    if (horizontal) bits |= dx < 0 ? kLeft : kRight;
    return bits == 0 ? Direction::InPlace : static_cast<Direction>(bits);
}

Direction Vector2ToDirection(Vec2 vector, float threshold) {
    // The casts cut towards zero before the threshold is applied, so a part of 0.9 counts as 0.
    return DxDyToDirection(static_cast<int>(vector.x), static_cast<int>(vector.y), threshold);
}

Vec2 DirectionToVector2(Direction direction) {
    switch (direction) {
        case Direction::Up: return {0, -1};
        case Direction::Right: return {1, 0};
        case Direction::UpRight: return {1, -1};
        case Direction::Down: return {0, 1};
        case Direction::DownRight: return {1, 1};
        case Direction::Left: return {-1, 0};
        case Direction::UpLeft: return {-1, -1};
        case Direction::DownLeft: return {-1, 1};
        case Direction::None:
        case Direction::InPlace:
        case Direction::InPlaceUp:
        case Direction::InPlaceRight:
        case Direction::InPlaceDown:
        case Direction::InPlaceLeft: return {0, 0};
    }
    // Reached only by a value cast from an unnamed number, such as 5; Dx and Dy answer 0 for the
    // same value.
    throw std::out_of_range("direction");
}

int Dx(Direction direction) {
    switch (direction) {
        case Direction::Right:
        case Direction::UpRight:
        case Direction::DownRight: return 1;
        case Direction::Left:
        case Direction::UpLeft:
        case Direction::DownLeft: return -1;
        default: return 0;
    }
}

int Dy(Direction direction) {
    switch (direction) {
        case Direction::Up:
        case Direction::UpRight:
        case Direction::UpLeft: return -1;
        case Direction::Down:
        case Direction::DownRight:
        case Direction::DownLeft: return 1;
        default: return 0;
    }
}

Direction ReverseUpDown(Direction direction) {
    return Swap(direction, kUp, kDown);
}

Direction ReverseLeftRight(Direction direction) {
    return Swap(direction, kLeft, kRight);
}

// The in-place flag is ignored on both sides for straight directions: InPlaceUp (17) reduces to
// Up, whose reverse matches Down (4) and InPlaceDown (20). None and plain InPlace have no
// opposite.
bool IsDirectionOpposite(Direction a, Direction b) {
    const int32_t straight = Bits(a) & ~kInPlace;
    if (IsStraight(static_cast<Direction>(straight)) && (Bits(a) == straight || (Bits(a) & kInPlace))) {
        const int32_t reverse = Bits(ReverseLeftRight(ReverseUpDown(static_cast<Direction>(straight))));
        return Bits(b) == reverse || Bits(b) == (reverse | kInPlace);
    }
    if (IsDiagonal(a)) return b == ReverseLeftRight(ReverseUpDown(a));
    return false;
}

// With only the horizontal limit UpRight becomes UpLeft, and with both limits DownLeft. The limits
// don't matter to a straight direction, and in-place forms and None come back unchanged.
Direction Reflect(Direction direction, bool isLimitedHorizontally, bool isLimitedVertically) {
    if (IsStraight(direction)) return ReverseLeftRight(ReverseUpDown(direction));
    if (!IsDiagonal(direction)) return direction;
    if (isLimitedHorizontally) direction = ReverseLeftRight(direction);
    if (isLimitedVertically) direction = ReverseUpDown(direction);
    return direction;
}

}  // namespace hoplark::DirectionExtensions
