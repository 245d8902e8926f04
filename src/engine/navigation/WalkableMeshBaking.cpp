// From shapes to walkable polygons, by way of a grid of solid columns.
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <stdexcept>

#include "engine/navigation/WalkableMesh.h"
#include "engine/physics/simulation/Shape.h"

namespace hoplark {
namespace {

// This sets the vertical grain of the whole grid: walker height, step height and the spans of
// solid blocks are all measured in steps of it.
constexpr float kCellHeight = 0.05f;
constexpr int kMostCells = 4'000'000;
// The size of the pool from which a path search takes its nodes. When it runs out, Detour gives
// back the best partial path it has.
constexpr int kSearchNodes = 2048;
// These count cells.
constexpr int kSmallestIsland = 16;
// Smaller regions are joined to a neighbour where that is possible. At a cell size of 0.2 this is
// 16 square metres.
constexpr int kSmallestRegion = 400;
constexpr int kLongestEdge = 40;
constexpr float kEdgeError = 1.1f;
constexpr float kHeightSampling = 6;

// Recast and Detour report failure by return value. Throwing here leaves the constructor of
// `WalkableMesh`, so that no half-baked mesh comes into being.
void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the navigation surface is too large or too intricate to bake");
}

// Recast makes these objects with its own allocator, so each has to go back through its matching
// free function and not through `delete`. A throw between two stages releases them as well.
template <class T>
std::unique_ptr<T, void (*)(T*)> Owned(T* object, void (*release)(T*)) {
    return {object, release};
}

// Good for one bake: construct it over the bounds of all the shapes, since the grid cannot grow,
// then `Add` each shape, then call `Finish` once, which alters the columns.
class Baker {
public:
    Baker(const WalkerBuild& walker, Bounds bounds)
        : walker_(walker),
          height_(static_cast<int>(std::ceil(walker.Height / kCellHeight))),
          climb_(RoundToInt(walker.StepHeight / kCellHeight)) {
        // Floors at round heights lie just under the top of a cell, and so are baked where they are.
        bounds.Min.y = (std::floor(bounds.Min.y / kCellHeight) - 1.98f) * kCellHeight;
        bounds.Max.y += walker.Height;
        // The extra cell covers the remainder that the cast to int cuts off: 10.1 m at 0.2 gives
        // 51.5, hence 51 cells.
        const Vec3 cells = bounds.Size() / walker.CellSize + 1.f;
        // Has to come before the casts below, because a cell size of 0 makes the counts infinite.
        Require(walker.CellSize > 0 && cells.x * cells.z < kMostCells);
        Require(rcCreateHeightfield(&context_, *columns_, static_cast<int>(cells.x), static_cast<int>(cells.z),
                                    &bounds.Min.x, &bounds.Max.x, walker.CellSize, kCellHeight));
    }

    void Add(const Shape& shape) {
        for (const auto& [a, b, c] : shape.Triangles()) {
            // The angle is that of the face's winding, so undersides come out beyond 90 degrees.
            // Steep faces are still drawn, as ground that blocks and takes headroom but cannot be
            // stood on.
            const bool gentle = Angle(Normalized(Cross(b - a, c - a)), kUp) <= walker_.MaxSlope;
            const unsigned char area = gentle ? RC_WALKABLE_AREA : RC_NULL_AREA;
            Require(rcRasterizeTriangle(&context_, &a.x, &b.x, &c.x, area, *columns_, climb_));
        }
        // A mesh may be an open surface with no inside to fill. A shape no taller than the walker
        // needs no filling, since the headroom filter already rejects any floor within it.
        if (shape.Form().Kind != ShapeKind::Mesh && shape.WorldBounds().Size().y > walker_.Height) Fill(shape);
    }

