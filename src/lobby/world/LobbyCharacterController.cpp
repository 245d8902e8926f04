/*
 * Moves the lobby avatar in one of three ways, chosen at each physics step: by joystick while the
 * player has control, by the navigation agent to a spot, or straight towards a scripted target.
 * WalkTo and SetHackTarget take control away, RegainControl returns it, and _arrived tells whether
 * the current walk has ended. Steps under free control also run the giggle that a finger on the
 * avatar starts, and let "Submit" press the nearest talk button. Joystick and agent walks add to
 * the distance travelled, while scripted ones do not.
 */
#include "lobby/world/LobbyCharacterController.h"

#include "core/audio/SoundPoolManager.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"

namespace hoplark {
namespace {

constexpr float kArrivalDistance = 0.75f;     // on the ground plane, for a walk by the navigation mesh
constexpr float kHackArrival = 0.5f;          // straight-line, for a scripted walk
constexpr float kInstantLift = 0.1f;          // above a spot, so that the capsule starts clear of the floor
constexpr float kCoastCutOff = 0.1f;          // below this share of the speed a released stick stops at once
constexpr float kInteractReach = 4;           // a talk button farther than this is not pressed
constexpr float kGiggleRub = 0.05f;           // of the screen's width, a finger's move that keeps a giggle going
constexpr float kGiggleWalkingShare = 0.25f;  // walking faster than this share ends a giggle
constexpr float kGiggleFadeIn = 1.5f;

// Gives the point another height, so that a distance to a point at that height is measured on the
// ground plane only.
Vec3 OnGround(Vec3 point, float height) {
    return {point.x, height, point.z};
}

}  // namespace

void LobbyCharacterController::Describe(Schema<LobbyCharacterController>& type) {
    type.Base<DebugBehaviour>()
        .Field("Speed", &LobbyCharacterController::Speed)
        .Field("AngleLerpFactor", &LobbyCharacterController::AngleLerpFactor)
        .Field("VelocitySpeedupFactor", &LobbyCharacterController::VelocitySpeedupFactor)
        .Field("InteractableTargets", &LobbyCharacterController::InteractableTargets)
        .Field("AvatarAnimation", &LobbyCharacterController::AvatarAnimation)
        .Action("LoseControl", &LobbyCharacterController::LoseControl)
        .Action("RegainControl", &LobbyCharacterController::RegainControl)
        .Action("InteractNearest", &LobbyCharacterController::InteractNearest);
}

Vec3 LobbyCharacterController::ProjectOnXZNormalized(Vec3 v) {
    return Normalized(Vec3(v.x, 0, v.z));
}

void LobbyCharacterController::OnCreate() {
    agent_ = Owner().Get<NavigationAgent>();
    obstacle_ = Owner().Get<NavigationObstacle>();
    mover_ = Owner().Get<CapsuleMover>();
    if (!AvatarAnimation) AvatarAnimation = Owner().Find<Animator>(Include::Inactive);
    // Starts the count at the avatar's own place; otherwise the first step would add the way from
    // wherever _lastCheck stood.
    _lastCheck = Owner().Position();
}

void LobbyCharacterController::OnStart() {
    if ((camera_ = Camera::Main())) cameraNode_ = &camera_->Owner();
    joystick_ = Scenes::Find<CanvasJoystick>(Include::Inactive);
}

// A missing spot changes nothing and leaves the player in control. Otherwise control goes first,
// because LoseControl also switches the obstacle off, which must stay off while the agent walks;
// the instant case switches it back on at once.
void LobbyCharacterController::WalkTo(const Ref<Node>& spot, bool instant) {
    if (!spot) return;
    LoseControl();
    if (instant) {
        if (agent_) agent_->SetEnabled(false);
        Owner().SetPosition(spot->Position() + kUp * kInstantLift);
        Owner().SetRotation(spot->Rotation());
        if (obstacle_) obstacle_->SetEnabled(true);
        // Moves the mark along with the avatar, so that a jump of 10 units is not counted as 10
        // units walked.
        _lastCheck = spot->Position();
        _arrived = true;
        return;
    }
    if (agent_) {
        // The agent is enabled before it gets its destination, as RegainControl and an earlier
        // arrival leave it disabled.
        agent_->SetEnabled(true);
        agent_->SetDestination(spot->Position());
    }
    _destination = spot;
    _arrived = false;
}

// Speed and direction are cleared so that the avatar does not coast on with old values when
// control comes back.
void LobbyCharacterController::LoseControl() {
    _speedFactor = 0;
    _direction = Vec3(0);
    _controllable = false;
    if (obstacle_) obstacle_->SetEnabled(false);
}

void LobbyCharacterController::RegainControl() {
    // When the player already has control, the call only restarts the wait before "Submit" is
    // heard again.
    if (!_controllable) {
        _destination = {};
        if (agent_) agent_->SetEnabled(false);
        _controllable = true;
        if (obstacle_) obstacle_->SetEnabled(true);
        // Drops the way covered by a scripted walk, which does not count its own steps.
        _lastCheck = Owner().Position();
    }
    buttonTick = 0;
}

void LobbyCharacterController::SetHackTarget(const Ref<Node>& hack, bool first) {
    _hackTarget = hack;
    _arrived = false;
    _controllable = false;
    // WalkScripted doubles this value. With Speed 6 the first walk stores 1 and moves at 2 units a
    // second, and later walks store 3 and move at the full 6.
    _hackSpeed = first ? Speed / 6 : Speed * 0.5f;
    if (!AvatarAnimation) return;
    if (first)
        AvatarAnimation->SetBool("Intro", true);
    else
        AvatarAnimation->SetFloat("Forward", _hackSpeed);
    AvatarAnimation->Speed = 1;
}

void LobbyCharacterController::OnPhysicsStep() {
    const float dt = Time::Delta();
    // Control outranks a spot, and a spot outranks a scripted target, so the target is followed
    // only while neither of the others applies. With none of the three the avatar stands still.
    if (_controllable) {
        WalkFree(dt);
    } else if (_destination) {
        Navigate();
    } else if (_hackTarget) {
        WalkScripted(dt);
    }
}

// A zero vector has no direction to face, so the rotation is kept. AngleLerpFactor limits the turn
// per call and is not scaled by time, so the turning rate depends on the length of the physics
// step.
void LobbyCharacterController::TurnTowards(Vec3 direction) {
    if (Length(direction) == 0) return;
    Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(direction), AngleLerpFactor));
}

