/*
 * Holds three behaviours that correct their node every frame. `FollowTarget` and `LookAt` work in
 * the late frame and can limit how far they go from a reference point noted earlier, while
 * `StickToGround` resets the height in `OnFrame`.
 */
#include "core/motion/Followers.h"

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

Vec3 ClampEach(Vec3 v, Vec3 low, Vec3 high) {
    return {Clamp(v.x, low.x, high.x), Clamp(v.y, low.y, high.y), Clamp(v.z, low.z, high.z)};
}

}  // namespace

void FollowTarget::Describe(Schema<FollowTarget>& type) {
    type.Field("target", &FollowTarget::target)
        .Field("Type", &FollowTarget::Type)
        .Field("offset", &FollowTarget::offset)
        .Field("UseLerp", &FollowTarget::UseLerp)
        .Field("LocalPosition", &FollowTarget::LocalPosition)
        .Field("FollowSpeed", &FollowTarget::FollowSpeed)
        .Field("LimitUp", &FollowTarget::LimitUp)
        .Field("LimitDown", &FollowTarget::LimitDown);
}

void FollowTarget::OnStart() {
    LocPos = Owner().Position();
    NoteTarget();
}

void FollowTarget::NoteTarget() {
    // Repeated each late frame until there is a target, so one assigned after the start is
    // measured from where it is first seen. A target exchanged later keeps the first reference
    // point.
    if (isReady || !target) return;
    TargetPos = target->Position() + offset;
    isReady = true;
}

void FollowTarget::OnLateFrame() {
    NoteTarget();
    if (!target) return;
    Vec3 desired = target->Position() + offset;
    if (Type == eType::FollowConstrain) {
        // An unchanged offset cancels out in the subtraction, leaving only the target's movement.
        // If the target rises by 5 and `LimitUp.y` is 2, the node rises by 2.
        desired = LocPos + ClampEach(desired - TargetPos, LimitDown, LimitUp);
    } else if (LocalPosition) {
        desired = LocPos + desired - TargetPos;
    }
    // The weight is a share of the remaining gap: at speed 1, a frame of 0.02 seconds closes 2
    // percent of it.
    Owner().SetPosition(UseLerp ? Lerp(Owner().Position(), desired, Time::Delta() * FollowSpeed) : desired);
}

void LookAt::Describe(Schema<LookAt>& type) {
    type.Field("Target", &LookAt::Target)
        .Field("MakeTargetPlayer", &LookAt::MakeTargetPlayer)
        .Field("Offset", &LookAt::Offset)
        .Field("AddRotation", &LookAt::AddRotation)
        .Field("LerpSpeed", &LookAt::LerpSpeed)
        .Field("OffsetConstrain", &LookAt::OffsetConstrain)
        .Field("LimitUp", &LookAt::LimitUp)
        .Field("LimitDown", &LookAt::LimitDown);
}

void LookAt::OnStart() {
    if (RunningGame* game = _miniGame.Find(); game && MakeTargetPlayer) Target = game->AvatarNode();
    if (Target) TargetPos = Target->Position() + Offset;
    isReady = true;
}

void LookAt::OnLateFrame() {
    constexpr float kEasePerSpeed = 0.1f;
    const RunningGame* game = _miniGame.Known();
    // Only a known game that is paused stops the turning; without one it goes on.
    if (!Target || !isReady || (game && game->IsPaused())) return;
    Vec3 aim = Target->Position() + Owner().Rotation() * Offset;
    if (OffsetConstrain) aim = TargetPos + ClampEach(aim - TargetPos, LimitDown, LimitUp);
    const Vec3 direction = aim - Owner().Position();
    // The first turn has no earlier direction to ease from, so it is made at once.
    const bool eased = LerpSpeed != 0 && lookLerp;
    // At the default speed, a frame of 0.02 seconds has a weight of 0.02 * 0.1 * 2.5 = 0.005.
    lookLerp = eased ? Lerp(*lookLerp, direction, Time::Delta() * kEasePerSpeed * LerpSpeed) : direction;
    Owner().SetRotation(LookRotation(*lookLerp) * FromEuler(AddRotation));
}

void StickToGround::Describe(Schema<StickToGround>& type) {
    type.Base<DebugBehaviour>()
        .Field("GroundHeight", &StickToGround::GroundHeight)
        .Field("ScaleAtGround", &StickToGround::ScaleAtGround)
        .Field("ScaleWithDistanceAboveGround", &StickToGround::ScaleWithDistanceAboveGround);
}

void StickToGround::OnFrame() {
    const Vec3 position = Owner().Position();
    if (ScaleWithDistanceAboveGround != 1) {
        // Must be read before the height is reset below, or the lift would be 0 in every frame.
        // With a start scale of 1 and the default settings, the scale is 2.4 on the ground and 1.2
        // at a lift of 1; the added 1 also keeps the divisor above zero.
        const float lift = std::abs(position.y - GroundHeight);
        Owner().SetLocalScale(startScale_ * ScaleAtGround * ScaleWithDistanceAboveGround / (lift + 1));
    }
    Owner().SetPosition({position.x, GroundHeight, position.z});
}

}  // namespace hoplark
