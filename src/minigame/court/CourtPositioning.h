#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

/// Who holds a cell of the court when several jumpers share it. Its order differs from `CellState`'s.
enum class CourtPositionState { Empty, Leaving, Entering, Occupied, Disabled };

std::string_view NameOf(CourtPositionState state);

/// One cell's holder: a player's id (-1 for nobody) and how it holds the cell.
struct CourtPosition {
    int playerID = -1;
    CourtPositionState state = CourtPositionState::Empty;

    friend bool operator==(const CourtPosition&, const CourtPosition&) = default;
};

/// Keeps track of which jumper stands on, is jumping onto or is leaving each cell when the avatar and computer
/// opponents share one court, so that an opponent picks a free cell before it jumps. It stands beside the game, and
/// its grid has the court's size.
///
/// A player's id is its place in `players`, given as it is first seen. A cell index is column + row * width, as the
/// court and the jump controller count them. `Leaving` counts as free. A player may hold several cells while it is in
/// the air; its landing releases all but the one it lands on.
class CourtPositioning : public DebugBehaviour {
public:
    /// [column][row]
    std::vector<std::vector<CourtPosition>> positions;
    std::vector<Ref<Node>> players;
    bool init = false;

    static void Describe(Schema<CourtPositioning>& type);

    bool IsInitialized() const { return init; }
    int Width() const { return static_cast<int>(positions.size()); }
    int Height() const { return positions.empty() ? 0 : static_cast<int>(positions.front().size()); }

    /// Once the grid exists, marks the player's start cell held.
    void StartPos(const Ref<Node>& player, int cell);
    void StartPos(const Ref<Node>& player, int x, int y);
    /// The player sets off towards (x, y): its cells become `Leaving` and that one `Entering`. Off the grid, nothing.
    void GoToPosition(const Ref<Node>& player, int x, int y);
    /// The player came down on a cell, which it now holds; every other cell it held is let go.
    void Landed(const Ref<Node>& player, int cell);
    /// Appends a player not yet known.
    int GetPlayerID(const Ref<Node>& player);
    /// The cells that a player's id holds, column by column.
    std::vector<CourtPosition> FindPlayer(int id) const;
    void Register(const Ref<Node>& player);
    void PrintList() const;
    bool Available(int cell) const;
    /// False off the grid.
    bool Available(int x, int y) const;
    /// The cell (x, y); the caller keeps to the grid.
    const CourtPosition& At(int x, int y) const { return positions.at(x).at(y); }

    void OnCreate() override;
    void OnFrame() override;

private:
    /// Makes the grid the court's size, once the scene has a court.
    bool MakeGrid();
    bool Inside(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < Height(); }
    /// `cell` is an index when given, else (x, y) is the cell.
    Routine PlaceAtStart(Ref<Node> player, std::optional<int> cell, int x, int y);
};

}  // namespace hoplark
