/*
 * Gathers the scenery's colliders into shapes and bakes them into a mesh, which is kept until
 * `Bake` runs again. `Walkable` bakes on first use, so questions need not wait for `OnStart`. The
 * build settings are inherited from `WalkerBuild`, which is why the component passes itself to the
 * mesh.
 */
#include "engine/navigation/NavigationSurface.h"

#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/simulation/Shape.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

// Things that move would leave holes or false floors where they stood during the bake, so
// colliders with a body or below a walker or an obstacle do not count.
bool IsScenery(const Collider& collider) {
    const Node& node = collider.Owner();
    return collider.IsEnabled() && !collider.IsTrigger && !collider.Body() && !node.FindAbove<CapsuleMover>() &&
           !node.FindAbove<NavigationAgent>() && !node.FindAbove<NavigationObstacle>();
}

}  // namespace

void NavigationSurface::Describe(Schema<NavigationSurface>& type) {
    type.Field("Layers", &NavigationSurface::Layers)
        .Field("Radius", &NavigationSurface::Radius)
        .Field("Height", &NavigationSurface::Height)
        .Field("StepHeight", &NavigationSurface::StepHeight)
        .Field("MaxSlope", &NavigationSurface::MaxSlope)
        .Field("CellSize", &NavigationSurface::CellSize)
        .Action("Bake", &NavigationSurface::Bake);
}

void NavigationSurface::Bake() {
    std::vector<Shape> shapes;
    // A bake that fails leaves no ground, rather than being tried again by every question.
    mesh_.emplace(shapes, *this);
    for (const Ref<Collider>& collider : Owner().FindAll<Collider>()) {
        if (IsScenery(*collider) && Layers.Contains(collider->Owner().Layer())) shapes.emplace_back(*collider);
    }
    mesh_ = WalkableMesh(shapes, *this);
}

const WalkableMesh& NavigationSurface::Walkable() {
    // `Bake` fills `mesh_` before it looks at any collider, so there is a mesh to return even if
    // it breaks off later.
    if (!mesh_) Guard("Bake", [&] { Bake(); });
    return *mesh_;
}

}  // namespace hoplark
