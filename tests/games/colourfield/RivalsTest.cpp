#include <set>

#include "games/GamesTypes.h"
#include "games/colourfield/AIBertJumper.h"
#include "games/colourfield/AIBertNavigatePushField.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/CourtPositioning.h"
#include "minigame/player/PlayerTest.h"

namespace hoplark {
namespace {

constexpr int kPlayer = BertGame::kPlayerColour, kOpponent = BertGame::kOpponentColour;

/// The colour field's Versus on the hall's tap court (5 x 5 cells 3.2 apart, columns along -z and rows along -x, the
/// start point turned half round), with the player's avatar bouncing in the middle and the two kinds of opponent: the
/// hunter starts in the first corner and the wanderer in the last.
struct Rivals : PlayerTest {
    Rivals() { RegisterGamesTypes(TypeRegistry::Current()); }

    static std::string TapCourt(const std::string& more) {
        std::string cells, pads;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                cells += fmt::format("[{}, 0.6, {}],", 6.4f - 3.2f * row, 6.4f - 3.2f * column);
            }
        }
        for (int i = 0; i < 5; ++i) pads += fmt::format("[9, 0.5, {0}], [-9, 0.5, {0}],", 6.4f - 3.2f * i);
        cells.pop_back();
        pads.pop_back();
        return "- name: Court\n  CourtPlacer: {Dimensions: {Dimensions: [5, 5], StartPoint: Start}, "
               "UsePlaceItemsLogic: "
               "false, CellPositions: [" +
               cells + "], borderPositions: [" + pads + "]" + more +
               "}\n- {name: Start, at: [7.9, 0.6, 7.9], turn: [0, 180, 0]}\n";
    }

    /// `hunter` and `wanderer` add fields to each opponent; `court` to the court.
    void LoadVersus(const std::string& hunter = "", const std::string& wanderer = "", const std::string& court = "") {
        // As in the scene: each opponent on a node before its body, whose controller moves the figure under it.
        const std::string body =
            std::string("      children:\n        - name: Body\n          PlayerController: {Avatar: ./Figure, ") +
            kPlayable + "}\n          children: [{name: Figure}]\n";
        Load(R"(
- name: Game
  PlayerStats: {gameType: Nb}
  CourtPositioning: {}
  BertGame:
    AvatarController: Player
    Timing: {TimingType: CountDown, StartTime: 30}
    difficulties: [{difficulty: Easy, gameType: Versus, fieldColors: [white, teal, coral]}]
    cellTemplate: Cell
    versusAI: Rivals
- {name: Cell, active: false, FieldColor: {}}
)" + TapCourt(court) +
             R"(
- name: Rivals
  children:
    - name: Hunter
      AIBertJumper: {playerController: ./Body, )" +
             hunter + "}\n" + body + R"(    - name: Wanderer
      AIBertNavigatePushField: {playerController: ./Body, )" +
             wanderer + "}\n" + body + R"(- name: Player
  PlayerController: {Avatar: ./Figure, )" +
             kPlayable + R"(}
  children: [{name: Figure}]
)");
    }

    void Reveal() {
        Bert().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Bert().GameState == MiniGame::eGameStates::Play; }, 10));
    }

    static BertGame& Bert() { return On<BertGame>("Game"); }
    static CourtPositioning& Grid() { return On<CourtPositioning>("Game"); }
    static AIBertJumper& Hunter() { return On<AIBertJumper>("Hunter"); }
    static PlayerController& HunterLegs() { return *Named("Hunter").Child(0)->Get<PlayerController>(); }
    static AIBertNavigatePushField& Wanderer() { return On<AIBertNavigatePushField>("Wanderer"); }
    static PlayerController& WandererLegs() { return *Named("Wanderer").Child(0)->Get<PlayerController>(); }
    static int ColourOf(int cell) { return Bert().Cell(cell % 5, cell / 5)->currentColor; }
    static int Painted(int colour) { return Bert().GetScore()[static_cast<size_t>(colour)]; }
};

