// The two moves of the jump controller, a jump in place and a hop to a point, with their clips, turns and landings.
#include <cmath>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kLaunchScale = 13;         ///< a plain jump leaves the bed at Gravity / (Gravity / 13)
constexpr float kTurnaroundDegrees = 130;  ///< a change of input this sharp turns the avatar at once
constexpr float kShortHop = 0.1f;          ///< metres; a hop shorter than this is a bounce on the spot
constexpr float kSpotBounceRise = 1.4f;    ///< metres that a bounce on the spot rises
// At 90 degrees sin(2 * angle) would be zero and the hop's speed would have no finite value.
constexpr float kMaxLaunchDegrees = 88;
constexpr float kBedReach = 3;  ///< metres below the avatar's centre in which its bed is looked for

struct ClipFit {
    const char* state;
    float seconds;  ///< the clip's length when the machine cannot say
};

}  // namespace

// Compares with the height at the previous call, or with the one that a move stored at its start
// or landing.
bool PlayerController::CharacterFalling() {
    const bool falling = !Paused() && Avatar->Position().y < LastPosition.y;
    LastPosition = Avatar->Position();
    return falling;
}

Routine PlayerController::JumpUp(bool onlyDown) {
    hopping_ = false;
    // An up force weakens the pull used for the launch, not the gravity of the flight. With
    // Gravity 30 and an up force of 10, the pull is 20 and the launch speed 19.5, for a flight of
    // 1.3 seconds at JumpSpeed 1. The floor of 1 keeps a large up force from dividing by zero or
    // turning the launch downwards.
    const float pull = std::max(_initGravity + _initDownForce - _initUpForce, 1.f);
    initJumpPower = onlyDown ? 0 : Gravity / (pull / kLaunchScale);
    launchSpeed_ = initJumpPower;
    LastPosition = Avatar->Position();
    if (!onlyDown) {
        initJumpTime = 2 * initJumpPower / (_initGravity + _initDownForce) / JumpSpeed;
    }
    JumpAnimation(onlyDown);
    const Vec3 start = Avatar->Position();
    const float drop = start.y - CourtHeight;
    for (;;) {
        if (ActionCharge || ResetForEndJump) break;
        if (Paused()) {  // held where it is, speed and all
            co_await NextFrame();
            continue;
        }
        const float dt = Time::Delta() * JumpSpeed;
        const Vec3 cell = CellWorld(CellIndex);
        Vec3 at = Avatar->Position();
        at.y += initJumpPower * dt;
        // The down force is read anew in each step, so a press during the jump hastens the fall at
        // once.
        initJumpPower -= (_initGravity + _initDownForce) * dt;
        // The speed must point down, or the takeoff, which starts at bed height, could count as a
        // landing.
        const bool landed = at.y <= CourtHeight && initJumpPower < 0;
        if (landed) at.y = CourtHeight;
        if (onlyDown && drop > 0) {
            // A fall that starts off the cell's centre drifts there in step with the height lost:
            // from 4 above the bed, it is three quarters of the way across when 1 is left.
            const Vec2 flat = Lerp(Vec2(start.x, start.z), Vec2(cell.x, cell.z),
                                   std::clamp(1 - (at.y - CourtHeight) / drop, 0.f, 1.f));
            at.x = flat.x;
            at.z = flat.y;
        } else {
            at.x = cell.x;
            at.z = cell.z;
        }
        Avatar->SetPosition(at);
        if (landed || (onlyDown && drop <= 0)) break;
        co_await NextFrame();
    }
    // The end jump takes over from here and sets the forces and WaitForIdle itself, so no landing
    // is played.
    if (ResetForEndJump) co_return;
    if (GroundPoundActivated) {
        PowerAction();
    } else {
        LockControls = false;
    }
    // A charge stops the jump in mid-air, so there is no landing to show, but WaitForIdle is still
    // cleared.
    if (!ActionCharge) LandEffect();
    WaitForIdle = false;
}

