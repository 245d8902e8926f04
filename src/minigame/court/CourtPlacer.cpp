/*
 * Prepares a court when its scene starts and keeps the records of what lies on its cells and wall
 * places. OnStart brings the record lists to the length of the position lists, then starts the
 * pattern routine, the random placement, or both. The setters and CellOccupied go through
 * Interests, which picks the cell or the wall list, so one index means different places depending
 * on the border flag. The grid questions at the end work from the dimensions alone and change
 * nothing.
 */
#include "minigame/court/CourtPlacer.h"

#include <pugixml.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

// Held as a service of the current world, so each world has its own court.
struct Shared {
    Ref<CourtPlacer> instance;
};

}  // namespace

void CourtPlacer::Describe(Schema<CourtPlacer>& type) {
    type.Base<DebugBehaviour>()
        .Field("miniGame", &CourtPlacer::miniGame)
        .Field("Dimensions", &CourtPlacer::Dimensions)
        .Field("CellPositions", &CourtPlacer::CellPositions)
        .Field("cellPositionsInterest", &CourtPlacer::cellPositionsInterest)
        .Field("borderPositions", &CourtPlacer::borderPositions)
        .Field("borderPositionsInterest", &CourtPlacer::borderPositionsInterest)
        .Field("UsePlaceItemsLogic", &CourtPlacer::UsePlaceItemsLogic)
        .Field("KeepItemInfo", &CourtPlacer::KeepItemInfo)
        .Field("PlaceableItems", &CourtPlacer::PlaceableItems)
        .Field("UseXMLPatternLogic", &CourtPlacer::UseXMLPatternLogic)
        .Field("XMLPatternLogic", &CourtPlacer::XMLPatternLogic)
        .Field("UseRandomItemPlacement", &CourtPlacer::UseRandomItemPlacement)
        .Field("MinDistanceFromPlayer", &CourtPlacer::MinDistanceFromPlayer)
        .Field("RandomItemPlacement", &CourtPlacer::RandomItemPlacement)
        .Field("CourtCleared", &CourtPlacer::CourtCleared)
        .Field("isWaiting", &CourtPlacer::isWaiting)
        .Field("SpeedRange", &CourtPlacer::SpeedRange)
        .Field("WaitRange", &CourtPlacer::WaitRange)
        .Field("fullyEnwall", &CourtPlacer::fullyEnwall)
        .Field("northBorder", &CourtPlacer::northBorder)
        .Field("eastBorder", &CourtPlacer::eastBorder)
        .Field("southBorder", &CourtPlacer::southBorder)
        .Field("westBorder", &CourtPlacer::westBorder)
        .Field("useBorderPositions", &CourtPlacer::useBorderPositions)
        .Field("borderDistance", &CourtPlacer::borderDistance)
        .Field("borderHeight", &CourtPlacer::borderHeight)
        .Field("RemoveFromField", &CourtPlacer::RemoveFromField)
        .Field("courtIsPaused", &CourtPlacer::courtIsPaused)
        .Field("debugging", &CourtPlacer::debugging)
        .Field("FieldNumber", &CourtPlacer::FieldNumber)
        .Field("FieldCreated", &CourtPlacer::FieldCreated)
        .Field("FirstFieldCreated", &CourtPlacer::FirstFieldCreated)
        .Action("ClearLastInfo", &CourtPlacer::ClearLastInfo)
        .Action("RemoveItemsFromField", &CourtPlacer::RemoveItemsFromField)
        .Action("SetCellIntrest", &CourtPlacer::SetCellIntrest)
        .Action("SetCellState", &CourtPlacer::SetCellState);
}

// The constructor and destructor are defined here because the header only declares the XML
// document, and a unique_ptr needs the full type to delete it.
CourtPlacer::CourtPlacer() : xmlDoc(std::make_unique<pugi::xml_document>()) {}

CourtPlacer::~CourtPlacer() = default;

Ref<CourtPlacer> CourtPlacer::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    // The scene is searched again whenever the reference is empty, so a court that turns up later
    // is still found.
    if (!shared.instance) shared.instance = Scenes::Find<CourtPlacer>();
    return shared.instance;
}

// A game assigned to the field takes precedence over the scene's own.
Ref<MiniGame> CourtPlacer::Game() {
    return miniGame ? miniGame : MiniGame::GetInstance();
}

float CourtPlacer::miniGameScore() {
    const Ref<MiniGame> game = Game();
    return game ? game->GlobalScore() : 0;
}