TEST_F(Rivals, StandStillOnTheirStartCellsUntilPlay) {
    LoadVersus("", "startCell: 24, startOffsetRange: 2");
    RunSeconds(1);
    EXPECT_EQ(HunterLegs().CellIndex, 0);
    EXPECT_EQ(Grid().At(0, 0), (CourtPosition{0, CourtPositionState::Occupied})) << "the hunter holds its start";
    EXPECT_FALSE(Hunter().playing);
    EXPECT_FALSE(HunterLegs().WaitForIdle) << "no move before play";

    Reveal();
    EXPECT_EQ(WandererLegs().CellIndex, 24);
    EXPECT_EQ(Painted(kOpponent), 0);
    EXPECT_TRUE(RunUntil([] { return Hunter().playing; }, 0.1f));
    // The wanderer waits a random time of up to two seconds into play before it moves.
    for (int frame = 0; frame < 2 * 60 + 5 && !Wanderer().playing; ++frame) {
        EXPECT_FALSE(WandererLegs().WaitForIdle);
        RunFrames(1);
    }
    EXPECT_TRUE(Wanderer().playing);
}

TEST_F(Rivals, PaintTheCellsTheyLandOnInTheOpponentsColour) {
    LoadVersus("problemSolve: true", "startCell: 24");
    Reveal();
    std::set<int> hunterCells, wandererCells;
    int reservations = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        RunFrames(1);
        if (!HunterLegs().WaitForIdle) hunterCells.insert(HunterLegs().CellIndex);
        if (!WandererLegs().WaitForIdle) wandererCells.insert(WandererLegs().CellIndex);
        ASSERT_LE(Grid().FindPlayer(Grid().GetPlayerID(Named("Hunter"))).size(), 2u)
            << "the hunter holds the cell it left and the one it makes for, no more";
        // High in a hop, the cell it holds as entering is the one the hop comes down on.
        const int id = Grid().GetPlayerID(Named("Hunter"));
        for (int cell = 0; cell < 25 && HunterLegs().DistanceBetweenFloor > 2; ++cell) {
            if (Grid().At(cell % 5, cell / 5) == CourtPosition{id, CourtPositionState::Entering}) {
                ASSERT_EQ(cell, HunterLegs().CellIndex);
                ++reservations;
            }
        }
    }
    EXPECT_GT(reservations, 0);
    EXPECT_GE(hunterCells.size(), 5u) << "the hunter goes from cell to cell";
    EXPECT_GE(wandererCells.size(), 3u) << "the wanderer goes from cell to cell";
    EXPECT_GE(Painted(kOpponent), 8);
    EXPECT_EQ(Painted(kPlayer), 1) << "the player bounced in place on the middle cell";
    // Cells they left may since have been painted by the other, but each stays painted by somebody.
    for (const int cell : hunterCells) EXPECT_NE(ColourOf(cell), 0) << cell;
    for (const int cell : wandererCells) EXPECT_NE(ColourOf(cell), 0) << cell;
}

TEST_F(Rivals, TheHunterNeverLandsOnACellAnotherJumperHolds) {
    LoadVersus("problemSolve: true", "startCell: 24");
    // A row of cells held by somebody else across the court, and the whole last row.
    Grid().StartPos(Named("Player"), 12);
    RunFrames(1);
    for (const int cell : {10, 11, 13, 14}) Grid().positions[cell % 5][cell / 5].state = CourtPositionState::Occupied;
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Hunter().playing; }, 1));
    for (int frame = 0; frame < 60 * 15; ++frame) {
        RunFrames(1);
        ASSERT_FALSE(HunterLegs().CellIndex >= 10 && HunterLegs().CellIndex <= 14)
            << "the hunter set off for held cell " << HunterLegs().CellIndex;
    }
    EXPECT_GE(Painted(kOpponent), 5) << "it paints the free cells on its side";
}

