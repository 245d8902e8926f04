// The action button of the jump controller: a higher next jump, a fast descent, and the charged ground pound.
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kFeetOverBed = 0.06f;
constexpr float kChargeFadeSeconds = 0.2f;

}  // namespace

// Each call climbs one step at most: with the defaults 0 becomes 6, then 6 becomes 11, and a force
// already at or above 11 is left alone.
void PlayerController::RaiseUpForce() {
    if (_initUpForce < JumpPower1st) {
        _initUpForce = JumpPower1st;
    } else if (_initUpForce < JumpPower2th) {
        _initUpForce = JumpPower2th;
    }
}

// Handles one press. ActionButtonPressed is set at the end and blocks further presses until it is
// cleared, even when the height or state gave this press no effect. A running charge blocks
// presses as well.
void PlayerController::ActionButtonPush() {
    if (!UseJumpAction || !Playing() || Paused() || ActionButtonPressed || ActionCharge) return;
    if (ActionButton && !ActionButton->IsActive()) return;
    // A wall bounce or pad walk leaves its own gravity and angle behind, so both go back to the
    // ordinary jump's values before the press is judged.
    _initGravity = Gravity;
    _initJump = JumpAngle;
    const float height = AvatarCenter().y - CellHeight() + kFeetOverBed - 1;
    if (UseInstantAction) {
        // If a pound follows, the charge routine sets this down force back to 0 and builds it up
        // again.
        _initDownForce = DownForce;
        if (height >= HighChargeZone) DoGroundPound(false);
    } else {
        switch (State) {
            case eStates::Jump:
                // With the defaults and no up force yet, a press at 1.5 m jumps straight to force
                // 11, while one at 3 m only climbs to 6. A press at 5 m or more pounds if the
                // force is already 11, and otherwise climbs a step.
                if (height <= LowPowerJumpError) {
                    _initUpForce = JumpPower2th;
                    _initDownForce = DownForce;
                } else if (height >= HighChargeZone && _initUpForce == JumpPower2th) {
                    DoGroundPound(false);
                } else {
                    RaiseUpForce();
                    _initDownForce = DownForce;
                }
                break;
            case eStates::Hop:
                // Here the rule is turned round: a press low in the hop gains nothing, so at 3 m
                // with the default 3.5 m limit the force stays as it was.
                if (height >= HopErrorHeight) {
                    RaiseUpForce();
                    _initDownForce = RounchDownForce;
                }
                break;
            case eStates::BorderBounce:
                // A bounce needs only the first power step to pound. The state becomes Jump
                // because the avatar now drops straight instead of finishing the bounce.
                if (height >= BorderHighChargeZone && _initUpForce >= JumpPower1st) {
                    State = eStates::Jump;
                    DoGroundPound(true);
                }
                break;
            default: break;
        }
    }
    // A charge already running returned at the top, so ActionCharge is true here only if this
    // press started the pound.
    if (ActionCharge && AvatarAnimation) AvatarAnimation->Speed = 1;
    if (const Ref<PlayerStats> stats = Stats()) ++stats->actions;
    ActionButtonPressed = true;
}

// Stores the height on each call, then updates the streak and the button's light only while the
// button's animator is active. With forceFade the light keeps its last value.
void PlayerController::CalculateHeight(bool forceFade) {
    DistanceBetweenFloor = AvatarCenter().y - CellHeight() + kFeetOverBed;
    if (!ActionButtonAnimation || !ActionButtonAnimation->Owner().IsActive()) return;
    // A jump in place streaks nothing; a hop or a wall bounce does once it is well clear of the bed.
    if (TrailControl) TrailControl->Emitting = DistanceBetweenFloor >= TrailContactStopHeight && State != eStates::Jump;
    if (forceFade) return;
    // The button lights only where a press starts the pound: a press measures the feet, one unit below this height.
    const float pressHeight = DistanceBetweenFloor - 1;
    // With the defaults, a jump at 5 m lights the button at force 11 but not at 6, while a wall
    // bounce at the same height lights it from 6.
    const bool high =
        (pressHeight >= HighChargeZone && State == eStates::Jump && _initUpForce >= JumpPower2th) ||
        (pressHeight >= BorderHighChargeZone && State == eStates::BorderBounce && _initUpForce >= JumpPower1st);
    ActionButtonAnimation->SetBool("HeightReached", high);
}

