#pragma once

#include <set>

#include "engine/physics/RigidBody.h"
#include "engine/physics/simulation/Shape.h"

namespace hoplark {

/// A live collider as the last physics step saw it.
struct PlacedShape : Shape {
    PlacedShape(Collider& source, int id) : Shape(source), Id(id) {}

    /// Whether the layers and the pairs to ignore let the two touch. The parts of one thing never do.
    bool Meets(const PlacedShape& other) const {
        return Met.Contains(other.Layer) && NodeOfBody != other.NodeOfBody && JoinedTo != other.NodeOfBody &&
               other.JoinedTo != NodeOfBody && !Ignored.contains(other.Id);
    }

    int Id;  ///< counts up as colliders are enabled, and gives contacts their order
    int Layer = 0;
    LayerMask Met;  ///< the layers that its own meets
    std::set<int> Ignored;
    Ref<RigidBody> Body;
    const Node* NodeOfBody = nullptr;  ///< its own node when it has no body; only ever compared
    const Node* JoinedTo = nullptr;    ///< of the body that its own hangs on; likewise
    bool IsTrigger = false;
    bool IsFree = false;      ///< part of a body that the simulation moves
    bool IsScenery = true;    ///< has no body and has never moved
    bool Changed = true;      ///< since the step before
    bool Refiltered = false;  ///< what it meets has changed since the step before
    uint32_t SeenVersion = 0;
};

/// By id.
using PlacedShapes = std::vector<std::unique_ptr<PlacedShape>>;

}  // namespace hoplark