    // Each stage feeds on the one before. Returns null if there is nowhere to stand, and throws if
    // a stage fails.
    std::shared_ptr<dtNavMesh> Finish() {
        // Goes before the other two filters, because it makes low obstacles next to walkable
        // ground walkable again and would undo their verdicts.
        rcFilterLowHangingWalkableObstacles(&context_, climb_, *columns_);
        rcFilterLedgeSpans(&context_, height_, climb_, *columns_);
        rcFilterWalkableLowHeightSpans(&context_, height_, *columns_);

        const auto ground = Owned(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        Require(rcBuildCompactHeightfield(&context_, height_, climb_, *columns_, *ground));
        // Draws the edges in by the radius, so that the polygons hold the middle of the walker. It
        // is rounded up: 0.5 at cells of 0.2 takes 3 cells.
        Require(
            rcErodeWalkableArea(&context_, static_cast<int>(std::ceil(walker_.Radius / walker_.CellSize)), *ground));
        // `rcBuildRegions` grows its regions from these distances and needs them in place.
        Require(rcBuildDistanceField(&context_, *ground));
        Require(rcBuildRegions(&context_, *ground, 0, kSmallestIsland, kSmallestRegion));

        const auto outlines = Owned(rcAllocContourSet(), rcFreeContourSet);
        Require(rcBuildContours(&context_, *ground, kEdgeError, kLongestEdge, *outlines));
        // Detour refuses to build from no vertices, so going on would turn an empty mesh into an
        // exception.
        if (outlines->nconts == 0) return nullptr;
        const auto polygons = Owned(rcAllocPolyMesh(), rcFreePolyMesh);
        Require(rcBuildPolyMesh(&context_, *outlines, DT_VERTS_PER_POLYGON, *polygons));
        const auto heights = Owned(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
        Require(rcBuildPolyMeshDetail(&context_, *polygons, *ground, kHeightSampling * walker_.CellSize, kCellHeight,
                                      *heights));
        return Assemble(*polygons, *heights);
    }

private:
    /// Triangles are only a skin: without this there would be floor to walk on inside a tall block.
    void Fill(const Shape& shape) {
        const Vec3 origin(columns_->bmin[0], columns_->bmin[1], columns_->bmin[2]);
        const Bounds& bounds = shape.WorldBounds();
        const glm::ivec3 first((bounds.Min - origin) / walker_.CellSize),
            last((bounds.Max - origin) / walker_.CellSize);
        // Clamped before the cast, as a span has few bits for its height. With the grid's base at
        // -0.099, a top at 2 m gives 41.98 and so level 41, where the skin's own cell begins.
        const auto level = [&](const RayHit& hit) {
            return static_cast<unsigned short>(Clamp((hit.Point.y - origin.y) / kCellHeight, 0, RC_SPAN_MAX_HEIGHT));
        };
        for (int z = first.z; z <= std::min(last.z, columns_->height - 1); ++z) {
            for (int x = first.x; x <= std::min(last.x, columns_->width - 1); ++x) {
                const Vec3 at = origin + (Vec3(x, 0, z) + 0.5f) * walker_.CellSize;
                // Both rays start a metre outside the bounds, because a ray that starts inside or
                // on a shape misses it.
                const auto top = shape.Cast({{at.x, bounds.Max.y + 1, at.z}, -kUp}, Physics::kUnlimited);
                const auto bottom = shape.Cast({{at.x, bounds.Min.y - 1, at.z}, kUp}, Physics::kUnlimited);
                // The column's middle passes beside the shape, or the shape is thinner there than
                // one cell and would give an empty span.
                if (!top || !bottom || level(*bottom) >= level(*top)) continue;
                // The filling is not walkable, but where it merges with the skin, tops within
                // `climb_` of each other keep the walkable mark, so the roof of a block stays
                // ground.
                Require(rcAddSpan(&context_, *columns_, x, z, level(*bottom), level(*top), RC_NULL_AREA, climb_));
            }
        }
    }

    std::shared_ptr<dtNavMesh> Assemble(rcPolyMesh& polygons, rcPolyMeshDetail& heights) const {
        // Detour's query filters turn away a polygon that has no flag set.
        std::fill_n(polygons.flags, polygons.npolys, 1);
        // Recast lifts these by a cell, which would make feet hover.
        for (int i = 0; i < heights.nverts; ++i) heights.verts[3 * i + 1] -= kCellHeight;

        dtNavMeshCreateParams source{};
        source.verts = polygons.verts;
        source.vertCount = polygons.nverts;
        source.polys = polygons.polys;
        source.polyAreas = polygons.areas;
        source.polyFlags = polygons.flags;
        source.polyCount = polygons.npolys;
        source.nvp = polygons.nvp;
        source.detailMeshes = heights.meshes;
        source.detailVerts = heights.verts;
        source.detailVertsCount = heights.nverts;
        source.detailTris = heights.tris;
        source.detailTriCount = heights.ntris;
        // These three are in world units, unlike `height_` and `climb_`.
        source.walkableHeight = walker_.Height;
        source.walkableRadius = walker_.Radius;
        source.walkableClimb = walker_.StepHeight;
        rcVcopy(source.bmin, polygons.bmin);
        rcVcopy(source.bmax, polygons.bmax);
        source.cs = polygons.cs;
        source.ch = polygons.ch;
        source.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&source, &data, &size));
        const auto mesh = std::make_shared<dtNavMesh>();
        // The flag hands the buffer to the mesh, which frees it with its tile, so nothing here may
        // free it.
        Require(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)));
        return mesh;
    }

    WalkerBuild walker_;
    int height_;  ///< in cells
    int climb_;   ///< in cells
    rcContext context_{false};
    std::unique_ptr<rcHeightfield> columns_ = std::make_unique<rcHeightfield>();
};

}  // namespace

// Leaves both pointers null if there are no bounds or no ground.
WalkableMesh::WalkableMesh(const std::vector<Shape>& shapes, const WalkerBuild& walker) {
    Bounds bounds;
    for (const Shape& shape : shapes) bounds.Add(shape.WorldBounds());
    if (bounds.IsEmpty()) return;
    Baker baker(walker, bounds);
    for (const Shape& shape : shapes) baker.Add(shape);
    mesh_ = baker.Finish();
    if (!mesh_) return;
    query_ = std::make_shared<dtNavMeshQuery>();
    // The query keeps a bare pointer to the mesh, so the mesh has to outlive it. Declaring `mesh_`
    // before `query_` sees to that on destruction.
    Require(dtStatusSucceed(query_->init(mesh_.get(), kSearchNodes)));
}

}  // namespace hoplark
