#pragma once

#include "engine/scene/Ref.h"
#include "minigame/tricks/TrickTable.h"

namespace hoplark {

class Animator;
class Image;
class Label;
class Node;
template <class T>
class Schema;

/// A step of the chain meter: passed once the run of correct arrows goes beyond `Chained`.
struct cMileStoneMultiplier {
    float Multiplier = 1;
    int Chained = 1;
    float ScoreTarget = 0;

    static void Describe(Schema<cMileStoneMultiplier>& type);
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
