/*
 * Hands the zone's camera set-up to the main camera's `SimpleCamera`, either when the player
 * enters the trigger or when that camera asks for the zone around its target.
 */
#include "lobby/camera/SimpleCameraZone.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "lobby/camera/SimpleCamera.h"

namespace hoplark {

void SimpleCameraZone::Describe(Schema<SimpleCameraZone>& type) {
    type.Base<DebugBehaviour>()
        .Field("SnapPos", &SimpleCameraZone::SnapPos)
        .Field("LookAt", &SimpleCameraZone::LookAt)
        .Field("Follow", &SimpleCameraZone::Follow)
        .Field("Instant", &SimpleCameraZone::Instant)
        .Field("DirectionSensitive", &SimpleCameraZone::DirectionSensitive);
}

void SimpleCameraZone::OnCreate() {
    // Taken once, so turning the zone later does not change the direction it is sensitive to.
    _direction = Owner().Forward();
}

// `newInstant` counts only with the override; otherwise the zone's own `Instant` decides. Without
// a main camera that has a `SimpleCamera`, nothing happens.
void SimpleCameraZone::Transition(bool InstantOverride, bool newInstant) {
    const Ref<Camera> main = Camera::Main();
    const Ref<SimpleCamera> camera = main ? main->Owner().Get<SimpleCamera>() : Ref<SimpleCamera>();
    if (camera) camera->StartTransition(SnapPos, Follow, LookAt, InstantOverride ? newInstant : Instant);
}

// Tests the collider's world bounds, not its exact shape; a zone without a collider contains
// nothing.
bool SimpleCameraZone::Contains(Vec3 point) const {
    const Ref<Collider> shape = Owner().Get<Collider>();
    return shape && shape->WorldBounds().Contains(point);
}

void SimpleCameraZone::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != "Player") return;
    // Side on counts as facing along, even when rounding leaves the product a hair below zero.
    constexpr float kSideOn = -1e-4f;
    // An avatar at 90 degrees to the zone's forward gives about 0 and passes; at 91 degrees the
    // product is about -0.017 and it is turned away.
    if (DirectionSensitive && Dot(_direction, other.Owner().Forward()) < kSideOn) return;
    Transition(false, false);
}

}  // namespace hoplark
