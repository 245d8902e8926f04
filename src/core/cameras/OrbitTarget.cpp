/*
 * Moves its node through three states, chosen in OnLateFrame: resting at the start point, flying
 * in to the circle, and circling. The angle on the circle stands still until the fly-in has
 * arrived, and a time limit counts only from then on. A halt heading slows the circling as the
 * camera nears it and finally disables it. A timed move to a heading runs apart from this as a
 * routine, with the orbit switched off, and shares the same wall check and easing.
 */
#include "core/cameras/OrbitTarget.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kOnOrbit = 0.1f;
constexpr float kDegreesPerSpeed = -10;
constexpr float kHaltedShare = 0.015f;
constexpr float kCreepSpeed = 4;  ///< degrees per second

// Corrects by one turn at most: -90 becomes 270 and 450 becomes 90, but inputs beyond -360 or 720
// stay out of range. Exactly 360 is left as it is.
float WrappedOnce(float angle) {
    return angle > 360 ? angle - 360 : angle < 0 ? angle + 360 : angle;
}

}  // namespace

void OrbitTarget::OrbitSettings::Describe(Schema<OrbitSettings>& type) {
    type.Field("Axis", &OrbitSettings::Axis)
        .Field("StartAngle", &OrbitSettings::StartAngle)
        .Field("Range", &OrbitSettings::Range);
}

void OrbitTarget::TargetSettings::Describe(Schema<TargetSettings>& type) {
    type.Field("MainTarget", &TargetSettings::MainTarget).Field("PositionOffset", &TargetSettings::PositionOffset);
}

void OrbitTarget::StartSettings::Describe(Schema<StartSettings>& type) {
    type.Field("hasStartTarget", &StartSettings::hasStartTarget).Field("StartTarget", &StartSettings::StartTarget);
}

void OrbitTarget::Describe(Schema<OrbitTarget>& type) {
    type.Base<DebugBehaviour>()
        .Field("Orbit", &OrbitTarget::Orbit)
        .Field("Target", &OrbitTarget::Target)
        .Field("initStart", &OrbitTarget::initStart)
        .Field("Speed", &OrbitTarget::Speed)
        .Field("Steps", &OrbitTarget::Steps)
        .Field("MinLerpSpeed", &OrbitTarget::MinLerpSpeed)
        .Field("errorRangeOffset", &OrbitTarget::errorRangeOffset)
        .Field("TraceCollision", &OrbitTarget::TraceCollision)
        .Field("collisionLayerName", &OrbitTarget::collisionLayerName)
        .Field("endStep", &OrbitTarget::endStep)
        .Field("ActivateOthersWhenDone", &OrbitTarget::ActivateOthersWhenDone)
        .Field("isEnabled", &OrbitTarget::isEnabled)
        .Action("ActivateCamera", &OrbitTarget::ActivateCamera)
        .Action("DeActivateCamera", &OrbitTarget::DeActivateCamera)
        .Action("Reset", &OrbitTarget::Reset)
        .Action("HaltOnEndPosition", &OrbitTarget::HaltOnEndPosition);
}

void OrbitTarget::ActivateCamera(float Duration) {
    isEnabled = true;
    _intDuration = Lerp = 0;
    _setDuration = Duration;
}

// The time limit and an immediate halt end here and wake the other components; Reset and the halt
// in Circle clear isEnabled themselves.
void OrbitTarget::DeActivateCamera() {
    isEnabled = false;
    _intDuration = Lerp = 0;
    for (const Ref<Component>& other : ActivateOthersWhenDone) {
        if (other) other->SetEnabled(true);
    }
}

void OrbitTarget::Reset() {
    _currentAngle = Orbit.StartAngle;
    Rest();
    // The creeping part of GotoPoint has no end of its own while the target exists, so it must be
    // stopped here.
    StopRoutines();
    HaltAngle = isEnabled = false;
    _intDuration = Lerp = 0;
}

void OrbitTarget::HaltOnEndPosition(float RelAngle, bool Immediate, float ImmediateTime) {
    TargetAngle = WrappedOnce(RelAngle);
    if (Immediate) {
        if (ImmediateTime > 0) {
            Start(GotoPoint(TargetAngle, ImmediateTime));
        } else if (Target.MainTarget) {
            EaseToHeading(TargetAngle);
        }
        DeActivateCamera();
    }
    // Also set after an immediate halt: with the orbit disabled, this flag keeps OnLateFrame from
    // putting the camera back at its resting point.
    HaltAngle = true;
}