void PlayerController::DoGroundPound(bool directFall) {
    // A hop cut short by a charge has nothing to land it, so it falls straight onto the cell it was bound for.
    if (hopping_ && move_.IsRunning()) {
        directFall = true;
        State = eStates::Jump;
    }
    // Must be set before the routine starts, because the charge loop runs only while it is true.
    // It also keeps OnFrame from starting another move.
    ActionCharge = true;
    // The jump after a pound starts from the first power step, not from the top one that earned
    // the pound.
    _initUpForce = JumpPower1st;
    if (ActionButtonAnimation) {
        ActionButtonAnimation->SetBool("HeightReached", false);
        ActionButtonAnimation->SetTrigger("Correct");
    }
    charge_ = Start(ChargeGroundPound(directFall));
}

// Raises the down force frame by frame while the button is held, with ActionPower as its share of
// DownForce. With DownForce 160, ChargeSpeed 320 and frames of 0.125 s, the power reads 0, 0.25,
// 0.5 and 0.75, and the fifth pass sets it to 1.
Routine PlayerController::ChargeGroundPound(bool directlyFall) {
    _initDownForce = 0;
    ActionPower = 0;
    if (ChargeParticle) PlayEffect(ChargeParticle, AvatarCenter());
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (pool) pool->PlaySoundAtPosition("JumpCharge", Avatar->Position());
    while (ActionButtonHold && ActionPower < 1 && !ResetForEndJump && ActionCharge) {
        // Paused frames add no charge, but the loop condition is still tested, so letting go
        // during a pause ends the charge.
        if (Paused()) {
            co_await NextFrame();
            continue;
        }
        if (_initDownForce < DownForce) {
            ActionPower = _initDownForce / DownForce;
            _initDownForce += ChargeSpeed * Time::Delta();
        } else {
            // Set to exactly 1 rather than to the ratio, which could overshoot; the loop and the
            // full-charge test below both compare with 1.
            ActionPower = 1;
        }
        if (ActionButtonFiller) ActionButtonFiller->FillAmount = ActionPower;
        if (ChargeParticle) ChargeParticle->SetLocalScale(Vec3(0.6f + ActionPower));
        co_await NextFrame();
    }
    // Read before ActionCharge is cleared below; afterwards an ordinary release would look like a
    // cancel.
    const bool cancelled = ResetForEndJump || !ActionCharge;  // the end jump took over
    // A full charge lets its sound play out; only one cut short is faded.
    if (ActionPower < 1 && pool) pool->StopSound("JumpCharge", kChargeFadeSeconds);
    if (ChargeParticle) {
        for (const Ref<ParticleEffect>& particles : ChargeParticle->FindAll<ParticleEffect>(Include::Inactive))
            particles->Stop();
    }
    if (cancelled) co_return;
    ActionCharge = false;
    LockControls = true;
    // Only a full charge arms the pound. An early release keeps the down force built so far, so
    // the avatar still comes down faster.
    GroundPoundActivated = ActionPower >= 1;
    if (directlyFall) {
        // Keeps OnFrame from starting another move while the drop is under way.
        WaitForIdle = true;
        StartMove(JumpUp(true));
    }
}

void PlayerController::PowerAction() {
    Vec3 at = Avatar->Position();
    // The avatar is set to bed height first, so the effect and the sound start on the bed even if
    // the last frame ended above or below it.
    at.y = CourtHeight;
    Avatar->SetPosition(at);
    // Cleared so that one charge gives one pound.
    GroundPoundActivated = false;
    PlayEffect(GroundPound, at);
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance())
        pool->PlaySoundAtPosition("GroundPound", at);
    constexpr float kPoundEnergy = 6;
    ReactBed(kPoundEnergy);
    if (AvatarAnimation) AvatarAnimation->SetTrigger("Pound");
    if (const Ref<MiniGame> game = Game()) game->GroundPoundPush(ActionPower);
}

}  // namespace hoplark
