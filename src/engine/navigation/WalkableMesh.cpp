/*
 * Answers walking questions with Detour's query object. Each one first turns its points into a
 * `Spot`, since Detour starts from a polygon and not from a bare position. Vectors are passed as
 * the address of their x, which Detour reads as three floats.
 */
#include "engine/navigation/WalkableMesh.h"

#include <DetourNavMeshQuery.h>

#include <array>

namespace hoplark {
namespace {

constexpr int kLongestPath = 512;  ///< polygons, and corners
constexpr int kLongestSlide = 32;  ///< polygons
/// Most points that are looked up lie on the mesh already, and a small search finds those sooner.
constexpr float kCloseBy = 0.3f;

const dtQueryFilter kAnyGround;

}  // namespace

// Polygon 0 is Detour's mark for none.
struct WalkableMesh::Spot {
    dtPolyRef polygon = 0;
    Vec3 point{0};
};

std::optional<WalkableMesh::Spot> WalkableMesh::Locate(Vec3 point, float reach) const {
    // Without a query there is no ground, so every question comes back empty.
    if (!query_) return std::nullopt;
    for (const float within : {std::min(reach, kCloseBy), reach}) {
        const Vec3 extent(within);
        Spot spot;
        query_->findNearestPoly(&point.x, &extent.x, &kAnyGround, &spot.polygon, &spot.point.x);
        // The search covers a box, whose corners lie further off than `within`: about 5.2 for a
        // reach of 3. The distance check trims it to a ball.
        if (spot.polygon != 0 && Distance(spot.point, point) <= within) return spot;
    }
    return std::nullopt;
}

std::optional<Vec3> WalkableMesh::NearestPoint(Vec3 point, float reach) const {
    const auto spot = Locate(point, reach);
    return spot ? std::optional(spot->point) : std::nullopt;
}

std::optional<NavigationPath> WalkableMesh::FindPath(Vec3 from, Vec3 to) const {
    const auto start = Locate(from, Navigation::kReach);
    auto end = Locate(to, Navigation::kReach);
    if (!start || !end) return std::nullopt;

    std::array<dtPolyRef, kLongestPath> polygons;
    int count = 0;
    query_->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &kAnyGround, polygons.data(), &count,
                     kLongestPath);
    if (count == 0) return std::nullopt;

    // Detour ends with the nearest polygon it could reach if the goal is cut off, so comparing the
    // last one tells whether the path is complete.
    NavigationPath path{std::vector<Vec3>(kLongestPath), polygons[count - 1] == end->polygon};
    // The goal is not on that last polygon, so the path ends at the point of it nearest to `to`.
    if (!path.IsComplete) query_->closestPointOnPoly(polygons[count - 1], &to.x, &end->point.x, nullptr);
    int corners = 0;
    query_->findStraightPath(&start->point.x, &end->point.x, polygons.data(), count, &path.Corners[0].x, nullptr,
                             nullptr, &corners, kLongestPath);
    // The corners were allocated at full length for Detour to write into; the unused ones go.
    path.Corners.resize(corners);
    return corners > 0 ? std::optional(path) : std::nullopt;
}

std::optional<Vec3> WalkableMesh::Slide(Vec3 from, Vec3 to) const {
    const auto start = Locate(from, Navigation::kReach);
    if (!start) return std::nullopt;
    std::array<dtPolyRef, kLongestSlide> crossed;
    int count = 0;
    Vec3 end = start->point;
    query_->moveAlongSurface(start->polygon, &start->point.x, &to.x, &kAnyGround, &end.x, crossed.data(), &count,
                             kLongestSlide);
    Vec3 onGround = end;
    // `moveAlongSurface` does not fit the height of its result to the ground. The closest point on
    // the last polygon crossed does, and keeps an agent from sinking or floating on slopes.
    if (count > 0) query_->closestPointOnPoly(crossed[count - 1], &end.x, &onGround.x, nullptr);
    return onGround;
}

}  // namespace hoplark