// Flies DummyObject along the arc and copies its position to the avatar, so that the avatar can
// turn freely without bending the path. The arc is worked out beforehand from distance, angle and
// gravity.
Routine PlayerController::HoptoCell(Vec3 target, bool border) {
    hopping_ = true;
    PlayStrafeSound();
    if (!DummyObject) DummyObject = Node::Create("DummyObject", Owner());
    const Vec3 from = Avatar->Position();
    DummyObject->SetPosition(from);
    const float distance = Distance(from, target);
    const float raise = _initUpForce != 0 ? 1 + _initUpForce / (Gravity * RounchHeightDrag) : 1;
    const float angle = Radians(std::min(raise * _initJump, kMaxLaunchDegrees));
    const float g = _initGravity + RounchDrag;
    const bool onTheSpot = distance <= kShortHop;
    float vx = 0, vy = std::sqrt(2 * g * kSpotBounceRise), seconds = 2 * vy / g;
    if (!onTheSpot) {
        // The launch speed whose range is exactly the distance. For 3 metres at 45 degrees with g
        // at 20, the speed is about 7.75, vx and vy are about 5.48, and the flight lasts about
        // 0.55 seconds.
        const float speed = std::sqrt(distance * g / std::sin(2 * angle));
        vx = speed * std::cos(angle);
        vy = speed * std::sin(angle);
        seconds = distance / vx;
    }
    launchSpeed_ = vy;
    // Uses the raw stick directions, not the snapped steps: right after left is 180 degrees and
    // counts, a quarter turn does not.
    const bool reversing = lastDir != Vec2(0) && !isHit && Angle(newDir, lastDir) >= kTurnaroundDegrees;
    // Levelled to the avatar's own height, so that it turns towards the target without tilting.
    const Vec3 flat{target.x, from.y, target.z};
    // A knocked avatar keeps the heading that the hit gave it, even one it already faces.
    if (!onTheSpot && !isHit && Distance(flat, from) > kShortHop) {
        const Quat facing = LookRotation(flat - from);
        if (reversing) {
            Avatar->SetRotation(LockRotation ? LockedRotation : facing);
        } else if (!IERotation) {
            // Set before the start, since SmoothRotateAvatar turns only while this holds, and
            // clears it when done.
            IERotation = true;
            turn_ = Start(SmoothRotateAvatar(facing));
        }
    }
    if (onTheSpot) {
        DummyObject->SetRotation(Quat(1, 0, 0, 0));
    } else {
        // Aims the dummy's forward axis at the target even when that is higher or lower. The arc
        // is flown along these tilted axes, so it still ends at the target.
        DummyObject->SetRotation(LookRotation(target - from));
    }

    // Equal to the arc's flight time, scaled by JumpSpeed, so the clip ends with the landing.
    const float eventTime = 2 * vy / g / JumpSpeed;
    if (isHit) {
        SetAnimation(eAnimationState::IsHit, eventTime, true);
    } else if (border) {
        SetAnimation(borderWalk ? eAnimationState::Rounce : eAnimationState::ToWall, eventTime, true);
        // Remembered for the next hop, which plays FromWall once and clears it; a hit in between
        // leaves it set.
        RicochetBorder = true;
    } else if (RicochetBorder) {
        SetAnimation(eAnimationState::FromWall, eventTime, true);
        RicochetBorder = false;
    } else {
        SetAnimation(reversing ? eAnimationState::RounceBack : eAnimationState::Rounce, eventTime, true);
    }

    bool done = false, direct = false;
    float elapsed = 0;
    // A press shows up as a change from this value; direct then keeps the dive going whatever the
    // force does later.
    const float downForce = _initDownForce;
    const bool lockedAtStart = LockControls;  // only a lock that comes during the hop cuts it
    LastPosition = from;
    for (;;) {
        if (done || ActionCharge || (LockControls && !lockedAtStart) || ResetForEndJump) break;
        if (Paused()) {
            co_await NextFrame();
            continue;
        }
        const float dt = Time::Delta() * JumpSpeed;
        if (_initDownForce != downForce || direct) {
            // A press during the hop leaves the arc and dives straight for the bed.
            direct = true;
            DummyObject->SetPosition(MoveTowards(DummyObject->Position(), target, _initDownForce * dt));
            done = Distance(DummyObject->Position(), target) <= 0.01f;
        } else {
            DummyObject->MoveAlongOwnAxes({0, (vy - g * elapsed) * dt, vx * dt});
            elapsed += dt;
            // The arc ends by time, not by position. The avatar is then put exactly on the target,
            // which removes the error of the frame steps.
            done = elapsed >= seconds;
        }
        Avatar->SetPosition(done ? target : DummyObject->Position());
        if (!done) co_await NextFrame();
    }
    hopping_ = false;
    // A hop cut short skips the landing and leaves WaitForIdle set. DoEndJump therefore also
    // accepts a move that is no longer running.
    if (!done) {
        // CheckDirection had already moved CellPos to the cell that this hop did not reach.
        if (ResetForEndJump && OldCellPos != Vec2(0)) CellPos = OldCellPos;
        co_return;
    }
    if (border) {
        if (Court && Court->useBorderPositions) {
            WaitForIdle = false;
        } else {
            CheckRicochet(oneCellBounce ? 1 : 2);
        }
    } else {
        WaitForIdle = false;
        // The hop back from the wall must change these before LandEffect, which then restores the
        // normal angle and gravity and, without a press, lowers the force to JumpPower1st for the
        // next jump.
        if (State == eStates::BorderBounce) {
            State = eStates::Jump;
            _initUpForce = JumpPower2th;
        }
    }
    LandEffect();
}

