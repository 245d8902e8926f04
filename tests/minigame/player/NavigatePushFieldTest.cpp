/*
 * Plays the tap controls on a court built from text: a tap is a world point projected through the
 * camera and posted as mouse input, and NavigatePushField turns it into a path of cells in
 * swipeList that the PlayerController hops along. Cell indices are row * 5 + column, so the avatar
 * starts on 12. The first tests call the place search and the path filling directly. The later
 * ones wait for setupDone before they tap, then watch the list, the cell marks kept by the
 * CourtPlacer and the pounds the game receives.
 */
#include "minigame/player/NavigatePushField.h"

#include "engine/render/Camera.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerTest.h"

namespace hoplark {
namespace {

/// The tap court: 5 x 5 cells 3.2 apart, columns along -z and rows along -x, each cell a named box on "Walls" under a
/// camera that looks straight down, and the avatar on the middle cell with its navigator before its controller.
struct TapNavigation : PlayerTest {
    static constexpr float kPitch = 3.2f;

    // Agrees with LoadCourt() at its default pitch: column 4, row 0 gives (6.4, 0.6, -6.4), which
    // is cell 4. On a court loaded with another pitch these points miss the cells.
    static Vec3 CellAt(int column, int row) { return {6.4f - kPitch * row, 0.6f, 6.4f - kPitch * column}; }

    // The navigator text goes into the braces of NavigatePushField as its settings. The pitch
    // moves the cells and their boxes but not the border places, which stay 3.2 apart at x 9 and
    // -9.
    void LoadCourt(const std::string& navigator = "", bool borders = false, float pitch = kPitch) {
        std::string cells, boxes, pads;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                const Vec3 at{6.4f - pitch * row, 0.6f, 6.4f - pitch * column};
                // Row outside and column inside gives the list its order, so that entry row * 5 +
                // column matches the name Cell_x{column}_y{row}.
                cells += fmt::format("[{}, {}, {}],", at.x, at.y, at.z);
                boxes += fmt::format(
                    "- {{name: Cell_x{}_y{}, at: [{}, {}, {}], layer: Walls, BoxCollider: {{IsTrigger: true, "
                    "Size: [2.8, 0.4, 2.8]}}}}\n",
                    column, row, at.x, at.y, at.z);
            }
        }
        // Drops the comma after the last entry, as the list is set between brackets in the scene
        // text.
        cells.pop_back();
        for (int i = 0; i < 5; ++i) pads += fmt::format("[9, 0.5, {0}], [-9, 0.5, {0}],", 6.4f - 3.2f * i);
        pads.pop_back();
        Load(fmt::format(R"(
- {{name: Eye, tag: MainCamera, at: [0, 30, 0], turn: [90, 0, 0], Camera: {{FieldOfView: 50}}}}
- name: Game
  PlayerStats: {{gameType: DudezevAvez}}
  PlayerTestGame: {{Timing: {{TimingType: StopWatch}}}}
- name: Court
  CourtPlacer: {{Dimensions: {{Dimensions: [5, 5], StartPoint: Start}}, UsePlaceItemsLogic: false,
                CellPositions: [{}], borderPositions: [{}], useBorderPositions: {}}}
- {{name: Start, at: [7.9, 0.6, 7.9], turn: [0, 180, 0]}}
{}- name: Player
  NavigatePushField: {{{}}}
  PlayerController: {{DownForce: 60, RounchDownForce: 40}}
)",
                         cells, pads, borders ? "true" : "false", boxes, navigator));
    }

    static NavigatePushField& Navigator() { return On<NavigatePushField>("Player"); }
    static CourtPlacer& Placer() { return On<CourtPlacer>("Court"); }
    // The placer keeps a cell's state as a float in the y of its interest vector, so it is rounded
    // before the cast.
    static CellState StateOf(int cell) {
        return static_cast<CellState>(RoundToInt(Placer().cellPositionsInterest.at(cell).y));
    }

    void Mouse(Vec3 at) {
        const Vec3 screen = Camera::Main()->WorldToScreen(at);
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::MouseMove, .position = Vec2(screen)});
    }
    // Takes three frames: the pointer arrives, the button goes down, the button comes up. Press
    // and release fall in separate frames so that both can be seen as changes.
    void Tap(Vec3 at) {
        Mouse(at);
        RunFrames(1);
        Key(Key::MouseLeft, true);
        RunFrames(1);
        Key(Key::MouseLeft, false);
        RunFrames(1);
    }
    // CellIndex names the target as soon as a hop starts, so the cell alone would pass in mid-air;
    // WaitForIdle has to drop as well for the avatar to have landed.
    [[nodiscard]] bool ReachesCell(int cell, float seconds = 8) {
        return RunUntil([cell] { return Player().CellIndex == cell && !Player().WaitForIdle; }, seconds);
    }
    static std::vector<int> Path() {
        std::vector<int> path;
        for (const courtPositionInfo& place : Navigator().swipeList) path.push_back(place.positionIndex);
        return path;
    }
};

