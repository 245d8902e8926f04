#pragma once

#include <memory>

#include "engine/navigation/Navigation.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace hoplark {

class Shape;

/// Who is to walk on a mesh, and how finely it is made.
struct WalkerBuild {
    float Radius = 0.4f;
    float Height = 1.8f;
    float StepHeight = 0.3f;
    float MaxSlope = 45;    ///< degrees
    float CellSize = 0.2f;  ///< halving it makes baking four times as slow
};

/// The polygons on which the middle of a walker can stand. See `Navigation` for what the questions mean.
class WalkableMesh {
public:
    /// Bakes the mesh, which is empty if the shapes offer no ground.
    WalkableMesh(const std::vector<Shape>& shapes, const WalkerBuild& walker);

    std::optional<Vec3> NearestPoint(Vec3 point, float reach) const;
    std::optional<NavigationPath> FindPath(Vec3 from, Vec3 to) const;
    std::optional<Vec3> Slide(Vec3 from, Vec3 to) const;

private:
    struct Spot;
    std::optional<Spot> Locate(Vec3 point, float reach) const;

    std::shared_ptr<dtNavMesh> mesh_;
    std::shared_ptr<dtNavMeshQuery> query_;
};

}  // namespace hoplark