Routine OrbitTarget::GotoPoint(float TargetAngle, float inTime) {
    const float start = OwnHeading(), easedTime = inTime - endStep;
    float heading = start;
    for (float elapsed = 0; elapsed < easedTime && Target.MainTarget;) {
        elapsed += Time::Delta();
        // Dividing by the full time leaves part of the turn over. From 0 to 90 in 2 seconds with
        // an endStep of 0.5, easing stops after 1.5 seconds at about 67.5 degrees.
        heading = hoplark::Lerp(start, TargetAngle, elapsed / inTime);
        EaseToHeading(heading);
        co_await NextFrame();
    }
    while (endStep > 0 && Target.MainTarget) {
        heading += Time::Delta() * (start > TargetAngle ? -kCreepSpeed : kCreepSpeed);
        EaseToHeading(heading);
        co_await NextFrame();
    }
}

// The axis is the one the circle turns about, so its component stays zero. Angle 0 lies on +x for
// Y, and on +y for X and Z.
Vec3 OrbitTarget::CalculateOrbitPostion() const {
    const float sine = std::sin(Radians(_currentAngle)), cosine = std::cos(Radians(_currentAngle));
    const Vec3 direction = Orbit.Axis == eAxis::Z   ? Vec3(sine, cosine, 0)
                           : Orbit.Axis == eAxis::Y ? Vec3(cosine, 0, sine)
                                                    : Vec3(0, cosine, sine);
    return PointInFrontOfWalls(direction * Orbit.Range);
}

float OrbitTarget::GetRelativeEndAngle() {
    if (!HaltAngle) return 1;
    const float left = WrappedOnce(TargetAngle - OwnHeading());
    // The first call with a halt heading only records the turn left, as the measure for later
    // calls: 200 degrees at first and 50 now give 0.25. A recorded turn of 0 counts as arrived,
    // which also avoids dividing by it.
    if (!std::exchange(StartValue, true)) {
        StartAngle = left;
        return 1;
    }
    return StartAngle == 0 ? 0 : left / StartAngle;
}

void OrbitTarget::OnLateFrame() {
    if (!Target.MainTarget || (initStart.hasStartTarget && !initStart.StartTarget)) return;
    if (!isEnabled) {
        if (!HaltAngle) Rest();
        return;
    }
    // Speed is gained during the fly-in too, but no longer once a halt heading is set.
    if (!HaltAngle) Lerp += Steps;
    if (initStart.hasStartTarget && !initStart._isTargetReached) return FlyIn();
    // Time is counted in fixed frames, and the limit is tested before the frame is added, so a
    // duration of 0 ends before any circling.
    if (_setDuration != kNoLimit) {
        if (_setDuration <= _intDuration) return DeActivateCamera();
        _intDuration += kFrameSeconds;
    }
    Circle();
}

void OrbitTarget::Rest() {
    if (initStart.StartTarget) Owner().SetPosition(initStart.StartTarget->Position());
}

void OrbitTarget::FlyIn() {
    const Vec3 point = CalculateOrbitPostion();
    Owner().SetPosition(MoveTowards(Owner().Position(), point, (Speed + Lerp) * kFrameSeconds));
    initStart._isTargetReached = Distance(Owner().Position(), point) < kOnOrbit;
}

void OrbitTarget::Circle() {
    const float left = GetRelativeEndAngle();
    // Runs from full speed with the whole turn left down to MinLerpSpeed at its end: with 0.3,
    // half the turn left gives 0.65. A floor above zero keeps the camera from stalling short of
    // the heading.
    const float share = MinLerpSpeed + left * (1 - MinLerpSpeed);
    _currentAngle += share * Time::Scale() * kFrameSeconds * (Speed + Lerp) * kDegreesPerSpeed;
    EaseTo(CalculateOrbitPostion());
    // Of a first turn of 200 degrees, this stops within the last 3.
    if (left <= kHaltedShare) isEnabled = false;
}

Vec3 OrbitTarget::Centre() const {
    return Target.MainTarget->Position() + Target.PositionOffset;
}

Vec3 OrbitTarget::PointInFrontOfWalls(Vec3 offset) const {
    Vec3 point = Centre() + offset;
    if (TraceCollision) {
        const auto hit = Physics::CastLine(Centre(), point);
        // A hit on another layer leaves the point where it was.
        if (hit && hit->Other->Owner().Layer() == LayerIndex(collisionLayerName)) point = hit->Point;
    }
    return point - Normalized(offset) * errorRangeOffset;
}

/// A camera that looks at the centre stands opposite to where it faces.
float OrbitTarget::OwnHeading() const {
    return WrappedOnce(Owner().Euler().y + 180);
}

void OrbitTarget::EaseTo(Vec3 point) {
    // Goes only a share of the way, a tenth for 0.02 seconds at speed 5, so the camera trails the
    // point it is given.
    Owner().SetPosition(hoplark::Lerp(Owner().Position(), point, Time::Delta() * Speed));
}

void OrbitTarget::EaseToHeading(float heading) {
    EaseTo(PointInFrontOfWalls(AngleAxis(heading, kUp) * kForward * Orbit.Range));
}

}  // namespace hoplark
