#pragma once

#include "engine/physics/simulation/Contacts.h"
#include "engine/physics/simulation/SimulatedBody.h"

namespace hoplark {

/// The simulation of free bodies, their joints and what they bump into.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    /// Moves the free bodies on by one step and gives the collisions in it; nothing if all is as it was.
    /// The bodies are in scene order.
    std::optional<Collisions> Step(const PlacedShapes& shapes, const std::vector<RigidBody*>& bodies,
                                   const Contacts& contacts);
    void Remove(const PlacedShape& shape);

private:
    struct Bullet;
    struct Joint;

    void UpdateProps(const PlacedShapes& shapes);
    void UpdateBodies(const PlacedShapes& shapes, const std::vector<RigidBody*>& bodies);
    void UpdateJoints();
    void DropBody(const RigidBody* body);
    void WakeDisturbed(const std::vector<RigidBody*>& bodies);
    int CountSubsteps() const;
    /// Adds the collisions that are not listed yet.
    void Substep(float seconds, const PlacedShapes& shapes, const Contacts& contacts, Collisions& collisions);

    std::unique_ptr<Bullet> bullet_;
    std::map<int, SimulatedProp> props_;  ///< by the id of the shape
    std::map<const RigidBody*, SimulatedBody> bodies_;
    std::vector<const RigidBody*> order_;  ///< the keys of `bodies_`, in the scene order of the last step
    std::vector<std::unique_ptr<Joint>> joints_;
    std::vector<Bounds> disturbed_;  ///< where something that may have held a body up has gone
    bool changed_ = true;
};

}  // namespace hoplark
