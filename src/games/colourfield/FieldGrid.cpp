/*
 * Lays colour cells over a court and looks them up by column and row. A place without a cell holds
 * an empty reference, which `CellAt` returns as null just like a place off the grid, so callers
 * need a single test.
 */
#include "games/colourfield/FieldGrid.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtBuilder.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {

FieldGrid BuildFieldGrid(const Ref<Node>& cellTemplate, const CourtPlacer& court, Node& parent, Ref<BertGame> game,
                         const std::vector<Color>& colours) {
    const int width = court.Width(), height = court.Height();
    FieldGrid grid(static_cast<size_t>(std::max(width, 0)),
                   std::vector<Ref<FieldColor>>(static_cast<size_t>(std::max(height, 0))));
    if (!cellTemplate) return grid;
    cellTemplate->SetActive(false);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int index = column + row * width;
            // A court may count fewer cells than width x height; the places past its count stay
            // empty.
            if (index >= court.CellCount()) continue;
            const Ref<Node> copy = cellTemplate->Copy(court.CellPosition(index), kNoRotation, Ref<Node>(parent));
            copy->SetName(fmt::format("{}_{}", column, row));
            copy->SetActive(true);
            const Ref<FieldColor> cell = copy->Get<FieldColor>();
            if (!cell) continue;
            // `Init` has to come first: it hands over the colours, and the bed for cells that
            // paint one, which `SetCurrentColor` needs to tint anything but white.
            cell->Init(game, colours);
            cell->SetCurrentColor(0);
            grid[static_cast<size_t>(column)][static_cast<size_t>(row)] = cell;
        }
    }
    return grid;
}

bool CourtBuilt() {
    const Ref<CourtBuilder> builder = Scenes::Find<CourtBuilder>();
    return !builder || builder->IsReady;
}

FieldColor* CellAt(const FieldGrid& grid, int column, int row) {
    // The column is checked before it is used to reach the list whose length limits the row.
    if (column < 0 || row < 0 || column >= static_cast<int>(grid.size())) return nullptr;
    const auto& cells = grid[static_cast<size_t>(column)];
    if (row >= static_cast<int>(cells.size())) return nullptr;
    const Ref<FieldColor>& cell = cells[static_cast<size_t>(row)];
    return cell ? cell.Get() : nullptr;
}

}  // namespace hoplark
