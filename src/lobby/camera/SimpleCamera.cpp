/*
 * Works out the lobby camera's pose once per physics step, in layers. The base is a follow shot
 * along a fixed direction, shortened by walls, or the pose of a snap node. A transition blends
 * from the pose it started at to the new set-up, and a conversation is laid over the result. The
 * other methods mostly set targets and ticks, which `OnPhysicsStep` reads and advances.
 */
#include "lobby/camera/SimpleCamera.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "lobby/camera/SimpleCameraZone.h"

namespace hoplark {

void SimpleCamera::Describe(Schema<SimpleCamera>& type) {
    type.Base<DebugBehaviour>()
        .Field("Target", &SimpleCamera::Target)
        .Field("TargetOffset", &SimpleCamera::TargetOffset)
        .Field("FollowSpeed", &SimpleCamera::FollowSpeed)
        .Field("MinDistance", &SimpleCamera::MinDistance)
        .Field("MaxDistance", &SimpleCamera::MaxDistance)
        .Field("LookAt", &SimpleCamera::LookAt)
        .Field("Follow", &SimpleCamera::Follow)
        .Field("IgnoreClipping", &SimpleCamera::IgnoreClipping)
        .Field("ClipOffset", &SimpleCamera::ClipOffset)
        .Action("StopConversation", &SimpleCamera::StopConversation)
        .Action("LookForZone", &SimpleCamera::LookForZone);
}

void SimpleCamera::OnCreate() {
    // The direction is taken once, so the camera does not swing round when the avatar turns.
    // `Follow` and `LookAt` are kept as the set-up to return to outside the zones.
    _direction = Normalized(Owner().Forward());
    _offset = MaxDistance;
    if (Target) _groundPos = Target->Position();
    _defaultFollow = Follow;
    _defaultLookAt = LookAt;
}

Quat SimpleCamera::AlongDirection() const {
    return LookRotation(_direction);
}

void SimpleCamera::StartConversation(const Ref<Node>& conversationPos, bool instant) {
    _conversationPos = conversationPos;
    _conversationTick = instant ? 1.f : 0.f;
    _conversation = true;
}

// The tick starts at 1 and runs down in `OnPhysicsStep`, which keeps the conversation's node until
// it reaches 0. The shot underneath is chosen at once, so the fade has a settled view to go back
// to.
void SimpleCamera::StopConversation() {
    _conversationTick = 1;
    _conversation = false;
    LookForZone();
}

// The zones are searched for once and then kept. The first one that holds the target wins; with
// none, the set-up from `OnCreate` comes back.
void SimpleCamera::LookForZone() {
    if (!zonesFound_) {
        zonesFound_ = true;
        zones = Scenes::FindAll<SimpleCameraZone>(Include::Inactive);
    }
    if (Target) {
        for (const Ref<SimpleCameraZone>& zone : zones) {
            if (zone && zone->Contains(Target->Position())) {
                zone->Transition(true, true);
                return;
            }
        }
    }
    StartTransition({}, _defaultFollow, _defaultLookAt, true);
}

void SimpleCamera::StartTransition(const Ref<Node>& newSnapPos, bool newFollow, bool newLookAt, bool instant) {
    // A repeated call for the same node would restart the blend, so it is ignored. Calls without a
    // node pass.
    if (newSnapPos && newSnapPos == _snapPos) return;
    _nextSnapFollow = newFollow;
    _snapPos = newSnapPos;
    _nextSnapLookAt = newLookAt;
    _startPos = Owner().Position();
    _startRot = Owner().Rotation();
    _transitionTick = instant ? 1.f : 0.f;
    _transition = true;
}

void SimpleCamera::FinishTransition() {
    Follow = _nextSnapFollow;
    LookAt = _nextSnapLookAt;
    if (!Follow && _snapPos) Owner().SetPosition(_snapPos->Position());
    if (!LookAt && _snapPos) Owner().SetRotation(_snapPos->Rotation());
    _transition = false;
}

float SimpleCamera::CheckClipping(const Ray& ray) const {
    // The clip offset is added here and taken off at the end, so a clear ray gives exactly
    // `MaxDistance`. The ray starts `MinDistance` behind the point, hence the sum below: with 2, 8
    // and 0.1, a wall 3 along the ray gives 2 + 3 - 0.1 = 4.9.
    float result = MaxDistance + ClipOffset;
    for (const RayHit& hit : Physics::CastRayThrough(ray, MaxDistance - MinDistance, LayerMask::Of({"Walls"}))) {
        result = std::min(result, hit.Distance + MinDistance);
    }
    return result - ClipOffset;
}

void SimpleCamera::OnPhysicsStep() {
    if (!Target) return;
    const float dt = Time::Delta();
    const Vec3 followed = Target->Position() + TargetOffset;
    _groundPos = Lerp(_groundPos, followed, Clamp01(FollowSpeed * dt));

    float distance = MaxDistance;
    if (!IgnoreClipping) {
        distance = CheckClipping(Ray{_groundPos - MinDistance * _direction, -_direction});
        // Pulls in at once before a wall but eases out again: with steps of 0.02 s, going from 4
        // to 8 starts with 4.08.
        if (distance >= _offset) distance = Lerp(_offset, distance, Clamp01(dt));
    }
    _offset = distance;

    const Vec3 follow = _groundPos - distance * _direction;
    const Vec3 here = Owner().Position();
    // With the camera on the followed point there is no direction to look in, so the rotation is
    // kept.
    const Quat look = followed == here ? Owner().Rotation() : LookRotation(followed - here);
    const Quat snapRotation = _snapPos ? _snapPos->Rotation() : AlongDirection();

    Vec3 position = Follow ? follow : (_snapPos ? _snapPos->Position() : here);
    Quat rotation = LookAt ? Slerp(Owner().Rotation(), look, Clamp01(2 * dt)) : snapRotation;

    if (_transition) {
        // The goal is worked out anew each step, so a blend towards the follow shot lands on a
        // moving avatar.
        const Vec3 goal = !_nextSnapFollow && _snapPos ? _snapPos->Position() : follow;
        const float weight = Clamp01(_transitionTick);
        position = Lerp(_startPos, goal, weight);
        rotation = Slerp(_startRot, _nextSnapLookAt ? look : snapRotation, weight);
        _transitionTick += dt;
        // The tick has to pass 1, so even an instant transition, which starts at 1, goes through
        // one step at full weight before it finishes.
        if (_transitionTick > 1) FinishTransition();
    }

    // Also runs after the conversation ends, while its node is still held, to fade back out over
    // about a second.
    if (_conversation || _conversationPos) {
        const float weight = Clamp01(_conversationTick);
        position = Lerp(position, _conversationPos ? _conversationPos->Position() : position, weight);
        const Quat from = LookAt ? look : rotation;
        rotation = Slerp(from, _conversationPos ? _conversationPos->Rotation() : from, weight);
        if (_conversation) {
            if (_conversationTick < 1) _conversationTick += dt;
        } else if (_conversationTick > 0) {
            _conversationTick -= dt;
        }
        // Letting the node go ends the fade and this whole layer.
        if (!_conversation && _conversationTick <= 0) _conversationPos = {};
    }

    Owner().SetPosition(position);
    Owner().SetRotation(rotation);
}

}  // namespace hoplark
