/*
 * Keeps a grid of cells that each hold a player id and a state, rewrites them as players are
 * placed, set off and land, and answers which cells are free. The grid takes its size from the
 * court in OnCreate, or in a later OnFrame if no court was there yet. A start placement waits in a
 * coroutine for the grid, whereas a jump or landing reported earlier meets a width of 0 and marks
 * no cell. GoToPosition leaves the player's id on the cells it quits, and Landed uses that id to
 * find and release them.
 */
#include "minigame/court/CourtPositioning.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {

std::string_view NameOf(CourtPositionState state) {
    switch (state) {
        case CourtPositionState::Empty: return "Empty";
        case CourtPositionState::Leaving: return "Leaving";
        case CourtPositionState::Entering: return "Entering";
        case CourtPositionState::Occupied: return "Occupied";
        case CourtPositionState::Disabled: return "Disabled";
    }
    return "?";
}

void CourtPositioning::Describe(Schema<CourtPositioning>& type) {
    type.Base<DebugBehaviour>().Field("players", &CourtPositioning::players);
}

void CourtPositioning::OnCreate() {
    MakeGrid();
}

void CourtPositioning::OnFrame() {
    if (!init) MakeGrid();
}

// Fractions are cut off, so a court of 5.9 by 5 gives 5 columns of 5 cells. Without a court
// nothing changes and init stays false, which makes OnFrame try again.
bool CourtPositioning::MakeGrid() {
    const Ref<CourtPlacer> court = CourtPlacer::GetInstance();
    if (!court) return false;
    const int width = static_cast<int>(std::trunc(court->Dimensions.Dimensions.x));
    const int height = static_cast<int>(std::trunc(court->Dimensions.Dimensions.y));
    // A negative size must be raised to 0 first, since as an unsigned count it would become huge.
    positions.assign(std::max(width, 0), std::vector<CourtPosition>(std::max(height, 0)));
    init = true;
    return true;
}

void CourtPositioning::StartPos(const Ref<Node>& player, int cell) {
    Start(PlaceAtStart(player, cell, 0, 0));
}

void CourtPositioning::StartPos(const Ref<Node>& player, int x, int y) {
    Start(PlaceAtStart(player, std::nullopt, x, y));
}

// The parameters are taken by value because the coroutine can outlive the caller's references
// while it waits.
Routine CourtPositioning::PlaceAtStart(Ref<Node> player, std::optional<int> cell, int x, int y) {
    while (!init) co_await NextFrame();
    // At width 5, index 7 becomes column 2, row 1. The width test keeps the division from running
    // on an empty grid.
    if (cell && Width() > 0) {
        x = *cell % Width();
        y = *cell / Width();
    }
    DebugLog(fmt::format("{},{}", Width(), Height()));
    DebugLog(fmt::format("{};{}", x, y));
    if (!Inside(x, y)) co_return;
    positions[x][y] = {GetPlayerID(player), CourtPositionState::Occupied};
}

void CourtPositioning::GoToPosition(const Ref<Node>& player, int x, int y) {
    if (!Inside(x, y)) return;
    const int id = GetPlayerID(player);
    for (std::vector<CourtPosition>& column : positions) {
        for (CourtPosition& position : column) {
            if (position.playerID == id) position.state = CourtPositionState::Leaving;
        }
    }
    // Written after the loop, so that a jump back onto a cell the player already holds ends as
    // Entering and not as Leaving.
    positions[x][y] = {id, CourtPositionState::Entering};
}

void CourtPositioning::Landed(const Ref<Node>& player, int cell) {
    const int id = GetPlayerID(player);
    for (std::vector<CourtPosition>& column : positions) {
        for (CourtPosition& position : column) {
            if (position.playerID != id) continue;
            position.playerID = -1;
            // A cell set off towards but not reached, or one left without a word, would stay held by nobody for
            // good; a player stands on one cell once it is down.
            if (position.state != CourtPositionState::Leaving) position.state = CourtPositionState::Empty;
        }
    }
    const int width = Width();
    // An index past the last row still releases the old cells but takes no new one: on a 5 by 5
    // grid, 25 / 5 is row 5, which fails the test.
    if (width > 0 && cell >= 0 && cell / width < Height()) {
        positions[cell % width][cell / width] = {id, CourtPositionState::Occupied};
    }
    PrintList();
}

// Ids are indices into players and are stored in the grid, so entries may only be appended;
// removing or reordering them would hand cells to other players.
int CourtPositioning::GetPlayerID(const Ref<Node>& player) {
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i] == player) return static_cast<int>(i);
    }
    Register(player);
    return static_cast<int>(players.size()) - 1;
}

std::vector<CourtPosition> CourtPositioning::FindPlayer(int id) const {
    std::vector<CourtPosition> found;
    for (const std::vector<CourtPosition>& column : positions) {
        for (const CourtPosition& position : column) {
            if (position.playerID == id) found.push_back(position);
        }
    }
    return found;
}

void CourtPositioning::Register(const Ref<Node>& player) {
    players.push_back(player);
}

void CourtPositioning::PrintList() const {
    if (!ShowDebug()) return;
    // Rows form the outer loop, although storage is by column, so that each log line shows one row
    // of the court.
    for (int y = 0; y < Height(); ++y) {
        std::string ids = "[", states = "[";
        for (int x = 0; x < Width(); ++x) {
            ids += fmt::format("{},", positions[x][y].playerID);
            states += fmt::format("{},", NameOf(positions[x][y].state));
        }
        DebugLog(ids + "]" + states + "]");
    }
}

bool CourtPositioning::Available(int cell) const {
    const int width = Width();
    if (width == 0 || cell < 0) return false;
    return Available(cell % width, cell / width);
}

bool CourtPositioning::Available(int x, int y) const {
    if (!Inside(x, y)) return false;
    const CourtPositionState state = positions[x][y].state;
    return state == CourtPositionState::Empty || state == CourtPositionState::Leaving;
}

}  // namespace hoplark
