#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Lets a node fall, bounce and be pushed. Its shape is all the colliders on and below the node, down to the next body.
/// Code may still place the node whenever it likes. Deactivating a body takes away its motion.
class RigidBody : public Component {
public:
    float Mass = 1;
    float Drag = 0;             ///< share of the velocity lost per second
    float AngularDrag = 0.05f;  ///< the same for the spin
    float MaxSpin = 1440;       ///< degrees per second
    bool UseGravity = true;
    bool IsKinematic = false;  ///< moved only through its node: it pushes, and nothing pushes it
    Vec3 FreezePosition{0};    ///< 1 for each world axis along which it cannot move
    Vec3 FreezeRotation{0};    ///< 1 for each world axis about which it cannot turn

    static void Describe(Schema<RigidBody>& type);

    Vec3 Velocity() const { return motion_.velocity; }
    void SetVelocity(Vec3 velocity);
    /// Degrees per second about the world's axes.
    Vec3 AngularVelocity() const { return motion_.spin * Degrees(1); }
    void SetAngularVelocity(Vec3 degreesPerSecond);

    /// Forces and torques act during the next physics step only, and are given in the world's axes.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);
    /// Changes the velocity at once, by impulse / mass.
    void AddImpulse(Vec3 impulse);

    /// Stops the body where it is, until it is woken, pushed, moved or hit. One that has come to rest sleeps too.
    void Sleep() { motion_ = {.asleep = true}; }
    void WakeUp() { motion_.asleep = false; }
    bool IsSleeping() const { return motion_.asleep; }

    /// Whether the simulation moves it.
    bool IsFree() const { return !IsKinematic && IsLive(); }

    void OnDisable() override { motion_ = {}; }

private:
    friend class SimulatedBody;

    struct Motion {
        Vec3 velocity{0};
        Vec3 spin{0};  ///< radians per second
        Vec3 force{0};
        Vec3 torque{0};
        bool asleep = false;
    };

    void WakeFor(Vec3 push);

    Motion motion_;
};

}  // namespace hoplark
