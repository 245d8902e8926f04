#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "platform/EnumNames.h"

namespace hoplark {

template <class T>
class Schema;
struct SwipeInfo;

/// The eight directions of a swipe, each worth its angle in degrees, clockwise from screen-up.
enum class eDirections {
    Up = 0,
    UpRight = 45,
    Right = 90,
    DownRight = 135,
    Down = 180,
    DownLeft = 225,
    Left = 270,
    UpLeft = 315
};

template <>
inline constexpr int kLastNamedValue<eDirections> = 315;

/// One trick of a trick game's table: the swipe direction that asks for it and what it is worth.
struct cTrick {
    std::string TrickDisplayName = "TrickName";
    eDirections Direction = eDirections::Up;
    int AnimationSlot = 0;                     ///< the trick's number in the avatar's state machine
    Vec2 ScoreRange{500, 3000};                ///< points for a trick ended at once (x) and one played out (y)
    std::string TrickSoundID = "FJTrickName";  ///< played as it starts, by the games that play one; empty for none

    static void Describe(Schema<cTrick>& type);
};

/// A band of precision, by its upper bound in per cent.
struct cCondition {
    std::string StatusDisplayName;
    float range = 0;
    Color statusColor{1, 1, 1, 1};

    static void Describe(Schema<cCondition>& type);
};

struct cSwipeInfo {
    float PerfectionRate = 0;  ///< 0 to 100
    std::string StatusDisplayName;
    Color StatusColor{1, 1, 1, 1};
};

/// How a trick was ended, by the next swipe or by the landing.
struct cTrickEnding {
    float PerfectionRate = 0;  ///< the trick's progress in per cent
    float EndScore = 0;        ///< whole points
    std::string StatusDisplayName;
    Color StatusColor{1, 1, 1, 1};
};

/// A trick that a swipe asked for, as the game counts it.
struct cCurrentTricks {
    bool Placed = false;  ///< its line has gone into the trick list
    float Angle = 0;      ///< the swipe's direction, snapped
    cSwipeInfo SwipeInfo;
    std::optional<cTrickEnding> TrickEnding;
    cTrick TrickInfo;
    int Index = 0;          ///< the trick's place in the table
    Vec2 ScoreRange{0, 0};  ///< the trick's range, scaled by the swipe
};

/// The band that a precision falls in: the first whose upper bound is above it, else the last; null without bands.
const cCondition* BandFor(const std::vector<cCondition>& bands, float precision);

/// A swipe read against a trick table: snapped to as many directions as the table has tricks, its precision and the
/// band of `bands` it falls in, and the trick of its direction (of two on one direction, the later).
cCurrentTricks ReadSwipe(const SwipeInfo& swipe, const std::vector<cTrick>& tricks,
                         const std::vector<cCondition>& bands);

}  // namespace hoplark
