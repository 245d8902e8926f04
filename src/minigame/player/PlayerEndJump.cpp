// The jump controller's last jump, when the game ends or a ball knocks the avatar off its feet.
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "minigame/court/TrampolineBehaviour.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kFreezeDelay = 0.5f;    ///< seconds between the last landing and the beds going still
constexpr float kPoseWaitSeconds = 10;  ///< at most, for a machine without a "GameOver" pose

}  // namespace

void PlayerController::EndJump(bool direct, Vec3 setPosition, Vec3 setRotation, Vec2 direction) {
    if (!ControllerEnabled) return;
    ControllerEnabled = false;
    end_ = Start(DoEndJump(direct, setPosition, setRotation, direction));
}

void PlayerController::ToggleTrampoline(bool enabled) {
    for (const Ref<TrampolineBehaviour>& bed : Scenes::FindAll<TrampolineBehaviour>(Include::Inactive)) {
        bed->hardReset = !enabled;
    }
}

Routine PlayerController::DoEndJump(bool direct, Vec3 setPosition, Vec3 setRotation, Vec2 direction) {
    if (direct) {
        ResetForEndJump = true;
        co_await NextFrame();
    }
    // A charge is given up and the controls freed first, or a charging avatar would hang in the air for ever.
    ActionCharge = false;
    LockControls = false;
    HideControls(true);
    if (!direct) co_await Until([this] { return !WaitForIdle || !move_.IsRunning(); });
    WaitForIdle = false;
    LockControls = false;  // a pound that landed meanwhile locks them again

    if (const Ref<MiniGame> game = Game()) game->DoingEndJump();
    ResetForEndJump = false;
    if (AvatarAnimation) {
        AvatarAnimation->SetBool("Grounded", false);
        AvatarAnimation->SetBool("ChargeDown", false);
        AvatarAnimation->SetBool("Charge", false);
    }
    _initUpForce = 0;
    _initDownForce = 0;  // a press of this jump would otherwise send the last hop straight down
    ActionButtonPressed = false;
    _initJump = JumpAngle;
    _initGravity = Gravity;
    if (setRotation != Vec3(0)) {
        IERotation = true;
        turn_ = Start(SmoothRotateAvatar(FromEuler(setRotation)));
    }

    WaitForIdle = true;
    if (setPosition == Vec3(0)) {
        if (GroundPoundActivated) {
            StartMove(JumpUp(true));
        } else if (direction == Vec2(0)) {
            State = eStates::Jump;
            StartMove(JumpUp(false));
        } else {
            CheckDirection(direction);
        }
    } else {
        GroundPoundActivated = false;
        StartMove(HoptoCell(setPosition, false));
    }
    co_await Until([this] { return !WaitForIdle || !move_.IsRunning(); });
    WaitForIdle = false;
    if (AvatarAnimation) AvatarAnimation->Speed = JumpSpeed;
    co_await NextFrame();

    const Ref<MiniGame> game = Game();
    if (!game || !game->useEndState || game->GameState == MiniGame::eGameStates::GameOver) {
        if (AvatarAnimation) {
            AvatarAnimation->Speed = 1;
            AvatarAnimation->SetBool("Grounded", true);
            AvatarAnimation->SetBool("IsGameOver", true);
        }
        LockControls = true;
        EndPosition = true;
    }
    co_await Seconds(kFreezeDelay);
    ToggleTrampoline(false);
    if (!AvatarAnimation) co_return;
    for (float waited = 0; waited < kPoseWaitSeconds && !AvatarAnimation->CurrentState(0).IsTag("GameOver");
         waited += Time::Delta()) {
        co_await NextFrame();
    }
    co_await EndOfFrame();
    AvatarAnimation->SetBool("IsGameOver", false);
}

}  // namespace hoplark
