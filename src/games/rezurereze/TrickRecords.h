#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Ref.h"
#include "platform/EnumNames.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class Node;
template <class T>
class Schema;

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

/// One trick of the game's table: the swipe direction that asks for it and what it is worth.
struct cTrick {
    std::string TrickDisplayName = "TrickName";
    eDirections Direction = eDirections::Up;
    int AnimationSlot = 0;                     ///< the trick's number in the avatar's state machine
    Vec2 ScoreRange{500, 3000};                ///< points for a trick ended at once (x) and one played out (y)
    std::string TrickSoundID = "FJTrickName";  ///< played as it starts; empty for none

    static void Describe(Schema<cTrick>& type);
};

/// A band of swipe precision, by its upper bound in per cent.
struct cCondition {
    std::string StatusDisplayName;
    float range = 0;
    Color statusColor = Color(1, 1, 1, 1);

    static void Describe(Schema<cCondition>& type);
};

/// A step of the chain meter: passed once the run of correct arrows goes beyond `Chained`.
struct cMileStoneMultiplier {
    float Multiplier = 1;
    int Chained = 1;
    float ScoreTarget = 0;

    static void Describe(Schema<cMileStoneMultiplier>& type);
};

struct cSwipeInfo {
    float PerfectionRate = 0;  ///< 0 to 100
    std::string StatusDisplayName;
    Color StatusColor = Color(1, 1, 1, 1);
};

/// How a trick was ended, by the next swipe or by the landing. The band of the ending is left empty: the trick game
/// rates only the swipe.
struct cTrickEnding {
    float PerfectionRate = 0;  ///< the trick's progress in per cent
    float EndScore = 0;        ///< whole points
    std::string StatusDisplayName;
    Color StatusColor = Color(1, 1, 1, 1);
};

/// A trick counted in the jump under way.
struct cCurrentTricks {
    bool Placed = false;  ///< its line has gone into the trick list
    float Angle = 0;      ///< the swipe's direction, snapped
    cSwipeInfo SwipeInfo;
    std::optional<cTrickEnding> TrickEnding;
    cTrick TrickInfo;
    int Index = 0;          ///< the trick's place in the table
    Vec2 ScoreRange{0, 0};  ///< the trick's range, scaled by the swipe
};

/// The arrow on screen that asks for a direction.
struct ArrowInfo {
    int Angle = 0;
    Ref<Node> DisSceneObject;
    Ref<Image> DisImage;
};

/// What the trick game shows while it is played, bound in the scene.
struct cInterface {
    Ref<Node> Multiplier;
    Ref<Label> MultiplierText;
    Ref<Label> currentTrickScore;
    Ref<Animator> currentTrickScoreStateMachine;
    bool UseTrickTimingColor = false;
    float TrickTimingAlpha = 0.5f;
    Ref<Node> TrickTimingObject;
    Ref<Image> TrickTimingImage;
    Ref<Node> TrickListObject;
    Ref<Node> CurrentTrickName;
    Ref<Label> currentTrickNameText;
    Ref<Label> CurrentTrickSlideIn;
    Ref<Label> CurrentTrickSlideInFront;
    Ref<Node> prevTrickDup;
    bool SwipeStatus = true;
    Ref<Node> StatusObject;
    Ref<Animator> StatusStateMachine;
    Ref<Node> StatusText;
    Ref<Label> StatusTextText;
    Ref<Node> StatusProcentage;
    Ref<Label> StatusProcentageText;
    Ref<Image> StatusImageGlow;
    Ref<Image> StatusImageStar;
    float StatusTime = 1.5f;  ///< seconds that the status panel stays
    Ref<Node> FailMessage;
    Ref<Node> ArrowMessage;
    Ref<Node> DifferentiationMessage;
    Ref<Node> MultiTrickObject;
    float MultiTrickTime = 1;  ///< seconds

    static void Describe(Schema<cInterface>& type);
};

}  // namespace hoplark
