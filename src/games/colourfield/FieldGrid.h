#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class BertGame;
class CourtPlacer;
class FieldColor;
class Node;

/// The colour cells of a court, [column][row], as the game and the mission maker both lay them out.
using FieldGrid = std::vector<std::vector<Ref<FieldColor>>>;

/// A copy of the template on every cell of the court, unturned, under `parent`, named column + "_" + row, bound to the
/// game (or to none) and showing colour 0. A copy without a `FieldColor` leaves its place empty.
FieldGrid BuildFieldGrid(const Ref<Node>& cellTemplate, const CourtPlacer& court, Node& parent, Ref<BertGame> game,
                         const std::vector<Color>& colours);

/// Whether the scene's trampolines stand where they will be played, which the cells that paint their beds need: true
/// once the court builder is done, or when there is none.
bool CourtBuilt();

/// The cell at (column, row); null off the grid.
FieldColor* CellAt(const FieldGrid& grid, int column, int row);

}  // namespace hoplark
