#pragma once

#include <span>

#include "engine/physics/simulation/PlacedShape.h"

class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace hoplark {

/// Something in the simulation that its node moves: a solid collider that is no part of a free body.
class SimulatedProp {
public:
    SimulatedProp(btDiscreteDynamicsWorld& world, const PlacedShape& shape);
    ~SimulatedProp();

    bool Fits(const PlacedShape& shape) const { return geometry_ == shape.Geometry() && !shape.Refiltered; }
    /// Says whether it moves, or has just stopped.
    bool Follow(const PlacedShape& shape);
    Bounds Reach() const;

private:
    btDiscreteDynamicsWorld& world_;
    std::shared_ptr<btCollisionShape> geometry_;
    std::unique_ptr<btRigidBody> object_;
};

/// A `RigidBody` in the simulation. The component keeps the motion between steps, so this can be made anew whenever
/// the body's build changes. A kinematic one has no shapes here and only holds joints.
class SimulatedBody {
public:
    using Parts = std::span<const PlacedShape* const>;

    SimulatedBody(btDiscreteDynamicsWorld& world, RigidBody& body, Parts parts);
    ~SimulatedBody();

    bool Fits(Parts parts) const;
    /// Takes over what code has done to the body and its node since the last step.
    void BeginStep();
    /// Hands the outcome back. Bodies above this one must have done so first.
    void EndStep();

    bool IsAwake() const;
    /// Asleep since the last step or longer, rather than put to sleep just now.
    bool IsResting() const { return !wasAwake_; }
    /// How often its own thickness it covers in a step.
    float Haste() const;
    /// A place in the node's space, as seen from the centre of mass.
    btTransform Frame(Vec3 position, Quat rotation) const;
    btRigidBody& Object() const { return *object_; }

private:
    struct Part {
        std::shared_ptr<btCollisionShape> geometry;
        Vec3 position;  ///< along the node's axes, in world units
        Quat rotation;
    };

    Part PartOf(const PlacedShape& shape) const;
    Vec3 Inertia(Parts parts) const;
    btTransform NodePlace() const;

    btDiscreteDynamicsWorld& world_;
    Ref<RigidBody> body_;
    float mass_;  ///< 0 when kinematic
    std::vector<Part> parts_;
    Vec3 centreOfMass_{0};
    float thickness_ = Physics::kUnlimited;
    uint32_t poseVersion_ = 0;
    bool wasAwake_ = true;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> object_;
};

}  // namespace hoplark