void PlayerController::JumpAnimation(bool onlyDown) {
    // A plain fall starts no clip and leaves the current one playing.
    if (!onlyDown) SetAnimation(eAnimationState::Jump, initJumpTime, true);
}

void PlayerController::SetAnimation(eAnimationState state, float eventTime, bool grounded) {
    if (!AvatarAnimation) return;
    Animator& animator = *AvatarAnimation;
    animator.SetFloat("RandomFloat", state == eAnimationState::FromWall ? static_cast<float>(Dice().Range(0, 4))
                                                                        : Dice().Range(0.f, 1.f));
    if (grounded) {
        animator.SetBool("Grounded", true);
        animator.SetBool("ChargeDown", false);
    }
    // The machine enters the hit by its trigger, so the speed is not fitted to the flight.
    if (state == eAnimationState::IsHit) {
        animator.SetTrigger("Hit");
        return;
    }
    // Indexed by the value of eAnimationState, so the rows must keep the order of that enum.
    static constexpr ClipFit kFits[] = {{"LowJump", 19.f / 24}, {"Rounce", 11.f / 24},   {"RounceBack", 11.f / 24},
                                        {"ToWall", 8.f / 24},   {"FromWall", 11.f / 24}, {"Hit", 25.f / 24},
                                        {"Action", 1}};
    ClipFit fit = kFits[static_cast<int>(state)];
    if (state == eAnimationState::Jump && _initUpForce >= JumpPower1st) fit = {"HighJump", 31.f / 24};
    // The fall of a charged pound keeps its dive, where the machine has one.
    if (state == eAnimationState::Jump && GroundPoundActivated && animator.HasState("Dive", 0)) {
        animator.Play("Dive", 0, 0.f);
        animator.Speed = 1;
        return;
    }
    if (!animator.HasState(fit.state, 0)) return;
    animator.Play(fit.state, 0, 0.f);
    // Read after Play, because the fit needs the length of the new clip. A clip of 0.5 seconds
    // over a flight of 0.8 plays at 0.625.
    const float length = animator.CurrentState().Length > 0 ? animator.CurrentState().Length : fit.seconds;
    animator.Speed = state == eAnimationState::Action || eventTime <= 0 ? 1 : length / eventTime;
}

void PlayerController::CheckAnimation() {
    // GetDirection relies on this to tell the descent from the rise.
    _aniFalling = Avatar->Position().y < _lastAnimHeight;
    _lastAnimHeight = Avatar->Position().y;
    if (!AvatarAnimation) return;
    Animator& animator = *AvatarAnimation;
    // SetAnimation raises Grounded at takeoff; it is lowered here once the avatar is in play.
    if (State != eStates::Idle && animator.GetBool("Grounded")) animator.SetBool("Grounded", false);
    animator.SetFloat("Height", AvatarCenter().y - 1 - CourtHeight);
    if (ActionButtonPressed && !ActionCharge && !_animGrounded) animator.SetBool("ChargeDown", true);
    if (ActionCharge != _animChargeBool) animator.SetBool("Charge", ActionCharge);
    _animChargeBool = ActionCharge;
}

