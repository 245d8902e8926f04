#pragma once

#include <string>

#include "engine/animation/LayerPlayer.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

/// The avatar's controller in the trick games. It bounces like the jump controller, but a jump in place can carry a
/// trick: the game forces one by its slot when the player swipes, the trick's clip plays at the speed the game gives
/// it, and from 80 % of the clip the avatar blends back into its jump over what is left of the flight, so that it
/// lands on time. A failed trick blends into the fail pose instead. Hops, walls and the end jump are the base's.
///
/// The avatar's state machine supplies the tricks: states tagged "Trick" that the trigger "ForceTrick" enters by the
/// integer "RandomTrick", a state "FailState", and the float "RandomJump".
class PlayerControllerTrickJump : public PlayerController {
public:
    float trickSpeed = 1;              ///< animator speed while a trick plays; the game sets it from the swipe
    float AnimationJumpSpeed = 0;      ///< animator speed at which the jump clip fills the flight
    float AnimationStartTime = 0;      ///< seconds since the jump in place began
    std::string currentJumpAnimation;  ///< "LowJump" or "HighJump"
    float TrickLength = 0;             ///< seconds of the trick clip now playing, at speed 1
    bool FailTrick = false;            ///< the trick of this jump has failed; the next jump clears it

    static void Describe(Schema<PlayerControllerTrickJump>& type);
    /// The scene's one, kept until it is destroyed; empty without.
    static Ref<PlayerControllerTrickJump> GetInstance();

    bool Grounded() const { return _animGrounded; }
    /// Whether the avatar is coming down below its bed's height, as it does on the way into a landing.
    bool ResetAnim() const { return DistanceBetweenFloor < 0 && _aniFalling; }
    /// How far through its flight the jump is, from 0 to 1; 0 once the flight is over.
    float JumpPercentage() const;

    /// Starts the trick of that slot, cutting short any blend under way.
    void DoForceTrick(int TrickID);
    /// Fails the trick under way: the avatar blends into the fail pose for the rest of the flight.
    void TrickFail();
    /// Whether a blend back to the jump, or into the fail pose, is under way.
    bool IsBlending() const { return CrossFade.IsRunning(); }

    void OnFrame() override;

protected:
    void CheckAnimation() override;
    void JumpAnimation(bool onlyDown) override;
    void LandEffect() override;

private:
    /// Blends into that state over the rest of the flight, then plays the jump clip.
    Routine CrossFadeAnim(std::string ToAnimation);
    /// Waits for the forced trick's state, and measures it.
    Routine GetTrickTime();
    /// The state that a forced trick plays in: the one being faded to, if a fade is under way.
    AnimatorStateInfo ForcedTrick() const;
    void StopBlend();
    void FollowTrick();

    Running CrossFade, measure_;
    bool blendStarted_ = false;  ///< this trick has begun its blend back
};

}  // namespace hoplark
