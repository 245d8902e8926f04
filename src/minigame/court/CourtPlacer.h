#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "minigame/court/CourtRecords.h"
#include "minigame/court/LevelText.h"
#include "minigame/game/GameParticipants.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace hoplark {

class MiniGame;

/// The court of a game scene as the game sees it: where each cell and each place along the walls is, what lies on
/// each and who stands there, and the items on the cells. It lays out the boards of a level one after the other from
/// a pattern, or drops items at random, tells the game when a board is cleared, and pushes everything off at the end.
///
/// Cells are in rows: cell (x, y) is index x + y * width. A place's record holds the code + 1 of the item of interest
/// on it (0 for none), its `CellState`, and a third number that the court carries for the games.
///
/// A pattern is XML: under its root, "startTime" sets the clock, and each "field" is a board. A board's "bonusTime"
/// ("5" or "5,Seconds Bonus") adds time; each of its other children is a row, whose children are cells reading
/// "code,high" (code 0 for nothing, n for the n-th of `PlaceableItems`; high above 0 puts it at `HighPoint`).
class CourtPlacer : public DebugBehaviour, public MiniGameCourt {
public:
    Ref<MiniGame> miniGame;
    cDimensions Dimensions;
    std::vector<Vec3> CellPositions;  ///< in the world, in rows
    std::vector<Vec3> cellPositionsInterest;
    std::vector<Vec3> borderPositions;  ///< where the avatar can stand along the walls
    std::vector<Vec3> borderPositionsInterest;
    bool UsePlaceItemsLogic = true;
    eKeepItemInformation KeepItemInfo = eKeepItemInformation::CoinBase;
    std::vector<Ref<Node>> PlaceableItems;  ///< templates
    bool UseXMLPatternLogic = true;
    Asset<LevelText> XMLPatternLogic;  ///< a game may put its level's pattern here before the court first runs
    bool UseRandomItemPlacement = false;
    float MinDistanceFromPlayer = 3;  ///< metres from the avatar's centre to a randomly placed item
    cRandomItemPlacement RandomItemPlacement;
    std::vector<cCurrentItems> CurrentItems;
    bool CourtCleared = false;
    bool isWaiting = false;       ///< a game holds random placement
    Vec2 SpeedRange{1.5f, 2.5f};  ///< metres a second of the final push-up
    Vec2 WaitRange{0.5f, 3};      ///< seconds before it
    bool fullyEnwall = true;
    bool northBorder = true;  ///< rows below 0
    bool eastBorder = true;   ///< columns at or past the width
    bool southBorder = true;  ///< rows at or past the height
    bool westBorder = true;   ///< columns below 0
    bool useBorderPositions = false;
    float borderDistance = 2;
    float borderHeight = 1.5f;
    bool RemoveFromField = false;  ///< the final push-up has begun
    bool courtIsPaused = false;
    bool debugging = false;
    float startTimeDebug = 0;
    float currentTimeDebug = 0;
    std::string debugTime, debugScore, debugCourtNames;
    int FieldNumber = 0;
    bool FieldCreated = false;
    bool FirstFieldCreated = false;

    static void Describe(Schema<CourtPlacer>& type);
    /// The scene's court; empty when it has none.
    static Ref<CourtPlacer> GetInstance();

    CourtPlacer();
    ~CourtPlacer() override;

    float miniGameScore();
    int Width() const { return RoundToInt(Dimensions.Dimensions.x); }
    int Height() const { return RoundToInt(Dimensions.Dimensions.y); }

    Routine PlacerLogic();
    Routine GettingFieldInformation(pugi::xml_node field);
    void PlaceItems(Vec3 position, const std::string& text);
    /// Ends a board: the game's board clear, or its whole-game clear after the last.
    void ClearLastInfo(bool last);
    Routine RandomPlacement(float delay);
    /// Takes out the first record of an item, as a collected item does for itself.
    void RemoveItem(const Node& item);

    void SetCellIntrest(int type, Vec2 cell);
    void SetCellIntrestAdvanced(int type, int index, bool border);
    void SetCellState(int state, Vec2 cell);
    void SetCellStateAdvanced(int state, int index, bool border);
    bool CellOccupied(int index, bool border) const;
    /// The cells round a centre, ring by ring, without wrapping round a row's end.
    std::vector<int> GetAdjacentCells(int centre, int radius, bool onlyStraight) const;
    /// Whether a point (column, row) lies on the court; off it, `hitBorder` says whether a wall stops the avatar.
    bool IsPointInCourt(Vec2 point, bool& hitBorder) const;
    /// Once: lets everything on the court float up and away.
    void RemoveItemsFromField();
    Routine PushItemsUp();

    int CellCount() const override { return static_cast<int>(CellPositions.size()); }
    Vec3 CellPosition(int index) const override { return CellPositions.at(index); }

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<MiniGame> Game();
    bool IsHeld();
    /// Whether a point lies closer than `MinDistanceFromPlayer` to the avatar's centre; never without an avatar.
    bool IsNearTheAvatar(Vec3 point);
    /// Copies a template to a place and lists it.
    void Place(const Ref<Node>& item, Vec3 position);
    /// Forgets items that were destroyed without taking themselves off the list.
    void ForgetVanished();
    std::vector<Vec3>& Interests(bool border) { return border ? borderPositionsInterest : cellPositionsInterest; }
    const std::vector<Vec3>& Interests(bool border) const {
        return border ? borderPositionsInterest : cellPositionsInterest;
    }

    std::unique_ptr<pugi::xml_document> xmlDoc;
    bool patternFailed_ = false;
};

}  // namespace hoplark
