/*
 * Picks one surface's mesh for each question and passes the question on to it.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavigationSurface.h"
#include "engine/scene/World.h"

namespace hoplark::Navigation {
namespace {

const WalkableMesh* MeshNear(Vec3 point, float reach) {
    const std::vector<NavigationSurface*> surfaces = World::Current().Live<NavigationSurface>();
    // A lone surface needs no search. It may be out of reach, but the mesh checks that itself when
    // it is asked.
    if (surfaces.size() == 1) return &surfaces.front()->Walkable();
    const WalkableMesh* best = nullptr;
    for (NavigationSurface* surface : surfaces) {
        if (const auto nearest = surface->Walkable().NearestPoint(point, reach)) {
            best = &surface->Walkable();
            // Shrinking the reach means that a later surface has to be nearer to win.
            reach = Distance(point, *nearest);
        }
    }
    return best;
}

}  // namespace

std::optional<Vec3> NearestPoint(Vec3 point, float reach) {
    const WalkableMesh* mesh = MeshNear(point, reach);
    return mesh ? mesh->NearestPoint(point, reach) : std::nullopt;
}

// The start chooses the mesh and the goal is looked up on that same one, so a path does not cross
// between surfaces.
std::optional<NavigationPath> FindPath(Vec3 from, Vec3 to) {
    const WalkableMesh* mesh = MeshNear(from, kReach);
    return mesh ? mesh->FindPath(from, to) : std::nullopt;
}

std::optional<Vec3> Slide(Vec3 from, Vec3 to) {
    const WalkableMesh* mesh = MeshNear(from, kReach);
    return mesh ? mesh->Slide(from, to) : std::nullopt;
}

}  // namespace hoplark::Navigation
