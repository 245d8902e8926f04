#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "core/scenes/FadeParticipants.h"
#include "engine/math/Math.h"

namespace hoplark {

class MiniGameSceneLoader;
class ReactionTrampoline;

/// Which side of a court a wall pad fits: `Cells5` runs along five cells.
enum class WallPadKind { Cells2, Cells3, Cells4, Cells5, Cells6, Cells7, Cells8 };

struct WallPad {
    WallPadKind Kind = WallPadKind::Cells2;
    Ref<Node> PadTemplate;

    static void Describe(Schema<WallPad>& type);
};

/// Builds a game's court in the shared hall: moves onto the hall's marker, lays out the trampoline cells and the wall
/// pads, and finds by rays where the avatar stands at each wall and corner. The fader keeps the screen covered until
/// it is ready.
///
/// Cell (x, y) stands at ((size + margin) * x, 0, -(size + margin) * y) under this node: columns run along +x and
/// rows along -z. Its node is named "Cell_x<x>_y<y>".
class CourtBuilder : public DebugBehaviour, public SlowScenePart {
public:
    static constexpr int DEFAULT_COURTWALLPADS_MINIMUM = 2;
    static constexpr int DEFAULT_COURTWALLPADS_MAXIMUM = 8;
    static constexpr int DEFAULT_COURTWALLPADS_COUNT = 7;

    Ref<Node> TrampolineTemplate;  ///< one cell, with a `ReactionTrampoline`
    int CourtCellXCount = 10;
    int CourtCellYCount = 10;
    Vec2 CellPadMargin{0.12f, 0.12f};     ///< the gap between cells, in metres
    float CloseCornersOffset = 0.38f;     ///< how far in from the first column the near pads stand, in metres
    float DiagonalWallFactor = 0.75f;     ///< how far beyond the outer cells the walls are looked for, in cells
    Vec3 DiagonalWallOffset{0, 0.2f, 0};  ///< from where a wall ray lands to where the avatar stands
    std::vector<WallPad> WallPads;
    /// Markers at the outer corners: left past the last row, left before the first, right past the last, right before
    /// the first.
    std::array<Ref<Node>, 4> Corners;
    bool tampolineIgnoreTriggers = false;
    bool IsReady = false;

    static void Describe(Schema<CourtBuilder>& type);

    Ref<MiniGameSceneLoader> SceneLoader();

    Ref<ReactionTrampoline> GetCell(int x, int y) const;
    /// None off the grid.
    Ref<Node> GetCellObject(int x, int y) const;
    /// The world point of a place on the grid; -1 and the counts are the walls round it, and the four corners.
    Vec3 GetCellMid(int x, int y) const;
    /// The cells in rows: x + y * `CourtCellXCount`.
    const std::vector<Ref<ReactionTrampoline>>& Cells() const { return _trampolines; }
    /// Sets every cell's trigger switch and lets its bed spring back.
    void ResetAllCells();

    Kind PartKind() const override { return Kind::CourtBuilder; }
    bool IsPartReady() const override { return IsReady; }

    void OnStart() override;

private:
    Routine Build();
    void MoveOntoLocator();
    void MakeCells();
    void MakeWallPads();
    Ref<Node> PadTemplateFor(int cells) const;
    void DetectWallPoints();
    /// The point where a straight downward ray from there lands, raised by `DiagonalWallOffset`.
    std::optional<Vec3> WallPointUnder(Vec3 from) const;
    /// The place of a cell under this node.
    Vec3 CourtFramePosition(int x, int y) const;

    Vec2 _cellSize{1, 1};
    std::vector<Ref<ReactionTrampoline>> _trampolines;
    std::vector<Vec3> _rowXMin, _rowXMax, _rowYMin, _rowYMax;
    std::array<Vec3, 4> _corner{};
    Ref<MiniGameSceneLoader> loader_;
    bool loaderFetched_ = false;
};

}  // namespace hoplark