// Effects come before the resets: particles, sound and bed still need the press, the launch speed
// and the gravity of the flight that just ended.
void PlayerController::LandEffect() {
    if (const Ref<PlayerStats> stats = Stats()) ++stats->jumped;
    const bool onBorder = State == eStates::Border || State == eStates::BorderBounce || State == eStates::BorderWalk;
    // At the wall the avatar stays at the height it reached instead of dropping to the bed.
    if (!onBorder) {
        Vec3 at = Avatar->Position();
        at.y = CourtHeight;
        Avatar->SetPosition(at);
        LastPosition = at;
    }
    if (!botControl && ActionButtonFiller) ActionButtonFiller->FillAmount = 0;
    PlayEffect(ActionButtonPressed ? PreImpact : LandParticle, Avatar->Position());
    PlayLandSound();
    // A plain launch at 13 gives an energy of 2, or 3 with a press.
    if (State != eStates::BorderWalk) ReactBed(1 + launchSpeed_ / kLaunchScale + (ActionButtonPressed ? 1 : 0));
    if (State == eStates::Jump || State == eStates::Hop) {
        _initJump = JumpAngle;
        _initGravity = Gravity;
    } else if (State == eStates::Border) {
        // From here the next hop is the one back from the wall, with its own angle and gravity.
        State = eStates::BorderBounce;
        _initJump = BorderAngle;
        _initGravity = BorderGravity;
    }
    _initDownForce = 0;
    if (ActionButtonPressed) {
        ActionButtonPressed = false;
    } else {
        // Without a press a strong bounce fades over landings: JumpPower2th, then JumpPower1st,
        // then none. With a press the force is kept for the next jump.
        _initUpForce = _initUpForce >= JumpPower2th ? JumpPower1st : 0;
    }
    if (GroundPoundActivated) {
        LockControls = false;
        _initUpForce = JumpPower1st;
    }
    _animGrounded = true;
}

void PlayerController::ReactBed(float energy) {
    const Ray down{AvatarCenter(), -kUp};
    // Looks past colliders that have no ReactionTrampoline, and stops at the first bed so that one
    // landing shakes one bed.
    for (const RayHit& hit : Physics::CastRayThrough(down, kBedReach)) {
        if (const Ref<ReactionTrampoline> bed = hit.Other->Owner().Get<ReactionTrampoline>()) {
            bed->SpawnJumpParticles(Avatar->Position(), energy);
            return;
        }
    }
}

void PlayerController::PlayEffect(const Ref<Node>& effect, Vec3 at) {
    if (!effect) return;
    // The same node serves again, so it is moved before it is switched on and played.
    effect->SetPosition(at);
    effect->SetActive(true);
    for (const Ref<ParticleEffect>& particles : effect->FindAll<ParticleEffect>(Include::Inactive)) particles->Play();
}

void PlayerController::PlayLandSound() {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (!pool) return;
    // More gravity lowers the pitch. With DownForce 100 and both gravities 20, the share is 0.75,
    // so a range of 0.8 to 1.2 gives 1.1 before the random part. The divisor is at least 1, and
    // the result is held at the range's lower end but not at its upper.
    const float share = (DownForce - _initGravity - Gravity) / std::max(DownForce - Gravity, 1.f);
    const float pitch =
        PitchRange.x + share * (PitchRange.y - PitchRange.x) + Dice().Range(randomPitch.x, randomPitch.y);
    pool->PlaySoundAtPosition("Trampoline", Avatar->Position(), SoundPoolManager::kFromLibrary,
                              std::max(pitch, PitchRange.x));
}

void PlayerController::PlayStrafeSound() {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (!pool) return;
    const float share = (DownForce - _initGravity - Gravity) / std::max(DownForce - Gravity, 1.f);
    const float pitch = Strafe_PitchRange.x + share * (Strafe_PitchRange.y - Strafe_PitchRange.x) +
                        Dice().Range(Strafe_randomPitch.x, Strafe_randomPitch.y);
    pool->PlaySoundAtPosition("Strafe", Avatar->Position(), SoundPoolManager::kFromLibrary,
                              std::max(pitch, Strafe_PitchRange.x));
}

Routine PlayerController::SmoothRotateAvatar(Quat target) {
    if (State == eStates::BorderBounce) {
        Avatar->SetRotation(target);
        // Must be cleared on this way out too, or HoptoCell would take the turn as still running
        // and start no other.
        IERotation = false;
        co_return;
    }
    if (LockRotation) target = LockedRotation;
    const float targetYaw = ToEuler(target).y;
    // Clearing IERotation from outside stops the turn where it is; a pause merely holds it.
    while (IERotation) {
        const float yaw = ToEuler(Avatar->Rotation()).y;
        // DeltaAngle measures across the wrap, so 350 and 10 degrees are 20 apart.
        if (std::abs(DeltaAngle(yaw, targetYaw)) < 0.01f) break;
        if (!Paused()) {
            const float turned = MoveTowardsAngle(yaw, targetYaw, RotationSpeed * Time::Delta() * JumpSpeed);
            Avatar->SetEuler({0, turned, 0});
            if (std::abs(DeltaAngle(turned, targetYaw)) < 0.01f) break;
        }
        co_await NextFrame();
    }
    IERotation = false;
}

}  // namespace hoplark
