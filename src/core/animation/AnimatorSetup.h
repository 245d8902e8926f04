#pragma once

#include "engine/animation/Animator.h"

namespace hoplark {

/// The ids of the test character's states and parameters. It sits on the node tagged "GameController".
class HashIDs : public Component {
public:
    int dyingState = AnimationId("Base Layer.Dying");
    int locomotionState = AnimationId("Base Layer.Locomotion");
    int shoutState = AnimationId("Shouting.Shout");
    int deadBool = AnimationId("Dead");
    int speedFloat = AnimationId("Speed");
    int sneakingBool = AnimationId("Sneaking");
    int shoutingBool = AnimationId("Shouting");
    int playerInSightBool = AnimationId("PlayerInSight");
    int shotFloat = AnimationId("Shot");
    int aimWeightFloat = AnimationId("AimWeight");
    int angularSpeedFloat = AnimationId("AngularSpeed");
    int openBool = AnimationId("Open");
    int cheerInt = AnimationId("Cheer");
};

/// Eases a character's speed and turning into its state machine.
class AnimatorSetup {
public:
    float SpeedDampTime = 0.1f;         ///< seconds
    float AngularSpeedDampTime = 0.7f;  ///< seconds
    float AngleResponseTime = 0.6f;     ///< seconds in which an angle is to be turned

    AnimatorSetup(Ref<Animator> animator, Ref<HashIDs> hashIDs)
        : _anim(std::move(animator)), _hash(std::move(hashIDs)) {}

    /// Call it once a frame.
    void Setup(float speed, float angle);

private:
    Ref<Animator> _anim;
    Ref<HashIDs> _hash;
};

}  // namespace hoplark
