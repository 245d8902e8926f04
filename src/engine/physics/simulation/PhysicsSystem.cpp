/*
 * Keeps a placed shape for each collider added and, in the simulation stage, surveys what has
 * changed, moves the bodies, finds overlaps and reports contacts. The steps talk through flags on
 * the shapes: Survey and Simulate set them, and Run clears them once the overlaps are found.
 * Queries use the same shapes at any time and refresh them as they go.
 */
#include "engine/physics/simulation/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/simulation/Dynamics.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

constexpr int kLayerCount = 32;

std::vector<LayerMask> ReadLayersMet() {
    std::vector<LayerMask> met(kLayerCount);
    const Value rules = Content::Current().Document("physics.yaml");
    rules.AllowOnly({"passThrough"});
    const Value passThrough = rules["passThrough"];
    for (const auto& [name, others] : passThrough.Members()) {
        const int layer = LayerIndex(others.WithText(name));
        const LayerMask passed = LayerMask::Read(others);
        met[layer].Bits &= ~passed.Bits;
        // A rule works both ways though it is written once: if layer 3 lists layer 5, bit 5 is
        // cleared for layer 3 and bit 3 for layer 5.
        for (int other = 0; other < kLayerCount; ++other) {
            if (passed.Contains(other)) met[other].Bits &= ~(1u << layer);
        }
    }
    return met;
}

// Makes the same demands on a joint as Dynamics does before building it: live, with a rest socket
// and a connected body.
const Node* NodeJoinedTo(const Ref<RigidBody>& body) {
    const Ref<RagdollJoint> joint = body ? body->Owner().Get<RagdollJoint>() : nullptr;
    return joint && joint->IsLive() && joint->RestSocket() && joint->Connected ? &joint->Connected->Owner() : nullptr;
}

}  // namespace

// Defined here because the header only declares Dynamics, and its unique_ptr needs the whole type
// to destroy it.
PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Current() {
    return World::Current().Service<PhysicsSystem>();
}

void PhysicsSystem::Add(Collider& collider) {
    // Ids only grow and are not reused, which keeps the list sorted by id, as Dynamics requires.
    shapes_.push_back(std::make_unique<PlacedShape>(collider, ++lastId_));
}

void PhysicsSystem::Remove(const Collider& collider) {
    const PlacedShape* shape = Find(collider);
    if (!shape) return;
    // Contacts and dynamics are told first, as both need the shape that is erased below.
    contacts_.Forget(shape->Id);
    if (dynamics_) dynamics_->Remove(*shape);
    std::erase_if(shapes_, [&](const auto& candidate) { return candidate.get() == shape; });
}

PlacedShape* PhysicsSystem::Find(const Collider& collider) const {
    const auto found = std::ranges::find(shapes_, &collider, &Shape::Source);
    return found == shapes_.end() ? nullptr : found->get();
}

void PhysicsSystem::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    PlacedShape *first = Find(a), *second = Find(b);
    if (!first || !second) return;
    for (const auto& [shape, other] : {std::pair(first, second), std::pair(second, first)}) {
        // Noted on both sides, so the answer does not depend on which shape is asked. Only a real
        // change marks the shapes, so repeating a call costs no new tests.
        const bool changed = ignore ? shape->Ignored.insert(other->Id).second : shape->Ignored.erase(other->Id) > 0;
        shape->Refiltered |= changed;
    }
}

LayerMask PhysicsSystem::LayersMetBy(int layer) {
    if (layersMet_.empty()) layersMet_ = ReadLayersMet();
    return layersMet_.at(layer);
}

std::vector<Shape*> PhysicsSystem::ShapesOn(LayerMask layers) {
    std::vector<Shape*> found;
    found.reserve(shapes_.size());
    for (const auto& shape : shapes_) {
        if (!layers.Contains(shape->Source()->Owner().Layer())) continue;
        // Leaves SeenVersion alone, so the next Survey still notices a move that a query has
        // already caught up with.
        shape->Refresh();
        found.push_back(shape.get());
    }
    return found;
}

std::vector<Shape*> PhysicsSystem::ObstaclesFor(const Collider& mover, const Bounds& region) {
    const PlacedShape* own = Find(mover);
    std::vector<Shape*> found = ShapesOn(LayersMetBy(mover.Owner().Layer()));
    std::erase_if(found, [&](const Shape* shape) {
        const Collider& other = *shape->Source();
        // A mover without a placed shape of its own has no ignored pairs, but the other tests
        // still apply.
        return !Intersect(region, shape->WorldBounds()) || other.IsTrigger || other.Owner().IsUnder(mover.Owner()) ||
               (own && own->Ignored.contains(static_cast<const PlacedShape*>(shape)->Id));
    });
    return found;
}

void PhysicsSystem::Run(Stage stage) {
    if (stage != Stage::Simulation) return;
    Survey();
    Simulate();
    contacts_.FindOverlaps(shapes_);
    // Cleared before the hooks run, because a hook may call IgnorePair, and its mark must last
    // until the next step.
    for (const auto& shape : shapes_) shape->Changed = shape->Refiltered = false;
    contacts_.Report();
}

void PhysicsSystem::Survey() {
    const uint64_t tree = World::Current().LiveVersion();
    const bool treeChanged = std::exchange(surveyedTree_, tree) != tree;
    for (const auto& shape : shapes_) {
        const Collider& collider = *shape->Source();
        // A shape's constructor already raises its version above 0, so 0 here means that it was
        // never surveyed.
        const bool fresh = shape->SeenVersion == 0;
        const auto track = [&](auto& known, const auto& actual) {
            if (known == actual) return;
            known = actual;
            shape->Refiltered = true;
        };
        // Looking up bodies and joints is left out while the tree of live nodes is the same.
        if (treeChanged || fresh) {
            shape->Body = collider.Body();
            track(shape->NodeOfBody, shape->Body ? &shape->Body->Owner() : &collider.Owner());
            track(shape->JoinedTo, NodeJoinedTo(shape->Body));
        }
        track(shape->Layer, collider.Owner().Layer());
        track(shape->IsTrigger, collider.IsTrigger);
        track(shape->IsFree, shape->Body && shape->Body->IsFree());
        if (shape->Refiltered) shape->Met = LayersMetBy(shape->Layer);

        shape->Refresh();
        const bool moved = std::exchange(shape->SeenVersion, shape->Version()) != shape->Version();
        shape->Changed = moved || shape->Refiltered;
        // The first survey sees every shape as moved, so that one does not count against scenery.
        // Once lost, the mark does not return.
        if (shape->Body || (moved && !fresh)) shape->IsScenery = false;
    }
}

void PhysicsSystem::Simulate() {
    const std::vector<RigidBody*> bodies = World::Current().Live<RigidBody>();
    if (!dynamics_) {
        if (std::ranges::none_of(bodies, &RigidBody::IsFree)) return;
        dynamics_ = std::make_unique<Dynamics>();
    }
    // No result means that nothing has changed, and the earlier collisions stay in force.
    if (auto collisions = dynamics_->Step(shapes_, bodies, contacts_)) contacts_.SetCollisions(std::move(*collisions));
    // Comes after a last Step without bodies, which drops the old ones and hands over collisions
    // without them.
    if (bodies.empty()) dynamics_.reset();

    for (const auto& shape : shapes_) {
        if (!shape->Body) continue;
        shape->Refresh();
        // Adds to what Survey found instead of replacing it, so that FindOverlaps sees moves from
        // before and during the simulation.
        shape->Changed |= std::exchange(shape->SeenVersion, shape->Version()) != shape->Version();
    }
}

}  // namespace hoplark
