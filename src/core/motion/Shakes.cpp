/*
 * Shakes a node about a stored rest pose, or eases a node back to the pose it had at the start.
 * `Shake` replaces any running shake with a new `Rattle` routine, which sets the pose anew each
 * frame and restores the rest pose at its end. The two easing behaviours cover a share of the
 * remaining way each frame, so they slow down as they come near.
 */
#include "core/motion/Shakes.h"

#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Blends the direction and the length each on its own.
Vec3 AlongArc(Vec3 from, Vec3 to, float weight) {
    // Vectors on one line through the origin give no axis to turn about, so they are blended
    // straight.
    const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
    if (axis == Vec3(0)) return Lerp(from, to, weight);
    // Unlike an arc cosine, this stays exact for the small angles of the last stretch.
    const float angle = Degrees(std::atan2(Length(Cross(from, to)), Dot(from, to)));
    // Halfway from (2, 0, 0) to (0, 4, 0) this turns by 45 degrees and gives a length of 3.
    return AngleAxis(angle * Clamp01(weight), axis) * Normalized(from) * Lerp(Length(from), Length(to), weight);
}

}  // namespace

void ShakeObject::Describe(Schema<ShakeObject>& type) {
    // This action takes no arguments and uses the fields. The plus sign turns the lambda into a
    // plain function pointer.
    type.Action(
            "Shake", +[](ShakeObject& self) { self.Shake(kAsSet, kAsSet, kAsSet); })
        .Field("ShakeTime", &ShakeObject::ShakeTime)
        .Field("ShakeAmmount", &ShakeObject::ShakeAmmount)
        .Field("SmoothFactor", &ShakeObject::SmoothFactor)
        .Field("PositionFactor", &ShakeObject::PositionFactor)
        .Field("RotationFactor", &ShakeObject::RotationFactor)
        .Field("DEBUGTEST", &ShakeObject::DEBUGTEST)
        .Action("Shake", &ShakeObject::Shake)
        .Action("SetNewLocals", &ShakeObject::SetNewLocals);
}

// Call it while the node is at rest: during a shake it would store a displaced pose, to which
// later shakes would return.
void ShakeObject::SetNewLocals(bool Position, bool Rotation) {
    if (Position) intLocalPos = Owner().LocalPosition();
    if (Rotation) intLocalRot = Owner().LocalEuler();
}

void ShakeObject::Shake(float shakeAmmount, float shakeTime, float smoothFactor) {
    // Only exactly `kAsSet` selects the field; 0 is taken as given.
    const auto orSetting = [](float given, float setting) { return given == kAsSet ? setting : given; };
    // Without this, two routines would write the same pose in turn, and the older one would clear
    // `Shaking` too early.
    ShakeSequence.Stop();
    Shaking = true;
    // Cleared here, or `OnFrame` would start the shake afresh every frame.
    DEBUGTEST = false;
    ShakeSequence = Start(Rattle(orSetting(shakeAmmount, ShakeAmmount), orSetting(shakeTime, ShakeTime),
                                 orSetting(smoothFactor, SmoothFactor) / 100));
}

void ShakeObject::OnFrame() {
    if (DEBUGTEST) Shake(kAsSet, kAsSet, kAsSet);
}

Routine ShakeObject::Rattle(float strength, float seconds, float fading) {
    for (float left = seconds; left > 0;) {
        // Stopping at 0 keeps a long last frame from making the time left, and so the fading,
        // negative.
        left = std::max(0.f, left - Time::Delta());
        // With strength 0.7, half the time left and a fading of 1, this gives 0.35; with a fading
        // of 0.5 it gives 0.525.
        const float now = strength * (1 - fading + fading * left / seconds);
        // Offsets are added to the rest pose and not to the present one, so they do not pile up.
        Owner().SetLocalPosition(intLocalPos + Dice().InsideUnitSphere() * now * PositionFactor);
        Owner().SetLocalEuler(intLocalRot + Dice().InsideUnitSphere() * now * RotationFactor);
        co_await NextFrame();
    }
    Owner().SetLocalPosition(intLocalPos);
    Owner().SetLocalEuler(intLocalRot);
    Shaking = false;
}

void SoftBackToOriginalRotation::Describe(Schema<SoftBackToOriginalRotation>& type) {
    type.Field("SpeedModifier", &SoftBackToOriginalRotation::SpeedModifier)
        .Field("localRotation", &SoftBackToOriginalRotation::localRotation);
}

void SoftBackToOriginalRotation::OnStart() {
    // `localRotation` must keep its value from here on, because the stored rotation belongs to the
    // space chosen now.
    rotation_ = localRotation ? Owner().LocalRotation() : Owner().Rotation();
}

void SoftBackToOriginalRotation::OnFrame() {
    const float weight = Time::Delta() * SpeedModifier;
    if (localRotation) {
        Owner().SetLocalRotation(Slerp(Owner().LocalRotation(), rotation_, weight));
    } else {
        Owner().SetRotation(Slerp(Owner().Rotation(), rotation_, weight));
    }
}

void SoftBackToOriginalTransform::Describe(Schema<SoftBackToOriginalTransform>& type) {
    type.Field("SpeedModifier", &SoftBackToOriginalTransform::SpeedModifier);
}

void SoftBackToOriginalTransform::OnStart() {
    position_ = Owner().Position();
    rotation_ = Owner().Rotation();
}

void SoftBackToOriginalTransform::OnFrame() {
    const float weight = Time::Delta() * SpeedModifier;
    Owner().SetRotation(Slerp(Owner().Rotation(), rotation_, weight));
    Owner().SetPosition(AlongArc(Owner().Position(), position_, weight));
}

}  // namespace hoplark
