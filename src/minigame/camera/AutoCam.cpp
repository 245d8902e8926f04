/*
 * Moves a camera rig after a target and, on request, brings the rig's camera back to its home pose
 * in a timed move. OnFrame or OnPhysicsStep, whichever updateType selects, calls FollowTarget,
 * which either runs one step of the move or one step of following. Following moves the rig node,
 * while the timed move changes the camera's local pose beneath it.
 * StrobeInterpolateCameraLocations starts the move and InterpolateCameraPositions finishes it. The
 * home pose is taken in OnCreate, so the camera must stand in it by then.
 */
#include "minigame/camera/AutoCam.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Smoothing times of the turn amount while the target spins, seconds: it gives way fast and comes back slowly.
constexpr float kTurnFallTime = 0.1f;
constexpr float kTurnRiseTime = 1;
/// A spin at this share of the limit turns the rig fully again.
constexpr float kFullTurnShare = 0.75f;
/// The shortest transition, seconds.
constexpr float kShortestTransition = 0.0001f;

/// The spherical blend of two directions, keeping a length between theirs.
Vec3 SlerpDirection(Vec3 from, Vec3 to, float weight) {
    const float lengthFrom = Length(from), lengthTo = Length(to);
    // A vector without length has no direction to turn from or to, and dividing by its length
    // would fail, so a plain blend is used.
    if (lengthFrom <= 0 || lengthTo <= 0) return Lerp(from, to, weight);
    const Quat turn = FromToRotation(from / lengthFrom, to / lengthTo);
    const Quat part = Slerp(Quat(1, 0, 0, 0), turn, weight);
    // Direction and length are blended apart: halfway between lengths 1 and 2 the result has
    // length 1.5 and half the turn.
    return part * (from / lengthFrom) * Lerp(lengthFrom, lengthTo, Clamp01(weight));
}

}  // namespace

void AutoCam::Describe(Schema<AutoCam>& type) {
    type.Field("target", &AutoCam::target)
        .Field("updateType", &AutoCam::updateType)
        .Field("Cam", &AutoCam::Cam)
        .Field("WallProtection", &AutoCam::WallProtection)
        .Field("moveSpeed", &AutoCam::moveSpeed)
        .Field("turnSpeed", &AutoCam::turnSpeed)
        .Field("rollSpeed", &AutoCam::rollSpeed)
        .Field("followVelocity", &AutoCam::followVelocity)
        .Field("followTilt", &AutoCam::followTilt)
        .Field("spinTurnLimit", &AutoCam::spinTurnLimit)
        .Field("targetVelocityLowerLimit", &AutoCam::targetVelocityLowerLimit)
        .Field("smoothTurnTime", &AutoCam::smoothTurnTime)
        .Action(
            "StrobeInterpolateCameraLocations",
            +[](AutoCam& rig, float seconds) { rig.StrobeInterpolateCameraLocations(seconds); });
}

// If no camera is found, the home pose keeps its defaults and later steps skip the camera.
void AutoCam::OnCreate() {
    if (!Cam) {
        if (const Ref<Camera> camera = Owner().Find<Camera>(Include::Inactive)) Cam = Ref<Node>(&camera->Owner());
    }
    if (Cam) {
        homePosition_ = Cam->LocalPosition();
        homeRotation_ = Cam->LocalRotation();
    }
}

bool AutoCam::IsProtectCameraFromWallEnabled() const {
    return WallProtection && WallProtection->IsEnabled();
}

void AutoCam::SetProtectCameraFromWallEnabled(bool enabled) {
    if (WallProtection) WallProtection->SetEnabled(enabled);
}

void AutoCam::OnFrame() {
    if (updateType == eUpdateType::Frame) FollowTarget(Time::Delta());
}

void AutoCam::OnPhysicsStep() {
    if (updateType == eUpdateType::PhysicsStep) FollowTarget(Time::Delta());
}

