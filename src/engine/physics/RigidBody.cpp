/*
 * Collects what code asks of a body in `motion_`, which the simulation shares through
 * `SimulatedBody`. Velocities are replaced, forces and torques add up, and a push that is not zero
 * wakes the body.
 */
#include "engine/physics/RigidBody.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void RigidBody::Describe(Schema<RigidBody>& type) {
    type.Field("Mass", &RigidBody::Mass)
        .Field("Drag", &RigidBody::Drag)
        .Field("AngularDrag", &RigidBody::AngularDrag)
        .Field("MaxSpin", &RigidBody::MaxSpin)
        .Field("UseGravity", &RigidBody::UseGravity)
        .Field("IsKinematic", &RigidBody::IsKinematic)
        .Field("FreezePosition", &RigidBody::FreezePosition)
        .Field("FreezeRotation", &RigidBody::FreezeRotation)
        .Action("SetVelocity", &RigidBody::SetVelocity)
        .Action("AddImpulse", &RigidBody::AddImpulse)
        .Action("Sleep", &RigidBody::Sleep)
        .Action("WakeUp", &RigidBody::WakeUp);
}

void RigidBody::SetVelocity(Vec3 velocity) {
    motion_.velocity = velocity;
    WakeFor(velocity);
}

void RigidBody::SetAngularVelocity(Vec3 degreesPerSecond) {
    // Stored in radians, while callers give and get degrees.
    motion_.spin = degreesPerSecond * Radians(1);
    WakeFor(degreesPerSecond);
}

void RigidBody::AddForce(Vec3 force) {
    motion_.force += force;
    WakeFor(force);
}

void RigidBody::AddTorque(Vec3 torque) {
    motion_.torque += torque;
    WakeFor(torque);
}

void RigidBody::AddImpulse(Vec3 impulse) {
    // A mass of zero or less ignores impulses. With a mass of 2, an impulse of 6 adds 3 to the
    // velocity.
    if (Mass > 0) SetVelocity(motion_.velocity + impulse / Mass);
}

void RigidBody::WakeFor(Vec3 push) {
    // Setting zero again and again must not keep a resting body awake.
    if (push != Vec3(0)) WakeUp();
}

}  // namespace hoplark