void LobbyCharacterController::WalkFree(float dt) {
    const Vec2 stick = joystick_ ? joystick_->Direction() : Vec2(0);
    // The share of the gap to the wanted speed closed in this step. With a factor of 5 and a step
    // of 0.02 it is 0.1, so a full stick takes _speedFactor from 0 to 0.1 and then to 0.19. The
    // clamp keeps a long step from overshooting.
    const float blend = Clamp01(VelocitySpeedupFactor * dt);
    if (stick != Vec2(0)) {
        // The stick is read relative to the camera's view, flattened so that a camera looking down
        // does not push the avatar into the floor. Without a camera the world's axes serve
        // instead.
        const Vec3 forward = cameraNode_ ? ProjectOnXZNormalized(cameraNode_->Forward()) : kForward;
        const Vec3 right = cameraNode_ ? ProjectOnXZNormalized(cameraNode_->Right()) : kRight;
        _direction = Normalized(forward * stick.y + right * stick.x);
        TurnTowards(_direction);
        _speedFactor = Lerp(_speedFactor, Length(stick), blend);
    } else if (_speedFactor > kCoastCutOff) {
        _speedFactor = Lerp(_speedFactor, 0.f, blend);
    } else {
        _speedFactor = 0;
    }
    if (AvatarAnimation) AvatarAnimation->SetFloat("Forward", Speed * _speedFactor);
    if (mover_ && !mover_->IsGrounded()) _direction += 2.f * Physics::kGravity;
    const Vec3 step = _direction * Speed * _speedFactor * dt;
    if (mover_) {
        mover_->Move(step);
    } else {
        Owner().Move(step);
    }
    // Comes after the move, so that this step is included.
    CountDistance();
    Giggle(dt);
    if (buttonTick <= kButtonDelay) {
        buttonTick += dt;
    } else if (Input::ButtonPressed("Submit")) {
        InteractNearest();
    }
}

void LobbyCharacterController::Navigate() {
    // Follows the agent's real velocity, so the legs slow down whenever the agent does.
    if (AvatarAnimation && agent_) AvatarAnimation->SetFloat("Forward", Length(agent_->Velocity()));
    // Once there, each step turns the avatar a little further until it faces the way the spot
    // does.
    if (_arrived) {
        TurnTowards(_destination->Forward());
        return;
    }
    const Vec3 spot = _destination->Position();
    // Height is left out because the avatar's origin may lie above the spot. At 1 above and 0.5
    // beside it, the flat distance of 0.5 counts as arrival, while the straight one of about 1.12
    // would not.
    if (Distance(OnGround(Owner().Position(), spot.y), spot) < kArrivalDistance) {
        _arrived = true;
        if (agent_) {
            agent_->Stop();
            agent_->SetEnabled(false);
        }
        // The obstacle returns only after the agent is off, the reverse of the order at the start
        // of the walk.
        if (obstacle_) obstacle_->SetEnabled(true);
    }
    CountDistance();
}

// Moves the node directly, without the mover or the agent. The step is horizontal but the arrival
// test includes height, so the goal must lie less than 0.5 above or below the avatar for the walk
// to end.
void LobbyCharacterController::WalkScripted(float dt) {
    const Vec3 goal = _hackTarget->Position();
    if (Distance(Owner().Position(), goal) > kHackArrival) {
        // Faces the goal about the vertical only, so that a goal a little lower does not tip the avatar over.
        const Vec3 flat = goal - Owner().Position();
        if (Length(Vec3(flat.x, 0, flat.z)) > 0) Owner().SetRotation(LookRotation(Vec3(flat.x, 0, flat.z)));
        Owner().Move(Owner().Forward() * (_hackSpeed * 2 * dt));
        return;
    }
    _arrived = true;
    // Clearing the target ends the walk but does not give control back; that takes a call to
    // RegainControl.
    _hackTarget = {};
    if (AvatarAnimation) {
        AvatarAnimation->SetBool("Intro", false);
        AvatarAnimation->SetFloat("Forward", 0);
    }
}