void AutoCam::FollowTarget(float deltaTime) {
    // Tested before the target and the time step, so the move home goes on even without a target.
    if (transitionRunning_) return InterpolateCameraPositions();
    if (deltaTime <= 0 || !target) return;
    Node& rig = Owner();
    Vec3 forward = target->Forward();
    Vec3 up = target->Up();

    if (followVelocity) {
        // The way of travel counts only above the speed limit; a slower target, or one without a
        // body, gives its own facing.
        if (const Ref<RigidBody> body = target->Get<RigidBody>();
            body && Length(body->Velocity()) > targetVelocityLowerLimit)
            forward = Normalized(body->Velocity());
        up = kUp;
        currentTurnAmount = SmoothDamp(currentTurnAmount, 1, turnSpeedVelocityChange, smoothTurnTime, deltaTime);
    } else {
        const float heading = Degrees(std::atan2(forward.x, forward.z));
        if (spinTurnLimit > 0) {
            // DeltaAngle takes the short way round, so a heading going from 359 to 1 degree counts
            // as 2 and not 358.
            const float spin = std::abs(DeltaAngle(lastFlatAngle, heading)) / deltaTime;
            // With a limit of 90 full turning returns at 67.5. A change of 3 degrees in 0.04
            // seconds is a spin of 75, which gives (90 - 75) / 22.5, about 0.67.
            const float desired = Clamp01(InverseLerp(spinTurnLimit, spinTurnLimit * kFullTurnShare, spin));
            const float smoothing = currentTurnAmount > desired ? kTurnFallTime : kTurnRiseTime;
            currentTurnAmount = SmoothDamp(currentTurnAmount, desired, turnSpeedVelocityChange, smoothing, deltaTime);
        } else {
            currentTurnAmount = 1;
        }
        // Kept up to date even while the limit is 0, so a limit set later compares with a recent
        // heading.
        lastFlatAngle = heading;
    }

    // The cap at 1 keeps a long step from overshooting: at moveSpeed 3, half a second would give
    // 1.5.
    rig.SetPosition(Lerp(rig.Position(), target->Position(), std::min(1.f, moveSpeed * deltaTime)));
    if (!followTilt) {
        forward.y = 0;
        // A target looking straight up or down has nothing left once flattened, so the rig keeps
        // its own facing.
        if (Length(forward) < 1e-6f) forward = rig.Forward();
    }
    // Uses the roll reached in the previous step; the roll worked out on the next line counts from
    // the following one.
    const Quat wanted = LookRotation(forward, rollUp);
    rollUp = rollSpeed > 0 ? SlerpDirection(rollUp, up, rollSpeed * deltaTime) : kUp;
    rig.SetRotation(Lerp(rig.Rotation(), wanted, std::min(1.f, turnSpeed * currentTurnAmount * deltaTime)));
}

void AutoCam::StrobeInterpolateCameraLocations(float duration, std::vector<Ref<Node>> objects) {
    if (Cam) {
        startPos = Cam->LocalPosition();
        startRot = Cam->LocalRotation();
    }
    // The protection also places the camera, so it is off until the move has ended.
    SetProtectCameraFromWallEnabled(false);
    transitionToAvatarModeDuration = duration;
    startTime = Time::Now();
    sceneObjectsToEnableWhenDone = std::move(objects);
    transitionRunning_ = true;
    // The move advances through the frame and physics callbacks, so the rig has to be enabled.
    SetEnabled(true);
}

void AutoCam::InterpolateCameraPositions() {
    // The lower bound on the duration avoids a division by zero when a move of 0 seconds is asked
    // for.
    const float share =
        Clamp01((Time::Now() - startTime) / std::max(kShortestTransition, transitionToAvatarModeDuration));
    // The move starts and ends gently: 0.5 seconds into a 2 second move the share is 0.25 and the
    // eased value about 0.16.
    const float eased = SmoothStep(0, 1, share);
    if (Cam) {
        Cam->SetLocalPosition(startPos + (homePosition_ - startPos) * eased);
        Cam->SetLocalRotation(Slerp(startRot, homeRotation_, eased));
    }
    if (eased < 1) return;
    transitionRunning_ = false;
    // The exact home pose is set before the protection comes back, which removes any rounding left
    // by the blend.
    ResetCamera();
    SetProtectCameraFromWallEnabled(true);
    for (const Ref<Node>& object : sceneObjectsToEnableWhenDone)
        if (object) object->SetActive(true);
}

void AutoCam::ResetCamera() {
    if (!Cam) return;
    Cam->SetLocalPosition(homePosition_);
    Cam->SetLocalRotation(homeRotation_);
}

}  // namespace hoplark
