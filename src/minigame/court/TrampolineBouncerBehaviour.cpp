/*
 * Adds up a force from the keys held during a trigger contact and applies it to the node's rigid
 * body, if it has one.
 */
#include "minigame/court/TrampolineBouncerBehaviour.h"

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void TrampolineBouncerBehaviour::Describe(Schema<TrampolineBouncerBehaviour>& type) {
    type.Field("SteeringStrength", &TrampolineBouncerBehaviour::SteeringStrength)
        .Field("JumpStrength", &TrampolineBouncerBehaviour::JumpStrength);
}

void TrampolineBouncerBehaviour::OnTriggerStay(Collider& /*other*/) {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    if (!body) return;
    // Held keys add up: opposite arrows cancel out, while two neighbouring arrows of 5 give about
    // 7.07 along the diagonal. A sum of zero is not passed on.
    Vec3 force(0);
    if (Input::Held(Key::Up)) force += Vec3(0, 0, SteeringStrength);
    if (Input::Held(Key::Right)) force += Vec3(SteeringStrength, 0, 0);
    if (Input::Held(Key::Down)) force += Vec3(0, 0, -SteeringStrength);
    if (Input::Held(Key::Left)) force += Vec3(-SteeringStrength, 0, 0);
    if (Input::Held(Key::Space)) force += Vec3(0, JumpStrength, 0);
    if (force != Vec3(0)) body->AddForce(force);
}

}  // namespace hoplark