void CourtPlacer::OnStart() {
    for (const Ref<Node>& marker : {Dimensions.StartPoint, Dimensions.EndPoint}) {
        if (marker) marker->SetActive(false);
    }
    Dimensions.VizualizeGrid = Dimensions.CreateGrid = false;
    // Records of the right length are kept, so values set up in the scene survive. On a mismatch
    // the whole list is zeroed, which gives each position a record that the setters can reach.
    if (cellPositionsInterest.size() != CellPositions.size())
        cellPositionsInterest.assign(CellPositions.size(), Vec3(0));
    if (borderPositionsInterest.size() != borderPositions.size())
        borderPositionsInterest.assign(borderPositions.size(), Vec3(0));

    if (!UsePlaceItemsLogic) return;
    if (UseXMLPatternLogic && XMLPatternLogic) {
        // Comments count as nodes: a board followed by one is not the last.
        const pugi::xml_parse_result parsed =
            xmlDoc->load_string(XMLPatternLogic->Text.c_str(), pugi::parse_default | pugi::parse_comments);
        // A failed parse is only logged: the placer still starts and walks whatever nodes were
        // read.
        if (!parsed) DebugLogError(fmt::format("The pattern does not read: {}", parsed.description()));
        startTimeDebug = Time::Now();
        Start(PlacerLogic());
    }
    // This does not depend on the pattern, so both kinds of placement can run side by side and
    // share one item list.
    if (UseRandomItemPlacement) Start(RandomPlacement(RandomItemPlacement.PlaceTime()));
}

// The list and the flag are reset before the game is looked up, so this happens without a game
// too. Only the records go; the items' nodes are not destroyed here.
void CourtPlacer::ClearLastInfo(bool last) {
    CurrentItems.clear();
    CourtCleared = false;
    const Ref<MiniGame> game = Game();
    if (!game) return;
    if (last) {
        game->ClearGamePush();
    } else {
        game->ClearBoardPush();
    }
}

// The cell is given as (column, row): on a court 5 wide, (3, 2) becomes index 13.
void CourtPlacer::SetCellIntrest(int type, Vec2 cell) {
    SetCellIntrestAdvanced(type, RoundToInt(cell.x + cell.y * static_cast<float>(Width())), false);
}

// Codes are stored one higher so that 0 can mean no item: type 2 is kept as 3, and type -1 clears
// the place. An index off the list throws.
void CourtPlacer::SetCellIntrestAdvanced(int type, int index, bool border) {
    Interests(border).at(index).x = static_cast<float>(type + 1);
}

void CourtPlacer::SetCellState(int state, Vec2 cell) {
    SetCellStateAdvanced(state, RoundToInt(cell.x + cell.y * static_cast<float>(Width())), false);
}

void CourtPlacer::SetCellStateAdvanced(int state, int index, bool border) {
    Interests(border).at(index).y = static_cast<float>(state);
}

// A place that an avatar is still entering counts as taken. The state is kept as a float, hence
// the rounding before it is compared.
bool CourtPlacer::CellOccupied(int index, bool border) const {
    const auto state = static_cast<CellState>(RoundToInt(Interests(border).at(index).y));
    return state == CellState::Entering || state == CellState::Occupied;
}

// On a 5 by 5 court with centre 12 and radius 1, this gives 11, 13, 17 and 7, then the diagonals
// 6, 16, 8 and 18. The centre is not included, and a radius below 1 gives an empty list.
std::vector<int> CourtPlacer::GetAdjacentCells(int centre, int radius, bool onlyStraight) const {
    const int width = std::max(Width(), 1), count = CellCount();
    std::vector<int> cells;
    // Once a side runs off the grid it stays off for the wider rings.
    bool left = true, right = true, down = true, up = true;
    for (int r = 1; r <= radius; ++r) {
        // The test asks whether the cell one step nearer is in the first column. From 11 on a
        // court 5 wide, ring 2 fails, as 10 % 5 is 0. Ring 3 alone would pass with 9 % 5 = 4 and
        // wrap into the row above, so the earlier failure is carried on.
        left = left && (centre - r + 1) % width != 0;
        right = right && (centre + r) % width != 0;
        down = down && centre + r * width < count;
        up = up && centre - r * width >= 0;
        if (left) cells.push_back(centre - r);
        if (right) cells.push_back(centre + r);
        if (down) cells.push_back(centre + r * width);
        if (up) cells.push_back(centre - r * width);
        if (onlyStraight) continue;
        // Up-left, down-left, up-right, down-right: each block of the ring whose two straight sides are on the grid.
        for (const auto& [across, along] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
            if (!(across < 0 ? left : right) || !(along < 0 ? up : down)) continue;
            cells.push_back(centre + across * r + along * r * width);
            // Fills the ring between its corner and its straight arms. At r = 2 each quarter adds
            // two such cells, so a full ring has 4 + 4 + 8 = 16.
            for (int k = 1; k < r; ++k) {
                cells.push_back(centre + across * r + along * k * width);
                cells.push_back(centre + across * k + along * r * width);
            }
        }
    }
    return cells;
}

bool CourtPlacer::IsPointInCourt(Vec2 point, bool& hitBorder) const {
    // This is set for points on the court too, so it tells something only when the result is
    // false.
    hitBorder = true;
    const float width = static_cast<float>(Width()), height = static_cast<float>(Height());
    if (point.x >= 0 && point.x < width && point.y >= 0 && point.y < height) return true;
    if (fullyEnwall) return false;
    // Off a corner, one side without a wall is enough to leave the way open.
    const bool open = (point.x < 0 && !westBorder) || (point.x >= width && !eastBorder) ||
                      (point.y < 0 && !northBorder) || (point.y >= height && !southBorder);
    hitBorder = !open;
    return false;
}

}  // namespace hoplark
