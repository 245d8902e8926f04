/*
 * Plays a spectator's cheers on top of the base character's walking. DoCheer only leaves a
 * request; the next AnimationObserver that finds no cheer running turns it into the Cheering
 * routine and sets `isBusy`. While that flag is up AnimationObserver returns early and leaves the
 * speed at 0, so the character stands until the routine clears it. OnEnable resets the flag when
 * the routine was cut off before doing so.
 */
#include "minigame/crowd/CheerCharacter.h"

#include "core/motion/Followers.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Idle variants a spectator shifts between.
constexpr int kIdleVariants = 3;
/// Moved less than this since the last frame (units), a spectator stands.
constexpr float kStill = 0.03f;

}  // namespace

void CheerCharacter::Describe(Schema<CheerCharacter>& type) {
    type.Base<BaseCharacter>()
        .Field("CheeringLevels", &CheerCharacter::CheeringLevels)
        .Field("SubCheerLevels", &CheerCharacter::SubCheerLevels)
        .Field("CheerAnimationTime", &CheerCharacter::CheerAnimationTime)
        .Field("WaitRange", &CheerCharacter::WaitRange)
        .Field("CheerIntensity", &CheerCharacter::CheerIntensity)
        .Action("DoCheer", &CheerCharacter::DoCheer);
}

void CheerCharacter::OnStart() {
    if (Animation) Animation->SetFloat("RandomIdle", static_cast<float>(Dice().Range(0, kIdleVariants)));
    for (const Ref<Node>& child : Owner().Subtree(Include::Inactive)) {
        // A look-at on the spectator's own node is not taken for its head; the first one below it
        // is.
        if (child.Is(&Owner())) continue;
        if (const Ref<hoplark::LookAt> look = child->Get<hoplark::LookAt>()) {
            headLook_ = look;
            break;
        }
    }
}

void CheerCharacter::OnEnable() {
    // A cheer ends with its object: one that was cut off so leaves the spectator free again, hands down.
    if (!isBusy || cheering_.IsRunning()) return;
    isBusy = false;
    if (Animation) Animation->SetBool("isCheering", false);
}

void CheerCharacter::DoCheer(float ScoreProcentage) {
    // 60 percent of 4 levels is 2.4, so intensity 2. 10 percent gives 0.4, so intensity 0, and
    // still asks for a cheer.
    CheerIntensity = RoundToInt(ScoreProcentage / 100 * static_cast<float>(CheeringLevels));
    if (ScoreProcentage > 0) isDirectedToCheer = true;
}

void CheerCharacter::LookAt(const Ref<Node>& target) {
    if (headLook_) headLook_->Target = target;
}

void CheerCharacter::AnimationObserver() {
    if (isDirectedToCheer) {
        if (isBusy) return;  // the request waits for the running cheer
        if (Animation) {
            Animation->SetFloat("RandomIdle", static_cast<float>(Dice().Range(0, kIdleVariants)));
            Animation->SetFloat("Speed", 0);
        }
        internalSpeed = 0;
        isDirectedToCheer = false;
        isBusy = true;
        cheering_ = Start(Cheering());
        return;
    }
    if (isBusy) return;
    if (!isForcedStoped && !StayAtPlace) CalculateSpeed();
    const Vec3 here = Owner().Position();
    float speed = 0;
    // Needs both a real move and a speed other than 0, so the walk does not play on the spot.
    if (Distance(here, prevLocation) > kStill && !StayAtPlace && CharacterInfo.MaxSpeed > 0 && internalSpeed != 0) {
        // Stepping sideways: to the left plays the walk backwards.
        const float share = internalSpeed / CharacterInfo.MaxSpeed;
        speed = (-Owner().Right()).x >= 0 ? -share : share;
    }
    if (Animation) Animation->SetFloat("Speed", speed);
    prevLocation = here;
}

Routine CheerCharacter::Cheering() {
    co_await Seconds(Dice().Range(WaitRange.x, WaitRange.y));
    if (Animation) {
        Animation->SetBool("isCheering", true);
        Animation->SetInteger("RandomID", Dice().Range(0, SubCheerLevels));
        // Read after the wait, so a DoCheer that came in meanwhile already sets this cheer's
        // intensity.
        Animation->SetInteger("CheerID", CheerIntensity);
    }
    // The flag is lowered again one frame later, while `isBusy` holds for CheerAnimationTime more,
    // so a new request cannot cut in.
    co_await NextFrame();
    if (Animation) Animation->SetBool("isCheering", false);
    co_await Seconds(CheerAnimationTime);
    isBusy = false;
}

}  // namespace hoplark
