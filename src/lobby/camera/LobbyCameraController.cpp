/*
 * Follows a target with a camera that blends between a low and a high set of settings according to
 * how the target's speed changes. Each physics step first updates the speed state and pivot
 * height, which yield a factor from 0 (low) to 1 (high). The height also decides which collection
 * is searched for a point of interest. A point in range then takes over the camera; otherwise this
 * node trails the target and the camera settles behind and looks at it. Both paths ease from the
 * present pose, so a change of mode needs no separate transition.
 */
#include "lobby/camera/LobbyCameraController.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "lobby/camera/interest/PointOfInterest.h"
#include "lobby/camera/interest/PointOfInterestCollection.h"

namespace hoplark {
namespace {

// Lower bound for a divisor, so that a transition with a duration of 0 still divides by something.
constexpr float kShortestTransition = 0.1f;  ///< seconds
constexpr float kLeastHeightSpan = 0.01f;    ///< metres between the two pivot heights
constexpr float kTurnedAround = 180;         ///< degrees

}  // namespace

void LobbyCameraController::Timing::Describe(Schema<Timing>& type) {
    type.Field("Delay", &Timing::Delay).Field("Duration", &Timing::Duration);
}

void LobbyCameraController::RestOrientationSettings::Describe(Schema<RestOrientationSettings>& type) {
    type.Field("Delay", &RestOrientationSettings::Delay)
        .Field("FadeInDuration", &RestOrientationSettings::FadeInDuration)
        .Field("FollowRate", &RestOrientationSettings::FollowRate)
        .Field("OffsetAngle", &RestOrientationSettings::OffsetAngle);
}

LobbyCameraController::Settings LobbyCameraController::Settings::Low() {
    // Members not named here keep their defaults from the struct; only the differences between low
    // and high are spelled out.
    return {.TransitionTiming = {3, 4}, .RestOrientation = {1, 2, 0.3f, 180}};
}

LobbyCameraController::Settings LobbyCameraController::Settings::High() {
    return {.TransitionTiming = {1.5f, 2},
            .RestOrientation = {0, 0, 0.05f, 180},
            .PivotHeight = 7,
            .FollowPositionRate = 0.3f,
            .FollowLookatRate = 0.3f,
            .FieldOfView = 20,
            .CameraDistance = 16};
}

void LobbyCameraController::Settings::Describe(Schema<Settings>& type) {
    type.Field("TransitionTiming", &Settings::TransitionTiming)
        .Field("RestOrientation", &Settings::RestOrientation)
        .Field("TargetAimYOffset", &Settings::TargetAimYOffset)
        .Field("PivotHeight", &Settings::PivotHeight)
        .Field("FollowPositionRate", &Settings::FollowPositionRate)
        .Field("FollowLookatRate", &Settings::FollowLookatRate)
        .Field("FieldOfView", &Settings::FieldOfView)
        .Field("CameraDistance", &Settings::CameraDistance)
        .Field("PointOfInterestCollection", &Settings::PointOfInterestCollection);
}

void LobbyCameraController::Describe(Schema<LobbyCameraController>& type) {
    type.Base<DebugBehaviour>()
        .Field("Target", &LobbyCameraController::Target)
        .Field("Pivot", &LobbyCameraController::Pivot)
        .Field("TheCamera", &LobbyCameraController::TheCamera)
        .Field("MinimumCameraHeight", &LobbyCameraController::MinimumCameraHeight)
        .Field("LowHighTransitionRate", &LobbyCameraController::LowHighTransitionRate)
        .Field("PointsOfInterestFollowRate", &LobbyCameraController::PointsOfInterestFollowRate)
        .Field("PointOfInterestSwitchDuration", &LobbyCameraController::PointOfInterestSwitchDuration)
        .Field("TheLowSettings", &LobbyCameraController::TheLowSettings)
        .Field("TheHighSettings", &LobbyCameraController::TheHighSettings);
}

void LobbyCameraController::OnStart() {
    // Leaves `_started` false, so `OnPhysicsStep` calls this again once a target has been set.
    if (!Target) return;
    _started = true;
    // Without this the first speed measurement would count the whole way from the old value as one
    // step's movement.
    _previousTargetPosition = Target->Position();
    for (Settings* settings : {&TheLowSettings, &TheHighSettings}) {
        const Ref<PointOfInterestCollection>& collection = settings->PointOfInterestCollection;
        // A callback set by someone else is kept. The one made here holds its own copy of the
        // reference, so a later change of `Target` does not reach it.
        if (collection && !collection->TargetCallback) {
            collection->TargetCallback = [target = Target] { return target ? target->Position() : Vec3(0); };
        }
    }
}

// Needs a target. The speed is a smoothed distance per call, not per second, and the detection
// threshold is compared in that same unit.
void LobbyCameraController::UpdateSpeedState(float dt, float now) {
    const Vec3 position = Target->Position();
    const float moved = Length(position - _previousTargetPosition);
    _previousTargetPosition = position;
    const float old = _targetSpeed;
    _targetSpeed = Lerp(old, moved, Clamp01(dt * TargetSpeedMeasurementRate));
    const float speed = _targetSpeed;

    // Slowing means a clear drop in the smoothed speed or a target at rest in both samples. With a
    // threshold of 0.01, 0.05 to 0.03 counts, and so does 0.004 to 0.004, which is how a standing
    // target ends up low. A steady faster speed counts as neither slowing nor speeding and leaves
    // the state alone.
    const bool slowing =
        old > speed + SpeedDetectionTreshold || (old <= SpeedDetectionTreshold && speed <= SpeedDetectionTreshold);
    // The counter rises only while the state would change, and must exceed `kStepsToSwitch`. Steps
    // in between do not reset it, so the steps need not be consecutive; a switch either way clears
    // both counters.
    if (slowing && _theSpeedState != SpeedState::GoLow && ++_speedDownCounter > kStepsToSwitch) {
        _theSpeedState = SpeedState::GoLow;
        _lastGoingDownStartTime = now;
        _speedDownCounter = _speedUpCounter = 0;
    }
    const bool speeding = old < speed - SpeedDetectionTreshold;
    if (speeding && _theSpeedState != SpeedState::GoHigh && ++_speedUpCounter > kStepsToSwitch) {
        _theSpeedState = SpeedState::GoHigh;
        _lastGoingUpStartTime = now;
        _speedDownCounter = _speedUpCounter = 0;
    }
}

float LobbyCameraController::CalculateLowHighFactorAndSetPivotHeight() {
    const float dt = Time::Delta();
    const float now = Time::Now();
    UpdateSpeedState(dt, now);

    const float low = TheLowSettings.PivotHeight;
    const float high = TheHighSettings.PivotHeight;
    const float follow = Clamp01(dt * LowHighTransitionRate * LowHighTransitionRateBaseMultiplier);
    float& h = _currentPivotHeight;
    if (_theSpeedState == SpeedState::GoHigh && h < high) {
        // Negative while the delay runs. `k` is then 0, the smooth step returns the present
        // height, and the pivot stays put.
        const float e = now - _lastGoingUpStartTime - TheHighSettings.TransitionTiming.Delay;
        // Catches the step on which the delay runs out and starts the clock for `RestRate`. With a
        // delay of 1.5 and a switch at 10 s, `e` is -0.5 at 11 s and turns positive just after
        // 11.5 s, when the time is stored.
        if (_lastGoingHighTime <= 0 && e > 0) _lastHighRestOrientationStartTime = now;
        _lastGoingHighTime = e;
        const float k = Clamp01(e / std::max(kShortestTransition, TheHighSettings.TransitionTiming.Duration));
        // Starts from the height already reached rather than from `low`, so a climb that begins
        // halfway through a descent does not jump.
        h = Lerp(h, SmoothStep(std::max(low, h), high, k), follow);
    } else if (_theSpeedState == SpeedState::GoLow && h > low) {
        const float e = now - _lastGoingDownStartTime - TheLowSettings.TransitionTiming.Delay;
        if (_lastGoingDownTime <= 0 && e > 0) _lastLowRestOrientationStartTime = now;
        _lastGoingDownTime = e;
        const float k = Clamp01(e / std::max(kShortestTransition, TheLowSettings.TransitionTiming.Duration));
        // The factor runs backwards: `1 - k` falls from 1, the present height, to 0, the low
        // height.
        h = Lerp(h, SmoothStep(low, std::min(h, high), 1 - k), follow);
    }
    // The inner `max` keeps the bounds in order even if the high pivot is set below the low one,
    // as `std::clamp` requires.
    h = std::clamp(h, low, std::max(low, high));
    if (Pivot) Pivot->SetLocalPosition({0, h, 0});
    // Heights of 2 and 7 with the pivot at 4.5 give 0.5. Equal heights give 0, because the span
    // has a least value.
    return Clamp01((h - low) / std::max(kLeastHeightSpan, high - low));
}

void LobbyCameraController::CalculateClosestPointOfInterestData() {
    const float middle = (TheLowSettings.PivotHeight + TheHighSettings.PivotHeight) / 2;
    // Uses the height set earlier in the same step, so the search changes collection as the pivot
    // passes the midpoint: with 1 and 7, at 4.
    const bool lowHalf = (Pivot ? Pivot->Position().y : _currentPivotHeight) <= middle;
    const Ref<PointOfInterestCollection>& searched =
        lowHalf ? TheLowSettings.PointOfInterestCollection : TheHighSettings.PointOfInterestCollection;
    // Supplies the position for both searches, whichever collection is searched; without it the
    // target's own position serves.
    const Ref<PointOfInterestCollection>& locator = TheLowSettings.PointOfInterestCollection;
    const Vec3 position = locator ? locator->TargetPosition() : Target ? Target->Position() : Vec3(0);

    Ref<PointOfInterest> accepted;
    if (searched) {
        float distance = 0;
        Ref<PointOfInterest> closest = searched->GetClosestPointOfInterest(distance, position);
        // Only the closest point is tested, against its own range: at 6 metres with a range of 5
        // it is refused, and the camera follows the target.
        if (closest && distance <= closest->DetectionRange) accepted = closest;
    }
    // Losing a point counts as a change too, so the ramp in `OnPhysicsStep` restarts both on
    // entering and on leaving.
    if (accepted != _closestPointOfInterest) {
        _lastClosestPointOfInterest = _closestPointOfInterest;
        _closestPointOfInterest = accepted;
        _closestPointOfInterestSwitchLastTime = Time::Now();
    }
}

// Scales the rate at which the root turns to its resting direction. With a delay of 1 and a fade
// of 2, two seconds after the start gives `e` = 1 and half the rate. Before the first speed switch
// there is no start time to count from, so the rate passes unscaled.
float LobbyCameraController::RestRate(float blended, float now) const {
    if (_theSpeedState == SpeedState::Same) return blended;
    const bool low = _theSpeedState == SpeedState::GoLow;
    const RestOrientationSettings& rest = low ? TheLowSettings.RestOrientation : TheHighSettings.RestOrientation;
    const float start = low ? _lastLowRestOrientationStartTime : _lastHighRestOrientationStartTime;
    const float e = now - start - rest.Delay;
    if (e <= 0) return 0;
    return rest.FadeInDuration > 0 ? blended * Clamp01(e / rest.FadeInDuration) : blended;
}

void LobbyCameraController::FollowPointOfInterest(PointOfInterest& point, float dt) {
    Node& lens = TheCamera->Owner();
    const float t = Clamp01(dt * PointsOfInterestFollowRate * PointsOfInterestFollowRateMultiplier);
    Vec3 goalPosition = point.GetCameraHandlePosition(-1);
    Quat goalRotation = point.GetCameraRotation(-1);
    // A pose from the point's uncoupled cameras, the one closest to the lens, takes precedence
    // over the handle's position and rotation.
    if (const UnCoupledCamera* pose = point.GetClosestUncoupledCamera(lens.Position())) {
        goalPosition = pose->Position;
        goalRotation = pose->Rotation;
    }
    lens.SetPosition(Lerp(lens.Position(), goalPosition, t));
    // Either kind of goal is turned half round about its own up axis, so the lens ends up facing
    // opposite to the stored rotation.
    lens.SetRotation(Lerp(lens.Rotation(), goalRotation * AngleAxis(kTurnedAround, kUp), t));
}

void LobbyCameraController::FollowTarget(float dt, float a) {
    const Settings& lo = TheLowSettings;
    const Settings& hi = TheHighSettings;
    const float followPosition = Lerp(lo.FollowPositionRate, hi.FollowPositionRate, a);
    const float rest = RestRate(Lerp(lo.RestOrientation.FollowRate, hi.RestOrientation.FollowRate, a), Time::Now());
    const float offset = Lerp(lo.RestOrientation.OffsetAngle, hi.RestOrientation.OffsetAngle, a);
    const float followLookat = Lerp(lo.FollowLookatRate, hi.FollowLookatRate, a);
    const float aim = Lerp(lo.TargetAimYOffset, hi.TargetAimYOffset, a);
    const float distance = Lerp(lo.CameraDistance, hi.CameraDistance, a);

    Node& root = Owner();
    const Vec3 target = Target->Position();
    root.SetPosition(Lerp(root.Position(), target, Clamp01(followPosition * dt * FollowPositionBaseMultiplier)));
    // During the rest delay the rate is 0 and the root keeps its rotation while still moving with
    // the target.
    if (rest > 0) {
        // An offset of 180 turns the root to face against the target's forward direction.
        const Quat resting = Target->Rotation() * AngleAxis(offset, kUp);
        root.SetRotation(Lerp(root.Rotation(), resting, Clamp01(rest * dt * RestOrientationFollowBaseMultiplier)));
    }
    Node& lens = TheCamera->Owner();
    lens.SetLocalPosition(
        Lerp(lens.LocalPosition(), Vec3(0, 0, -distance), followPosition * dt * FollowPositionBaseMultiplier));
    // A camera standing on its aim point has nowhere to look: it keeps the rotation it has.
    const Vec3 look = target + Vec3(0, aim, 0) - lens.Position();
    if (Dot(look, look) > 0) {
        const float weight = Clamp01(followLookat * dt * FollowLookatBaseMultiplier);
        lens.SetRotation(Lerp(lens.Rotation(), LookRotation(look, kUp), weight));
    }
}

void LobbyCameraController::OnPhysicsStep() {
    if (!Target || !TheCamera) return;
    if (!_started) OnStart();
    // Must come first: it sets the pivot height that the point search reads and the factor that
    // the field of view and `FollowTarget` use.
    const float a = CalculateLowHighFactorAndSetPivotHeight();
    const float dt = Time::Delta();
    const Settings& lo = TheLowSettings;
    const Settings& hi = TheHighSettings;
    TheCamera->FieldOfView = Lerp(lo.FieldOfView, hi.FieldOfView, a);

    CalculateClosestPointOfInterestData();
    const float sinceSwitch = Time::Now() - _closestPointOfInterestSwitchLastTime;
    // Shrinks the time step after a switch so that the new mode takes hold gradually. With a
    // duration of 2, half a second in gives 0.25, and a step of 0.02 counts as 0.005. A duration
    // of 0 turns this off.
    const float ramp = PointOfInterestSwitchDuration > 0 ? Clamp01(sinceSwitch / PointOfInterestSwitchDuration) : 1;
    if (_closestPointOfInterest) {
        FollowPointOfInterest(*_closestPointOfInterest, dt * ramp);
    } else {
        FollowTarget(dt * ramp, a);
    }
    Node& lens = TheCamera->Owner();
    Vec3 position = lens.Position();
    // Comes last because either mode may have put the lens too low; only its height is changed.
    if (position.y <= MinimumCameraHeight) {
        position.y = MinimumCameraHeight;
        lens.SetPosition(position);
    }
}

}  // namespace hoplark