TEST_F(Rivals, TheHunterAndTheWandererKeepOffEachOthersCells) {
    LoadVersus("problemSolve: true", "startCell: 24, startOffsetRange: 0, thinkTimeRange: [0, 0]");
    Reveal();
    const int hunter = Grid().GetPlayerID(Named("Hunter")), wanderer = Grid().GetPlayerID(Named("Wanderer"));
    int shared = 0;
    std::set<int> wandererCells;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        RunFrames(1);
        // A jumper's cell is the one it stands on, or the one its hop comes down on once it has set off.
        if (HunterLegs().CellIndex == WandererLegs().CellIndex) ++shared;
        wandererCells.insert(WandererLegs().CellIndex);
        const auto held = Grid().FindPlayer(wanderer);
        ASSERT_TRUE(!Wanderer().playing || !held.empty()) << "the wanderer is known to the grid";
        ASSERT_LE(held.size(), 2u) << "the cell it left and the one it makes for, no more";
    }
    EXPECT_EQ(shared, 0) << "frames in which the two rivals were on, or bound for, the same cell";
    EXPECT_GE(wandererCells.size(), 6u) << "the wanderer roams the court";
    EXPECT_NE(hunter, wanderer);
}

TEST_F(Rivals, TheHunterGoesAfterThePlayersCellsOnceThePlayerLeads) {
    LoadVersus("problemSolve: true", "startCell: 24, isAlive: false");
    Reveal();
    // The player owns more than are neutral and more than the hunter: all but the hunter's corner and two more.
    for (int cell = 1; cell < 25; ++cell) Bert().ChangeColor(cell, cell > 2);
    RunFrames(1);
    for (int landings = 0; landings < 6; ++landings) {
        ASSERT_TRUE(RunUntil([] { return HunterLegs().WaitForIdle; }, 5));
        ASSERT_TRUE(RunUntil([] { return !HunterLegs().WaitForIdle; }, 5));
        RunFrames(1);
    }
    EXPECT_EQ(ColourOf(Hunter().targetField), kPlayer) << "its target is one of the player's cells";
    EXPECT_GE(Painted(kOpponent), 6) << "and it takes the player's cells over as it goes";
}

TEST_F(Rivals, TheWandererTakesBackACellRepaintedUnderItsFeet) {
    LoadVersus("", "startCell: 24, startOffsetRange: 0, thinkTimeRange: [30, 30]");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return ColourOf(24) == kOpponent; }, 3)) << "it paints its start at its first landing";
    Bert().ChangeColor(24, true);
    RunFrames(1);
    EXPECT_EQ(ColourOf(24), kPlayer);
    ASSERT_TRUE(RunUntil([] { return ColourOf(24) == kOpponent; }, 3));
    EXPECT_EQ(WandererLegs().CellIndex, 24) << "thinking, it bounces in place";
}

TEST_F(Rivals, TheWandererPaintsNoCellFromAPlaceByTheWalls) {
    LoadVersus("", "startCell: 24, startOffsetRange: 0, thinkTimeRange: [30, 30]", ", useBorderPositions: true");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Wanderer().playing; }, 1));
    // Standing on the place along the walls numbered 3: cell 3 of the court is elsewhere.
    Wanderer().playerIndex = {3, true};
    Wanderer().lastIndexCheck = {};
    RunFrames(3);
    EXPECT_EQ(ColourOf(3), 0);
}

TEST_F(Rivals, StopAtTheEnd) {
    LoadVersus("", "startCell: 24");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Wanderer().playing && Hunter().playing; }, 3));
    Bert().TimesUp();
    ASSERT_EQ(Bert().GameState, MiniGame::eGameStates::GameOver);
    RunFrames(2);
    EXPECT_FALSE(Hunter().playing);
    EXPECT_FALSE(Wanderer().playing);
    const int painted = Painted(kOpponent);
    RunSeconds(4);
    EXPECT_EQ(Painted(kOpponent), painted);
}

}  // namespace
}  // namespace hoplark
