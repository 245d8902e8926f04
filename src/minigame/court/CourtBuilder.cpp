/*
 * Builds the court over several frames and then answers where its cells, walls and corners are.
 * OnStart takes the cell size from the template and starts Build, which waits for the scene
 * loader, moves the court onto the marker, and then makes the cells and pads and casts the wall
 * rays. That order matters: the rays record world points, which would be stale if the court moved
 * afterwards. The lookups at the end read what those steps stored, and GetCellMid falls back on
 * plain grid arithmetic where a cell or wall entry is absent.
 */
#include "minigame/court/CourtBuilder.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/court/MiniGameSceneLoader.h"
#include "minigame/court/ReactionTrampoline.h"

namespace hoplark {
namespace {

constexpr float kProbeHeight = 10;  // metres above the court's floor, where the wall rays start
constexpr float kPadTilt = 270;     // degrees about the right axis: pads are modelled standing on their local z

}  // namespace

void WallPad::Describe(Schema<WallPad>& type) {
    type.Field("Kind", &WallPad::Kind).Field("PadTemplate", &WallPad::PadTemplate);
}

void CourtBuilder::Describe(Schema<CourtBuilder>& type) {
    type.Base<DebugBehaviour>()
        .Field("TrampolineTemplate", &CourtBuilder::TrampolineTemplate)
        .Field("CourtCellXCount", &CourtBuilder::CourtCellXCount)
        .Field("CourtCellYCount", &CourtBuilder::CourtCellYCount)
        .Field("CellPadMargin", &CourtBuilder::CellPadMargin)
        .Field("CloseCornersOffset", &CourtBuilder::CloseCornersOffset)
        .Field("DiagonalWallFactor", &CourtBuilder::DiagonalWallFactor)
        .Field("DiagonalWallOffset", &CourtBuilder::DiagonalWallOffset)
        .Field("WallPads", &CourtBuilder::WallPads)
        .Field("Corners", &CourtBuilder::Corners)
        .Field("tampolineIgnoreTriggers", &CourtBuilder::tampolineIgnoreTriggers)
        .Field("IsReady", &CourtBuilder::IsReady)
        .Action("ResetAllCells", &CourtBuilder::ResetAllCells);
}

// The flag, not the reference, records that the lookup was made, so a node without a loader is
// searched once and not on each call.
Ref<MiniGameSceneLoader> CourtBuilder::SceneLoader() {
    if (!loaderFetched_) {
        loader_ = Owner().Get<MiniGameSceneLoader>();
        loaderFetched_ = true;
    }
    return loader_;
}

// The size has to be known before Build runs, as cell, pad and probe positions are all multiples
// of it. Without a template or its trampoline, the size stays at 1 by 1.
void CourtBuilder::OnStart() {
    if (TrampolineTemplate) {
        if (const Ref<ReactionTrampoline> cell = TrampolineTemplate->Get<ReactionTrampoline>()) _cellSize = cell->Size;
    }
    Start(Build());
}

Routine CourtBuilder::Build() {
    if (const Ref<MiniGameSceneLoader> loader = SceneLoader()) {
        // Loading runs as a routine of its own and is polled through IsDone. Without a loader the
        // court is built where it already stands.
        Start(loader->Load());
        while (!loader->IsDone) co_await NextFrame();
        MoveOntoLocator();
    }
    co_await NextFrame();
    MakeCells();
    MakeWallPads();
    DetectWallPoints();
    ResetAllCells();
    // Set last, because IsPartReady reports this flag: raising it earlier would let the court be
    // shown before its cells and wall points exist.
    IsReady = true;
}

void CourtBuilder::MoveOntoLocator() {
    const Ref<MiniGameSceneLoader> loader = SceneLoader();
    DebugLog(fmt::format("Checking existance of MiniGameLocator {}", loader->MiniGameLocatorName));
    const Ref<MiniGameLocator> locator = loader->MiniGameLocator;
    if (!locator) {
        DebugLogWarning(fmt::format("Could not find MiniGameLocator {}", loader->MiniGameLocatorName));
        return;
    }
    Node& marker = locator->Owner();
    const Vec3 at = marker.Position(), euler = marker.Euler();
    DebugLog(fmt::format("Found MiniGameLocator {} at ({}, {}, {}), ({}, {}, {})", marker.Name(), at.x, at.y, at.z,
                         euler.x, euler.y, euler.z));
    // A court set straight into a scene, with nothing above it, moves itself.
    const Ref<Node> parent = Owner().Parent();
    // Moving the parent carries along whatever else hangs under it, and this node keeps its local
    // offset there.
    Node& court = parent ? *parent : Owner();
    court.SetRotation(marker.Rotation());
    court.SetPosition(at);
    // The marker goes last, since its name and pose are still read above.
    marker.Destroy();
}

// With cells of 1 by 1 and margins of 0.12, cell (2, 3) stands at (2.24, 0, -3.36). The function
// does not check the range, so GetCellMid can also use it for places off the grid.
Vec3 CourtBuilder::CourtFramePosition(int x, int y) const {
    return {(_cellSize.x + CellPadMargin.x) * static_cast<float>(x), 0,
            -(_cellSize.y + CellPadMargin.y) * static_cast<float>(y)};
}

// The cells are stored row by row, and GetCell computes its index from that order. A failed copy
// therefore ends the whole job: skipping just one cell would shift every later cell to a wrong
// index.
void CourtBuilder::MakeCells() {
    for (int y = 0; y < CourtCellYCount; ++y) {
        for (int x = 0; x < CourtCellXCount; ++x) {
            const Ref<Node> copy = TrampolineTemplate ? TrampolineTemplate->Copy(Owner()) : Ref<Node>();
            const Ref<ReactionTrampoline> cell = copy ? copy->Get<ReactionTrampoline>() : Ref<ReactionTrampoline>();
            if (!cell) {
                DebugLogError(fmt::format("Cannot instantiate a Cell at location x:{}, y: {}", x, y));
                if (copy) copy->Destroy();
                return;
            }
            copy->SetName(fmt::format("Cell_x{}_y{}", x, y));
            copy->SetLocalPosition(CourtFramePosition(x, y));
            cell->X = x;
            cell->Y = y;
            _trampolines.push_back(cell);
        }
    }
    DebugLog(fmt::format("Installed {}x{} Cells", CourtCellXCount, CourtCellYCount));
}

// The kinds count from 0, so Cells5 has the value 3, and 3 + 2 gives five cells. The first entry
// with a matching kind wins; a size that is not listed gives an empty reference.
Ref<Node> CourtBuilder::PadTemplateFor(int cells) const {
    for (const WallPad& pad : WallPads) {
        if (static_cast<int>(pad.Kind) + DEFAULT_COURTWALLPADS_MINIMUM == cells) return pad.PadTemplate;
    }
    return {};
}

void CourtBuilder::MakeWallPads() {
    const Ref<Node> alongX = PadTemplateFor(CourtCellXCount), alongY = PadTemplateFor(CourtCellYCount);
    // With five columns, cells of 1 and margins of 0.12, the width is 1.12 * 4 - 0.24 = 4.24. The
    // depth for five rows is the same figure negated, -4.24, because rows run along -z.
    const float width = (_cellSize.x + CellPadMargin.x) * static_cast<float>(CourtCellXCount - 1) - 2 * CellPadMargin.x;
    const float depth = 2 * CellPadMargin.y - (_cellSize.y + CellPadMargin.y) * static_cast<float>(CourtCellYCount - 1);
    // The pad is held by reference to the two locals above, so a placement must not outlive this
    // call.
    struct Placement {
        const Ref<Node>& pad;
        Vec3 at;
        float yaw;  // degrees about up, after the tilt
    };
    const Placement placements[] = {
        {alongX, {width, 0, 0}, 90},
        {alongX, {CloseCornersOffset, 0, depth}, -90},
        {alongY, {CloseCornersOffset, 0, 0}, 0},
        {alongY, {width, 0, depth}, 180},
    };
    for (const Placement& placement : placements) {
        if (!placement.pad) {
            DebugLogError("No wall pad fits a side of this court");
            continue;
        }
        const Ref<Node> pad = placement.pad->Copy(Owner());
        pad->SetLocalRotation(FromEuler({kPadTilt, placement.yaw, 0}));
        pad->SetLocalPosition(placement.at);
    }
}

// The ray takes in every layer and has no length limit, so it lands on the first thing below. The
// offset is added along the world's axes and does not turn with the court.
std::optional<Vec3> CourtBuilder::WallPointUnder(Vec3 from) const {
    const std::optional<RayHit> hit = Physics::CastRay({from, -kUp}, Physics::kUnlimited, LayerMask::All());
    if (!hit) return std::nullopt;
    return hit->Point + DiagonalWallOffset;
}

void CourtBuilder::DetectWallPoints() {
    for (size_t i = 0; i < Corners.size(); ++i) {
        if (!Corners[i]) continue;
        const Vec3 corner = Corners[i]->Position();
        if (const std::optional<Vec3> point = WallPointUnder({corner.x, kProbeHeight, corner.z})) {
            _corner[i] = *point;
        } else {
            DebugLogException(
                std::runtime_error("Scene is in an incorrect position!  make sure you position the court, "
                                   "so the corners can be detected correctly."));
        }
    }
    // Without the first marker there is nothing to probe with. The wall lists then stay empty, and
    // GetCellMid answers from the grid instead.
    if (!Corners[0]) return;

    // The first corner's marker stands in for a probe in the frame of the node that the court moved with.
    Node& probe = *Corners[0];
    // The marker is only borrowed, so its parent and world position are kept here to be restored
    // at the end.
    const Ref<Node> home = probe.Parent();
    const Vec3 homePosition = probe.Position();
    const Ref<Node> parent = Owner().Parent();
    probe.SetParent(parent ? parent : Ref<Node>(Owner()), Keep::WorldPose);
    const auto probeAt = [&](float x, float z, std::vector<Vec3>& into, std::string_view missed) {
        probe.SetLocalPosition({x, kProbeHeight, z});
        if (const std::optional<Vec3> point = WallPointUnder(probe.Position())) {
            into.push_back(*point);
        } else {
            DebugLogError(missed);
        }
    };

    // With cells of 1, margins of 0.12, a factor of 0.75 and five columns, the near probe stands
    // at x = -0.87 and the far one at 5.6 - 0.25 = 5.35. The last column is at 4.48, so both lie
    // 0.87 beyond their outer column. The rows work alike with the sign of z turned.
    const float f = DiagonalWallFactor, sx = _cellSize.x, sy = _cellSize.y, mx = CellPadMargin.x, my = CellPadMargin.y;
    _rowXMin.clear(), _rowXMax.clear(), _rowYMin.clear(), _rowYMax.clear();
    for (int i = 0; i < CourtCellYCount; ++i) {
        const float z = -(sy + my) * static_cast<float>(i);
        probeAt(-(sx * f + mx), z, _rowXMin, "Could not detect columns.");
        probeAt((sx + mx) * static_cast<float>(CourtCellXCount) - sx * (1 - f), z, _rowXMax,
                "Could not detect columns.");
    }
    for (int i = 0; i < CourtCellXCount; ++i) {
        const float x = (sx + mx) * static_cast<float>(i);
        probeAt(x, sy * f + my, _rowYMin, "Could not detect rows.");
        probeAt(x, -(sy + my) * static_cast<float>(CourtCellYCount) + sy * (1 - f), _rowYMax, "Could not detect rows.");
    }
    // The parent comes back first and the position second: keeping the world pose would otherwise
    // leave the marker at the last probe's place.
    probe.SetParent(home, Keep::WorldPose);
    probe.SetPosition(homePosition);
}

// Before the cells are made the list is empty and this does nothing, so the action can be called
// at any time.
void CourtBuilder::ResetAllCells() {
    for (const Ref<ReactionTrampoline>& cell : _trampolines) {
        if (!cell) continue;
        cell->IgnoreTrigger = tampolineIgnoreTriggers;
        cell->Init();
    }
}

// Only the combined index is checked, so x must lie within the columns: with ten columns, (10, 0)
// would give cell (0, 1). An index beyond the cells made so far gives an empty reference.
Ref<ReactionTrampoline> CourtBuilder::GetCell(int x, int y) const {
    const int index = x + y * CourtCellXCount;
    if (index < 0 || index >= static_cast<int>(_trampolines.size())) return {};
    return _trampolines[index];
}

Ref<Node> CourtBuilder::GetCellObject(int x, int y) const {
    // An x past the last column would otherwise wrap into the next row.
    if (x >= CourtCellXCount || y >= CourtCellYCount) return {};
    const Ref<ReactionTrampoline> cell = GetCell(x, y);
    return cell ? Ref<Node>(&cell->Owner()) : Ref<Node>();
}

Vec3 CourtBuilder::GetCellMid(int x, int y) const {
    // Where a wall ray missed, the place that the grid would give it.
    const auto entry = [&](const std::vector<Vec3>& points, int i) {
        return i >= 0 && i < static_cast<int>(points.size()) ? points[i]
                                                             : Owner().PointToWorld(CourtFramePosition(x, y));
    };
    const bool left = x < 0, right = x >= CourtCellXCount, before = y < 0, past = y >= CourtCellYCount;
    // Corners are settled before walls, as a corner is also off to one side. Once these four are
    // ruled out, the remaining coordinate lies on the grid and can index a wall list.
    if (left && before) return _corner[1];
    if (left && past) return _corner[0];
    if (right && before) return _corner[3];
    if (right && past) return _corner[2];
    if (left) return entry(_rowXMin, y);
    if (right) return entry(_rowXMax, y);
    if (before) return entry(_rowYMin, x);
    if (past) return entry(_rowYMax, x);
    if (const Ref<ReactionTrampoline> cell = GetCell(x, y)) return cell->Owner().Position();
    // Reached when the cell was not made, for instance before Build has come that far.
    return Owner().PointToWorld(CourtFramePosition(x, y));
}

}  // namespace hoplark