TEST_F(TapNavigation, FindsPlacesByNameOrElseByNearnessAndBordersOnlyWhenStrictlyNearer) {
    LoadCourt("", true);
    RunFrames(1);
    NavigatePushField& nav = Navigator();
    struct Case {
        const char* name;
        Vec3 point;
        int index;
    };
    const Case cases[] = {
        {"Cell_x3_y2", CellAt(0, 0), 13},                                   // the name wins over the point
        {"Cell_x0_y4", CellAt(4, 4), 20}, {"Cell_x9_y0", CellAt(1, 1), 6},  // no such column: by the point
        {"Cell_xA_y1", CellAt(2, 1), 7},                                    // no number
        {"Cell_x2_y7", CellAt(1, 0), 1},                                    // no such row
        {"Body", CellAt(4, 0), 4},                                          // no markers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point is shifted off the cell's centre, so the search by nearness has to pick a cell
        // and not match an exact position. The limit of -1 shuts nothing out.
        const courtPositionInfo found = nav.GetClosestTrampoline(c.name, c.point + Vec3(0.3f, 0, -0.2f), -1);
        EXPECT_EQ(found.positionIndex, c.index);
        EXPECT_FALSE(found.border);
    }
    // The border place at (9, 0.5, 6.4) is 2.6 beyond the outer cell of that row; halfway between, the cell wins the
    // tie, and a little nearer the wall the border does.
    const courtPositionInfo tie = nav.GetClosestTrampoline(Vec3(7.7f, 0.55f, 6.4f), -1);
    EXPECT_FALSE(tie.border);
    // At x 8 the border place is 1 away and the cell 1.6. The index 0 counts within the border
    // places, where (9, 0.5, 6.4) comes first.
    const courtPositionInfo wall = nav.GetClosestTrampoline(Vec3(8, 0.5f, 6.4f), -1);
    EXPECT_TRUE(wall.border);
    EXPECT_EQ(wall.positionIndex, 0);
    // A squared limit of 4 reaches 2 units, and the nearest cell is more than 30 away.
    EXPECT_FALSE(nav.GetClosestTrampoline(Vec3(30, 0, 30), 4).isSet()) << "beyond the squared limit";
}

TEST_F(TapNavigation, PathsGoDiagonallyFirstThenStraightAndStopWhereNoStepGetsCloser) {
    LoadCourt();
    RunFrames(1);
    NavigatePushField& nav = Navigator();
    struct Case {
        int from, to;
        std::vector<int> path;
    };
    // With index = row * 5 + column, 12 is column 2, row 2 and 1 is column 1, row 0: one diagonal
    // hop to 6 uses up the column difference, then one straight hop reaches 1. The start is left
    // out of the path and the target ends it.
    const Case cases[] = {
        {12, 0, {6, 0}},          // two diagonal hops
        {12, 2, {7, 2}},          // two straight ones
        {12, 1, {6, 1}},          // diagonal, then straight
        {12, 12, {12}},           // already there
        {20, 4, {16, 12, 8, 4}},  // corner to corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The list is seeded with the target alone; FillUpSwipeList() puts the hops from the start
        // in front of it.
        nav.swipeList = {{c.to, false}};
        nav.FillUpSwipeList({c.from, false}, true);
        EXPECT_EQ(Path(), c.path);
        EXPECT_FALSE(nav.isCalculatingSwipe);
    }
}

TEST_F(TapNavigation, APathOnACourtTooWideForItsStepEndsInsteadOfSteppingOnTheSpot) {
    // With cells 10 apart a step must carry more than 5 to come nearer to the next cell. A shorter
    // one resolves to the cell it left, so the filling has to stop by itself and leave just the
    // target.
    LoadCourt("", false, 10);
    RunFrames(1);
    Navigator().swipeList = {{2, false}};
    Navigator().FillUpSwipeList({0, false}, true);
    EXPECT_EQ(Path(), std::vector<int>{2}) << "every step from a cell lands nearest to that cell again";
}

TEST_F(TapNavigation, ATapWalksTheAvatarToTheCellTappedAndMarksWhereItStands) {
    LoadCourt();
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Navigator().setupDone; }, 2));
    EXPECT_EQ(StateOf(12), CellState::Occupied) << "where it starts";
    // The offset stays inside the cell's box, which reaches 1.4 to each side of its centre. From
    // 12 the path runs over 8 to 4, a column right and a row up each time.
    Tap(CellAt(4, 0) + Vec3(0.8f, 0, 0.5f));
    EXPECT_EQ(Path(), (std::vector<int>{8, 4})) << "from where the avatar is, by the name of the cell hit";
    ASSERT_TRUE(ReachesCell(4)) << "two hops, diagonally";
    EXPECT_EQ(StateOf(4), CellState::Occupied);
    EXPECT_EQ(StateOf(8), CellState::Empty) << "the cell between, left again";
    EXPECT_EQ(StateOf(12), CellState::Empty);
    RunSeconds(1);
    EXPECT_EQ(Player().CellIndex, 4) << "and it stays there";
    EXPECT_TRUE(Navigator().swipeList.empty());
}

