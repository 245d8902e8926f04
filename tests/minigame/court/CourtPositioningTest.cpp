/*
 * Checks the grid that records which jumper holds which cell, through starts, set-offs and
 * landings on a court of 6 by 4 cells. A start may have to wait for the grid, so the tests run
 * frames after StartPos, while GoToPosition and Landed show their effect at once. An id of -1
 * means that nobody holds the cell.
 */
#include "minigame/MiniGameTypes.h"
#include "minigame/court/CourtPositioning.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using enum CourtPositionState;

/// A court 6 wide and 4 deep, its occupancy grid and three jumpers.
struct Occupancy : WorldTest {
    Occupancy() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        Load(R"(
- {name: Court, CourtPlacer: {Dimensions: {Dimensions: [6.7, 4.2]}, UseXMLPatternLogic: false}}
- {name: Game, CourtPositioning: {_showDebug: true}}
- {name: A}
- {name: B}
- {name: C}
)");
    }

    static CourtPositioning& Grid() { return On<CourtPositioning>("Game"); }
    static Ref<Node> Player(std::string_view name) { return Named(name); }
    static CourtPosition Cell(int x, int y) { return Grid().At(x, y); }
};

TEST_F(Occupancy, MakesTheCourtsGridOfFreeCells) {
    ASSERT_TRUE(Grid().IsInitialized());
    EXPECT_EQ(Grid().Width(), 6) << "the court's size is truncated";
    EXPECT_EQ(Grid().Height(), 4);
    EXPECT_EQ(Cell(5, 3), (CourtPosition{-1, Empty}));
    EXPECT_TRUE(Grid().Available(5, 3));
    // (6, 0) has to be refused on x alone: counted row by row it would be index 6, the real cell
    // (0, 1).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {6, 0}, {0, -1}, {0, 4}}) {
        EXPECT_FALSE(Grid().Available(x, y)) << x << "," << y;
    }
    // Indices run from 0 to 23, so 24 is the first past the end.
    EXPECT_FALSE(Grid().Available(24));
    EXPECT_FALSE(Grid().Available(-1));
}

TEST_F(Occupancy, GivesIdsInTheOrderPlayersAreFirstSeen) {
    EXPECT_EQ(Grid().GetPlayerID(Player("B")), 0);
    Grid().Landed(Player("C"), 2);
    EXPECT_EQ(Grid().GetPlayerID(Player("C")), 1) << "a landing registers a player never seen";
    EXPECT_EQ(Grid().GetPlayerID(Player("B")), 0);
    EXPECT_EQ(Grid().GetPlayerID(Player("A")), 2);
    EXPECT_EQ(Cell(2, 0), (CourtPosition{1, Occupied}));
}

TEST_F(Occupancy, SplitsACellIndexByTheCourtsWidth) {
    // 13 is 2 * 6 + 1, so column 1 of row 2.
    Grid().StartPos(Player("A"), 13);
    RunFrames(1);
    EXPECT_EQ(Cell(1, 2), (CourtPosition{0, Occupied}));
    EXPECT_FALSE(Grid().Available(13));
    EXPECT_TRUE(Grid().Available(12));
    EXPECT_THAT(log.Text(), testing::HasSubstr("6,4"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("1;2"));
}

TEST_F(Occupancy, FollowsAJumpFromSetOffToLanding) {
    Grid().StartPos(Player("A"), 0, 0);
    Grid().StartPos(Player("B"), 2, 0);
    RunFrames(1);
    Grid().GoToPosition(Player("A"), 1, 0);
    EXPECT_EQ(Cell(0, 0), (CourtPosition{0, Leaving}));
    EXPECT_EQ(Cell(1, 0), (CourtPosition{0, Entering}));
    EXPECT_TRUE(Grid().Available(0, 0)) << "a cell being left is free";
    EXPECT_FALSE(Grid().Available(1, 0)) << "a cell being entered is not";
    EXPECT_EQ(Grid().FindPlayer(0).size(), 2u) << "in the air a player holds both";

    Grid().Landed(Player("A"), 1);
    // The cell jumped from loses its holder but keeps the state Leaving, which counts as free.
    EXPECT_EQ(Cell(0, 0), (CourtPosition{-1, Leaving}));
    EXPECT_EQ(Cell(1, 0), (CourtPosition{0, Occupied}));
    EXPECT_EQ(Grid().FindPlayer(0), std::vector<CourtPosition>{(CourtPosition{0, Occupied})});
    EXPECT_EQ(Cell(2, 0), (CourtPosition{1, Occupied})) << "another player's cell is not touched";
    EXPECT_THAT(log.Text(), testing::HasSubstr("[-1,0,1,-1,-1,-1,][Leaving,Occupied,Occupied,Empty,Empty,Empty,]"));

    // Column 9 is off the grid, so the whole move is dropped: B's own cell does not turn to
    // Leaving either.
    Grid().GoToPosition(Player("B"), 9, 0);
    EXPECT_EQ(Cell(2, 0), (CourtPosition{1, Occupied})) << "a way off the court is ignored";
}

TEST_F(Occupancy, ACellSetOffTowardsButNotReachedIsFreedAtTheLanding) {
    Grid().StartPos(Player("A"), 0, 0);
    RunFrames(1);
    Grid().GoToPosition(Player("A"), 1, 1);
    Grid().Landed(Player("A"), 1);  // a wall bounce brought it down beside its aim
    // A cell left in Entering would stay barred to others, so landing elsewhere sets it back to
    // Empty.
    EXPECT_EQ(Cell(1, 1), (CourtPosition{-1, Empty}));
    EXPECT_TRUE(Grid().Available(1, 1));
    EXPECT_EQ(Cell(1, 0), (CourtPosition{0, Occupied}));

    // 7 is column 1 of row 1. A landing also lets go of a cell still held as Occupied, so the
    // player does not keep two.
    Grid().Landed(Player("A"), 7);  // down again somewhere else with no set-off in between
    EXPECT_EQ(Cell(1, 0), (CourtPosition{-1, Empty}));
    EXPECT_EQ(Cell(1, 1), (CourtPosition{0, Occupied}));
}

TEST_F(Occupancy, PlacesAStartOnlyOnceTheGridExists) {
    Load(R"(
- {name: Court, active: false, CourtPlacer: {Dimensions: {Dimensions: [3, 3]}, UseXMLPatternLogic: false}}
- {name: Game, CourtPositioning: {}}
- {name: A}
)");
    // The index cannot be split before the width is known: 4 is (1, 1) on this court 3 wide, but
    // would be (4, 0) on one 6 wide. The start is kept until the court is active and the grid
    // made.
    Grid().StartPos(Player("A"), 4);
    RunFrames(3);
    EXPECT_FALSE(Grid().IsInitialized());
    Named("Court").SetActive(true);
    RunFrames(2);
    ASSERT_TRUE(Grid().IsInitialized());
    EXPECT_EQ(Cell(1, 1), (CourtPosition{0, Occupied}));
}

}  // namespace
}  // namespace hoplark
