#include "minigame/player/PlayerControllerTrickJump.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kBlendBackAt = 0.8f;           ///< share of a trick's clip after which it blends back into the jump
constexpr float kLowJumpSeconds = 19.f / 24;   ///< the low jump's clip at speed 1
constexpr float kHighJumpSeconds = 31.f / 24;  ///< the high jump's clip at speed 1
constexpr const char* kTrickTag = "Trick";
constexpr const char* kFailState = "FailState";
constexpr const char* kForceTrigger = "ForceTrick";

}  // namespace

void PlayerControllerTrickJump::Describe(Schema<PlayerControllerTrickJump>& type) {
    type.Base<PlayerController>()
        .Field("trickSpeed", &PlayerControllerTrickJump::trickSpeed)
        .Action("DoForceTrick", &PlayerControllerTrickJump::DoForceTrick)
        .Action("TrickFail", &PlayerControllerTrickJump::TrickFail);
}

Ref<PlayerControllerTrickJump> PlayerControllerTrickJump::GetInstance() {
    struct Shared {
        Ref<PlayerControllerTrickJump> instance;
    };
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<PlayerControllerTrickJump>();
    return shared.instance;
}

float PlayerControllerTrickJump::JumpPercentage() const {
    if (initJumpTime <= 0) return 0;
    const float share = AnimationStartTime / initJumpTime;
    return share > 1 ? 0 : share;
}

void PlayerControllerTrickJump::OnFrame() {
    PlayerController::OnFrame();
    if (Paused()) return;
    if (!Playing()) {
        // The end jump and the end pose are the base's; a blend left running would play over them.
        StopBlend();
        return;
    }
    if (AnimationStartTime != 0 && AvatarAnimation) AvatarAnimation->SetBool("Grounded", false);
    AnimationStartTime += Time::Delta();
    if (!FailTrick) FollowTrick();
}

void PlayerControllerTrickJump::FollowTrick() {
    if (!AvatarAnimation) return;
    Animator& animator = *AvatarAnimation;
    // Only a trick's own state is followed: the jump clip, and the base's moves, keep the speeds they were given.
    const AnimatorStateInfo state = animator.CurrentState(0);
    if (!state.IsTag(kTrickTag)) return;
    if (state.NormalizedTime < kBlendBackAt) {
        animator.Speed = trickSpeed;
        return;
    }
    if (blendStarted_) return;
    blendStarted_ = true;
    animator.Speed = AnimationJumpSpeed;
    CrossFade = Start(CrossFadeAnim(currentJumpAnimation));
}

void PlayerControllerTrickJump::DoForceTrick(int TrickID) {
    StopBlend();
    blendStarted_ = false;
    if (!AvatarAnimation) return;
    AvatarAnimation->SetInteger("RandomTrick", TrickID);
    AvatarAnimation->SetTrigger(kForceTrigger);
    measure_.Stop();
    measure_ = Start(GetTrickTime());
}

void PlayerControllerTrickJump::TrickFail() {
    FailTrick = true;
    StopBlend();
    if (AvatarAnimation && AvatarAnimation->HasState(kFailState, 0)) CrossFade = Start(CrossFadeAnim(kFailState));
}

void PlayerControllerTrickJump::StopBlend() {
    CrossFade.Stop();
}

Routine PlayerControllerTrickJump::GetTrickTime() {
    // Until the machine has taken the trigger, the state that plays may be the trick before, not the one asked for.
    co_await Until([this] {
        return !AvatarAnimation || (!AvatarAnimation->GetBool(kForceTrigger) && ForcedTrick().IsTag(kTrickTag));
    });
    if (AvatarAnimation) TrickLength = ForcedTrick().Length;
}

AnimatorStateInfo PlayerControllerTrickJump::ForcedTrick() const {
    Animator& animator = *AvatarAnimation;
    return animator.IsInTransition(0) ? animator.NextState(0) : animator.CurrentState(0);
}

Routine PlayerControllerTrickJump::CrossFadeAnim(std::string ToAnimation) {
    // One fade over what is left of the flight. Back into the jump it joins the clip where the flight stands, so
    // that the clip's landing meets the bed.
    const float fade = initJumpTime - AnimationStartTime;
    const float joinAt = ToAnimation == currentJumpAnimation ? JumpPercentage() : 0;
    bool begun = false;
    for (float t = 0;;) {
        if (!AvatarAnimation) co_return;
        Animator& animator = *AvatarAnimation;
        if (t > fade) {
            animator.Play(currentJumpAnimation, 0);
            co_return;
        }
        if (Paused()) {
            animator.Speed = 0;
            co_await NextFrame();
            continue;
        }
        animator.Speed = AnimationJumpSpeed;
        if (!begun) {
            begun = true;
            animator.CrossFadeSeconds(ToAnimation, fade, 0, joinAt);
        }
        t += Time::Delta();
        co_await NextFrame();
    }
}

void PlayerControllerTrickJump::CheckAnimation() {
    _aniFalling = Avatar->Position().y < _lastAnimHeight;
    _lastAnimHeight = Avatar->Position().y;
    if (!AvatarAnimation) return;
    Animator& animator = *AvatarAnimation;
    if (State != eStates::Idle && animator.GetBool("Grounded")) animator.SetBool("Grounded", false);
    const float height = AvatarCenter().y - 1 - CourtHeight;
    animator.SetFloat("Height", height);
    DistanceBetweenFloor = height;
}

void PlayerControllerTrickJump::JumpAnimation(bool onlyDown) {
    FailTrick = false;
    blendStarted_ = false;
    StopBlend();
    AnimationStartTime = 0;
    if (onlyDown) return;
    const bool low = _initUpForce < JumpPower1st;
    currentJumpAnimation = low ? "LowJump" : "HighJump";
    AnimationJumpSpeed = initJumpTime > 0 ? (low ? kLowJumpSeconds : kHighJumpSeconds) / initJumpTime : 1;
    if (!AvatarAnimation) return;
    Animator& animator = *AvatarAnimation;
    if (animator.HasState(currentJumpAnimation, 0)) animator.Play(currentJumpAnimation, 0, 0.f);
    animator.SetFloat("RandomJump", Dice().Range(0.f, 1.f));
    animator.SetBool("Grounded", true);
    animator.Speed = AnimationJumpSpeed;
}

void PlayerControllerTrickJump::LandEffect() {
    // Unlike the base, a landing leaves the forces and the state alone: the trick games set the next bounce.
    if (const Ref<PlayerStats> stats = Stats()) ++stats->jumped;
    const Ref<MiniGame> game = Game();
    if (!EndPosition && !(game && game->GameState == MiniGame::eGameStates::EndState)) {
        Vec3 at = Avatar->Position();
        at.y = CourtHeight;
        Avatar->SetPosition(at);
        LastPosition = at;
    }
    PlayEffect(LandParticle, Avatar->Position());
    PlayLandSound();
    _animGrounded = true;
    WaitForIdle = false;
}

}  // namespace hoplark