TEST_F(TapNavigation, ATapWhileAPathIsPendingChainsOntoItsEnd) {
    LoadCourt();
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Navigator().setupDone; }, 2));
    Tap(CellAt(2, 0));
    // Planned from the avatar's cell 12, this path would be 8, 4. Going on from the pending end at
    // 2 it adds 3, 4 instead.
    Tap(CellAt(4, 0));
    const std::vector<int> path = Path();
    ASSERT_GE(path.size(), 4u);
    // The last four entries are compared, so anything still listed ahead of them does not matter.
    EXPECT_EQ(std::vector<int>(path.end() - 4, path.end()), (std::vector<int>{7, 2, 3, 4}))
        << "the pending path, then on from its end";
    ASSERT_TRUE(ReachesCell(4));
}

TEST_F(TapNavigation, AMoveOntoACellBeingEnteredIsRefusedAndAPoundedPlayerSitsOutTwoMoves) {
    LoadCourt();
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Navigator().setupDone; }, 2));
    // Marks cell 7 as if another player were on the way into it.
    Placer().SetCellStateAdvanced(static_cast<int>(CellState::Entering), 7, false);
    Tap(CellAt(2, 1));
    // The refused path is dropped from the list and not kept for a later try, as the two seconds
    // on cell 12 confirm.
    ASSERT_TRUE(RunUntil([] { return Navigator().swipeList.empty(); }, 3));
    RunSeconds(2);
    EXPECT_EQ(Player().CellIndex, 12);
    EXPECT_EQ(StateOf(12), CellState::Occupied);
    EXPECT_EQ(StateOf(7), CellState::Entering) << "a refused move changes no marks";

    // Cell 7 must be free again, or the mark and not the pound would hold the avatar back in the
    // next part.
    Placer().SetCellStateAdvanced(static_cast<int>(CellState::Empty), 7, false);
    Navigator().GroundPoundedByOtherPlayer();
    Tap(CellAt(2, 1));
    // Each skipped move is still a jump in place with a landing, so two landings pass on cell 12
    // before the third move goes to 7.
    ASSERT_TRUE(RunToLanding());
    ASSERT_TRUE(RunToLanding());
    EXPECT_EQ(Player().CellIndex, 12) << "two moves skipped";
    ASSERT_TRUE(ReachesCell(7, 3));
}

TEST_F(TapNavigation, ASecondTapOnTheAvatarsCellPoundsItAndAPoundThatNeverPeaksGivesUp) {
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        // A charge height of 50 is out of the jump's reach, so the second case can end only
        // through errorChargeTime.
        LoadCourt(reachable ? "" : "chargeHeight: 50, errorChargeTime: 1.5");
        Reveal();
        ASSERT_TRUE(RunUntil([] { return Navigator().setupDone; }, 2));
        ASSERT_TRUE(RunToLanding());
        Tap(CellAt(2, 2));
        RunSeconds(0.75f);
        Tap(CellAt(2, 2));
        EXPECT_EQ(Navigator().tap, eTapType::Double) << "within 0.8 s of the first";
        ASSERT_TRUE(RunUntil([] { return Navigator().isGroundPounding; }, 3));
        if (reachable) {
            ASSERT_TRUE(RunUntil([this] { return !Game().pounds.empty(); }, 5));
        } else {
            // Just longer than the errorChargeTime of 1.5 s.
            RunSeconds(1.6f);
            EXPECT_FALSE(Navigator().isGroundPounding) << "given up after errorChargeTime";
            EXPECT_TRUE(Game().pounds.empty());
        }
        ASSERT_TRUE(RunUntil([] { return !Navigator().isGroundPounding; }, 5));
    }
}

TEST_F(TapNavigation, ATapOnAnotherCellBetweenAPoundsPressAndItsHoldCallsThePoundOffAndTheAvatarMoves) {
    LoadCourt();
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Navigator().setupDone; }, 2));
    ASSERT_TRUE(RunToLanding());
    Tap(CellAt(2, 2));
    RunSeconds(0.3f);
    Tap(CellAt(2, 2));
    ASSERT_TRUE(RunUntil([] { return Navigator().isGroundPounding; }, 3));
    ASSERT_EQ(Navigator().JumpState, 1) << "pressed, not yet held";
    // The press comes in the very frame after, before the watch makes its second call.
    Mouse(CellAt(0, 2));
    Key(Key::MouseLeft, true);
    RunFrames(1);
    Key(Key::MouseLeft, false);
    RunFrames(3);
    EXPECT_FALSE(Navigator().isGroundPounding) << "called off";
    // Cell 10 is column 0, row 2, two straight hops left of 12, so the path is walked to its end
    // after the pound is dropped.
    EXPECT_TRUE(ReachesCell(10)) << "the avatar answers the tap";
    EXPECT_TRUE(Game().pounds.empty());
}

}  // namespace
}  // namespace hoplark