// Measures on the ground plane by keeping the first mark's height: 3 along x and 4 along z add 5,
// however far the avatar rose or fell.
void LobbyCharacterController::CountDistance() {
    const Vec3 here = Owner().Position();
    _distanceTravelled += Distance(_lastCheck, OnGround(here, _lastCheck.y));
    _lastCheck = OnGround(here, _lastCheck.y);
}

// Needs camera_ to be set, which Giggle checks before calling. The ray passes through everything
// on the "Avatar" layer, so another avatar in front does not hide this one.
bool LobbyCharacterController::TouchesMe(Vec2 screenPoint) const {
    const Ray ray = camera_->ScreenRay(screenPoint);
    for (const RayHit& hit : Physics::CastRayThrough(ray, Physics::kUnlimited, LayerMask::Of({"Avatar"}))) {
        if (hit.Other && hit.Other->Owner().IsUnder(Owner())) return true;
    }
    return false;
}

// A giggleFinger of -1 means that no finger is followed. A followed finger renews the time once it
// is more than 5% of the screen's width from where it was picked up, which is 50 pixels on a
// screen 1000 wide. Otherwise it is let go, and the next step tests the touches against the avatar
// afresh.
void LobbyCharacterController::Giggle(float dt) {
    const auto touches = Input::Touches();
    if (touches.empty()) {
        giggleFinger = -1;
    } else if (giggleFinger >= 0) {
        const auto finger = std::ranges::find(touches, giggleFinger, &Touch::FingerId);
        if (finger != touches.end() && Distance(finger->Position, gigglePos) > kGiggleRub * Screen::Width()) {
            giggleTick = kGiggleSeconds;
        } else {
            giggleFinger = -1;
        }
    } else if (camera_) {
        for (const Touch& touch : touches) {
            if (!TouchesMe(touch.Position)) continue;
            // Animation and sound start only when no giggle is running; a further touch just
            // renews the time. The return after a start also skips this step's countdown.
            const bool starts = !giggleHit;
            giggleHit = true;
            giggleFinger = touch.FingerId;
            giggleTick = kGiggleSeconds;
            gigglePos = touch.Position;
            if (starts) {
                if (AvatarAnimation) AvatarAnimation->SetBool("Giggle", true);
                if (const auto pool = SoundPoolManager::GetInstance()) {
                    pool->PlaySound2D("Giggle", 1, 1, true, kGiggleFadeIn);
                }
                return;
            }
        }
    }
    giggleTick -= dt;
    // While the avatar walks fast this calls StopGiggle at every step, so that method must do no
    // harm when there is no giggle.
    if ((giggleTick <= 0 && giggleHit) || _speedFactor > kGiggleWalkingShare) StopGiggle();
}

void LobbyCharacterController::StopGiggle() {
    // Reads and clears the flag in one go, so the sound is stopped once for each giggle.
    const bool wasGiggling = std::exchange(giggleHit, false);
    if (AvatarAnimation) AvatarAnimation->SetBool("Giggle", false);
    if (!wasGiggling) return;
    if (const auto pool = SoundPoolManager::GetInstance()) pool->StopSound("Giggle");
}

void LobbyCharacterController::InteractNearest() {
    DebugLog("Checking");
    // The buttons are searched for once, on the first use, hidden ones included, since they may be
    // showing by a later press. Buttons added to the targets afterwards are not found.
    if (!buttonsFound_ && InteractableTargets) {
        buttonsFound_ = true;
        _interactableButtons = InteractableTargets->FindAll<Button>(Include::Inactive);
    }
    Ref<Button> nearest;
    // Starting from the reach leaves out a button at exactly 4 or beyond, and of two at the same
    // distance the earlier one wins.
    float nearestDistance = kInteractReach;
    for (const Ref<Button>& button : _interactableButtons) {
        // A talk button is hidden with the bubble or padlock that holds it, so its own flag is not enough.
        if (!button || !button->Interactable || !button->Owner().IsActive()) continue;
        const float distance = Distance(button->Owner().Position(), Owner().Position());
        if (distance < nearestDistance) {
            nearest = button;
            nearestDistance = distance;
        }
    }
    if (nearest) nearest->Click();
}

void LobbyCharacterController::OnMoverHit(const MoverHit& hit) {
    if (!hit.Other) return;
    const Ref<RigidBody> body = hit.Other->Body();
    // Sets the velocity instead of adding to it, so repeated hits do not build up speed. With
    // Speed 6 and half speed the body moves off at 3 along a move direction of unit length.
    if (body && body->IsFree()) body->SetVelocity(hit.MoveDirection * _speedFactor * Speed);
}

}  // namespace hoplark
