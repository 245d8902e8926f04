#pragma once

#include "engine/physics/simulation/Contacts.h"
#include "engine/scene/System.h"

namespace hoplark {

class Dynamics;

/// Keeps the live colliders and runs the physics step. Rays and triggers need only the shapes; the simulation of
/// forces is made when the first body is free to move.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem& Current();

    void Add(Collider& collider);
    void Remove(const Collider& collider);
    void IgnorePair(const Collider& a, const Collider& b, bool ignore);

    /// Up to date with their nodes. The pointers hold until a collider is switched off.
    std::vector<Shape*> ShapesOn(LayerMask layers);
    /// The solid shapes in a region that a mover cannot pass. What it carries is not among them.
    std::vector<Shape*> ObstaclesFor(const Collider& mover, const Bounds& region);

    void Run(Stage stage) override;

private:
    PlacedShape* Find(const Collider& collider) const;
    LayerMask LayersMetBy(int layer);
    void Survey();
    void Simulate();

    PlacedShapes shapes_;
    Contacts contacts_;
    std::unique_ptr<Dynamics> dynamics_;
    std::vector<LayerMask> layersMet_;  ///< by layer, read on first use
    int lastId_ = 0;
    uint64_t surveyedTree_ = 0;
};

}  // namespace hoplark
