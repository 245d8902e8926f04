/*
 * Drives the court's placer on a six-cell court and checks what stands where, when boards are
 * cleared and how the clock is set. LoadCourt writes a scene from an XML pattern and extra fields;
 * running frames then lays items into CurrentItems, the list the tests read. Emptying that list
 * through Collect moves the game on, and the outcome is read back as counted events. Random
 * placement runs on the same court, while the CourtGrid tests at the end use a bare placer without
 * a scene.
 */
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/items/CoinBase.h"
#include "minigame/items/PowerShard.h"

namespace hoplark {
namespace {

constexpr float kLow = 0.1f, kHigh = 1.5f;

/// Stands in for the avatar, whose centre random items keep clear of.
class StandIn : public Component, public MiniGameAvatar {
public:
    static void Describe(Schema<StandIn>&) {}
    void ReadyForIntro() override {}
    void StartJumping() override {}
    void JumpToEnd(Vec3, Vec3) override {}
    void StandStill() override {}
    bool ReachedEndPosition() const override { return false; }
    void SetEndCheer(int) override {}
    Vec3 AvatarCentre() const override { return Owner().Position(); }
    Ref<Node> AvatarRoot() const override { return Owner(); }
};

/// A court of 3 x 2 cells, 1 apart, with two coins it can place, "Coin" and "Gem", or with `shards` a power shard.
struct Placer : MiniGameTest {
    Placer() {
        Register<StandIn>();
        // The component sits on a child and points up to its Parent, so the item the court tracks
        // is the root, whose name the tests compare.
        content.Provide("templates/test/Coin.yaml", "{name: Coin, children: [{name: Pickup, CoinBase: {Parent: ..}}]}");
        content.Provide("templates/test/Gem.yaml", "{name: Gem, children: [{name: Pickup, CoinBase: {Parent: ..}}]}");
        content.Provide("templates/test/Shard.yaml",
                        "{name: Shard, children: [{name: Pickup, PowerShard: {Parent: ..}}]}");
    }

    /// `pattern` is the level's XML; `fields` adds fields of the court's own.
    void LoadCourt(const std::string& pattern, const std::string& fields = "", bool shards = false) {
        LoadGame(kCountDown, "",
                 fmt::format(R"(
- name: Court
  CourtPlacer:
    Dimensions: {{Dimensions: [3, 2], LowPoint: {}, HighPoint: {}, ObjectRotation: [0, 90, 0]}}
    CellPositions: [[0, 0, 0], [1, 0, 0], [2, 0, 0], [0, 0, 1], [1, 0, 1], [2, 0, 1]]
    PlaceableItems: {}
    {}
    {}
)",
                             kLow, kHigh,
                             shards ? "[{template: test/Shard}]" : "[{template: test/Coin}, {template: test/Gem}]",
                             pattern.empty() ? "" : fmt::format("XMLPatternLogic: '{}'", pattern), fields));
    }

    static CourtPlacer& Court() { return On<CourtPlacer>("Court"); }
    /// Takes an item off the court as a pickup does when it is collected.
    static void Collect(cCurrentItems record) {
        Court().RemoveItem(*record.item);
        record.item->Destroy();
    }
    static void CollectAll() {
        // Loops over a copy, because each Collect takes an entry out of the list that would
        // otherwise be walked.
        for (const cCurrentItems& record : std::vector<cCurrentItems>(Court().CurrentItems)) Collect(record);
    }
    int Count(FlumboEventTriggerType id) { return Events().Count(id); }
};

struct Placed {
    std::string name;
    int cell;
    bool high;
};

TEST_F(Placer, LaysOutABoardFromItsPattern) {
    // A code is an item number and a height. Items count from 1 in the order of PlaceableItems, so
    // 1,0 is a low Coin, 2,1 a high Gem and 0,0 nothing. Codes fill CellPositions in reading order
    // across rows: after a row of three, the next row starts at cell 3. A blank, unknown or
    // incomplete code still uses up its cell, but an element without text does not.
    const std::vector<std::tuple<std::string, std::string, std::vector<Placed>>> cases = {
        {"low and high",
         "<l><field><r><c>1,0</c><c>0,0</c><c>2,1</c></r></field></l>",
         {{"Coin", 0, false}, {"Gem", 2, true}}},
        {"rows count on",
         "<l><field><r><c>0,0</c><c>0,0</c><c>0,0</c></r><r><c>2,0</c><c>1,0</c></r></field></l>",
         {{"Gem", 3, false}, {"Coin", 4, false}}},
        {"a cell without text takes no place",
         "<l><field><r><c>0,0</c><c/><c>1,0</c></r></field></l>",
         {{"Coin", 1, false}}},
        {"codes past the items or below 1 place nothing",
         "<l><field><r><c>3,0</c><c>-1,1</c><c>1,0</c></r></field></l>",
         {{"Coin", 2, false}}},
        {"a cell without its height is skipped",
         "<l><field><r><c>1</c><c>2,0</c></r></field></l>",
         {{"Gem", 1, false}}},
        {"whitespace between elements",
         "<l>\n  <field id=\"x\">\n    <r>\n      <c>1,1</c>\n    </r>\n  </field>\n</l>",
         {{"Coin", 0, true}}},
        {"a surplus beyond the court is left out",
         "<l><field><r><c>0,0</c><c>0,0</c><c>0,0</c><c>0,0</c><c>0,0</c><c>1,0</c><c>2,0</c></r></field></l>",
         {{"Coin", 5, false}}},
    };
    for (const auto& [what, pattern, expected] : cases) {
        LoadCourt(pattern);
        RunFrames(12);
        SCOPED_TRACE(what);
        EXPECT_TRUE(Court().FieldCreated);
        EXPECT_TRUE(Court().FirstFieldCreated);
        ASSERT_EQ(Court().CurrentItems.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const cCurrentItems& record = Court().CurrentItems[i];
            const Vec3 place = Court().CellPositions[expected[i].cell] + Vec3(0, expected[i].high ? kHigh : kLow, 0);
            EXPECT_EQ(record.item->Name(), expected[i].name);
            EXPECT_THAT(record.item->Position(), IsNear(place));
            EXPECT_THAT(record.initialPosition, IsNear(place));
            EXPECT_THAT(record.item->Euler(), IsNear(Vec3(0, 90, 0), 0.01f));
            EXPECT_TRUE(record.coinBase) << "the court keeps the coin of what it places";
        }
    }
    EXPECT_THAT(log.Text(), testing::HasSubstr("Court : Item info is not correct!"));
}

// XMLPatternLogic holds either the XML itself or a level's name, test/OneCoin standing for
// levels/test/OneCoin.xml. The empty pattern argument keeps LoadCourt from writing the key a
// second time.
TEST_F(Placer, ReadsItsPatternFromALevelFile) {
    content.Provide("levels/test/OneCoin.xml", "<l><field><r><c>0,0</c><c>1,0</c></r></field></l>");
    LoadCourt("", "XMLPatternLogic: test/OneCoin");
    RunFrames(5);
    ASSERT_EQ(Court().CurrentItems.size(), 1u);
    EXPECT_THAT(Court().CurrentItems[0].item->Position(), IsNear(Court().CellPositions[1] + Vec3(0, kLow, 0)));
    EXPECT_THAT(LoadError("- {name: Court, CourtPlacer: {XMLPatternLogic: test/Missing}}"),
                testing::HasSubstr("unknown level 'test/Missing'"));
}

TEST_F(Placer, PlacesABoardOneCellAFrame) {
    LoadCourt("<l><field><r><c>1,0</c><c>1,0</c><c>1,0</c></r></field></l>");
    std::vector<size_t> counts;
    for (int frame = 0; frame < 5; ++frame) {
        counts.push_back(Court().CurrentItems.size());
        RunFrames(1);
    }
    EXPECT_EQ(counts.back(), 3u);
    EXPECT_FALSE(counts.front() == 3u) << "the whole board at once";
    // The subtraction is unsigned: a count that fell would wrap to a huge number and fail here as
    // well.
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1u);
}

// Each field element is a board. Clearing one that has another after it gives ClearBoard, while
// clearing the last gives ClearGame instead, so the test ends with one of each.
TEST_F(Placer, ClearsBoardAfterBoardAndEndsTheGameWithTheLast) {
    LoadCourt("<l><field id=\"one\"><r><c>1,0</c><c>1,1</c></r></field><field><r><c>0,0</c><c>2,0</c></r></field></l>");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 2));
    Collect(Court().CurrentItems[0]);
    RunFrames(3);
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearBoard), 0) << "one item is still on the board";

    CollectAll();
    ASSERT_TRUE(RunUntil([this] { return Count(FlumboEventTriggerType::ClearBoard) == 1; }, 1));
    EXPECT_EQ(Game().Timing.ZoneCount, 1);
    // FieldCreated was already true for the first board, so it says something about the second
    // only together with the number, which counts from 1.
    ASSERT_TRUE(RunUntil([] { return Court().FieldNumber == 2 && Court().FieldCreated; }, 1));
    ASSERT_EQ(Court().CurrentItems.size(), 1u);
    EXPECT_EQ(Court().CurrentItems[0].item->Name(), "Gem");
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearGame), 0);

    CollectAll();
    ASSERT_TRUE(RunUntil([this] { return Count(FlumboEventTriggerType::ClearGame) == 1; }, 1));
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearBoard), 1);
    EXPECT_NE(Game().GameState, MiniGame::eGameStates::Play);
}

// Both codes of the first board are blank, so there is nothing to collect; without a clear of its
// own the game could not get past it.
TEST_F(Placer, TakesAnEmptyBoardAsClearedAtOnce) {
    LoadCourt("<l><field><r><c>0,0</c><c>0,0</c></r></field><field><r><c>1,0</c></r></field></l>");
    ASSERT_TRUE(RunUntil([this] { return Count(FlumboEventTriggerType::ClearBoard) == 1; }, 0.5f));
    ASSERT_TRUE(RunUntil([] { return Court().FieldNumber == 2 && !Court().CurrentItems.empty(); }, 0.5f));
}

// Anything after a board, a comment too, means that the board is not the last: its clear is a board clear.
TEST_F(Placer, GivesNoWholeGameClearWhenSomethingFollowsTheLastBoard) {
    LoadCourt("<l><field><r><c>1,0</c></r></field><!-- more to come --></l>");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 1));
    CollectAll();
    ASSERT_TRUE(RunUntil([this] { return Count(FlumboEventTriggerType::ClearBoard) == 1; }, 1));
    RunFrames(10);
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearGame), 0);
    EXPECT_EQ(Game().GameState, MiniGame::eGameStates::Play);
}

TEST_F(Placer, SetsTheClockAndGrantsBonusTimeByTheGamesMultiplier) {
    LoadCourt(
        "<l><startTime>20</startTime><field><bonusTime>4,Quick!</bonusTime><r><c>1,0</c></r></field>"
        "<field><bonusTime>2</bonusTime><r><c>0,0</c></r></field></l>");
    // Set before the frames run, since the multiplier is applied as the pattern is read: 20 * 1.5
    // is 30 and 4 * 1.5 is 6. The text after the comma does not disturb the number.
    Game().Timing.TimeMultiplier = 1.5f;
    ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 1));
    EXPECT_FLOAT_EQ(Game().Timing.StartTime, 30);
    EXPECT_FLOAT_EQ(Game().currentBonus, 6);
    CollectAll();
    ASSERT_TRUE(RunUntil([] { return Court().FieldNumber == 2 && Court().FieldCreated; }, 1));
    // 2 * 1.5 is 3: the new board's bonus replaces the earlier 6 and is not added to it.
    EXPECT_FLOAT_EQ(Game().currentBonus, 3);
}

// Reading ends at the bad number: the second board is not reached, and the bare court is not taken
// for an empty board, which would be cleared at once.
TEST_F(Placer, StopsReadingAPatternWithANumberThatDoesNotRead) {
    LoadCourt("<l><field><bonusTime>soon</bonusTime><r><c>1,0</c></r></field><field><r><c>1,0</c></r></field></l>");
    RunFrames(20);
    EXPECT_THAT(log.Text(), testing::HasSubstr("'soon' in the pattern is not a number"));
    EXPECT_TRUE(Court().CurrentItems.empty());
    EXPECT_EQ(Court().FieldNumber, 1);
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearBoard), 0);
}

TEST_F(Placer, PushesEverythingUpAndOffAtTheEndAndClearsNoMore) {
    // Ranges with equal ends take chance out of the test: there is no wait, and the speed is 6 up
    // to the ceiling at 3.
    LoadCourt("<l><field><r><c>1,0</c><c>2,1</c></r></field></l>",
              "SpeedRange: [6, 6]\n    WaitRange: [0, 0]\n    Dimensions.CourtCieling: 3");
    ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 1));
    const std::vector<cCurrentItems> items = Court().CurrentItems;
    Court().RemoveItemsFromField();
    // A second call while the items are already leaving has to be harmless.
    Court().RemoveItemsFromField();
    RunFrames(10);
    EXPECT_GT(items[0].item->Position().y, kLow + 0.5f);
    EXPECT_TRUE(items[0].coinBase->Disabled) << "a coin going up can no longer be collected";
    ASSERT_TRUE(RunUntil([] { return Court().CurrentItems.empty(); }, 2));
    EXPECT_TRUE(items[1].item) << "what leaves the court stays where it is";
    EXPECT_LE(items[1].item->Position().y, 3);
    RunFrames(10);
    // An emptied list otherwise means a cleared board; items sent off at the end must not count as
    // one.
    EXPECT_EQ(Count(FlumboEventTriggerType::ClearBoard) + Count(FlumboEventTriggerType::ClearGame), 0);
}

// Shards take their own records off the list as the court tells them to go, all in the same frame.
TEST_F(Placer, SendsRandomShardsAwayWhenTheirTimeIsUpOrPlacementWaits) {
    // KeepItemInfo decides which component a record holds: powerShard here, coinBase in the
    // pattern tests, which leave it unset. A lifetime of 30 far outlasts the waits below, so no
    // shard expires by itself until the test shortens it.
    LoadCourt("", R"(UseXMLPatternLogic: false
    UseRandomItemPlacement: true
    KeepItemInfo: PowerShards
    RandomItemPlacement: {PlaceTimeRange: [0.2, 0.2], ItemCountRange: [3, 3], ItemLifeTime: 30})",
              true);
    ASSERT_TRUE(RunUntil([] { return Court().CurrentItems.size() == 3; }, 1));
    for (const cCurrentItems& record : Court().CurrentItems) {
        EXPECT_TRUE(record.powerShard);
        const auto& cells = Court().CellPositions;
        EXPECT_TRUE(std::ranges::any_of(cells, [&](Vec3 cell) {
            return glm::distance(record.item->Position() - cell, Vec3(0, kLow, 0)) < 1e-4f ||
                   glm::distance(record.item->Position() - cell, Vec3(0, kHigh, 0)) < 1e-4f;
        }));
    }
    Court().isWaiting = true;
    RunFrames(1);
    EXPECT_TRUE(Court().CurrentItems.empty());
    RunSeconds(1);
    EXPECT_TRUE(Court().CurrentItems.empty()) << "nothing is placed while placement waits";

    Court().isWaiting = false;
    // With a longer life the next batch could arrive before the last had gone, and the list might
    // never be seen empty.
    Court().RandomItemPlacement.ItemLifeTime = 0.1f;  // shorter than the 0.2 s between batches
    ASSERT_TRUE(RunUntil([] { return !Court().CurrentItems.empty(); }, 2));
    ASSERT_TRUE(RunUntil([] { return Court().CurrentItems.empty(); }, 1)) << "their time ran out";
}

// While every cell lies too near the avatar, a cell is drawn each frame until the avatar has moved away; an avatar that
// goes meanwhile leaves the next draw free.
TEST_F(Placer, PlacesRandomItemsClearOfTheAvatarAndWaitsWhileItCoversTheCourt) {
    LoadCourt("", R"(UseXMLPatternLogic: false
    UseRandomItemPlacement: true
    MinDistanceFromPlayer: 4
    RandomItemPlacement: {PlaceTimeRange: [0.1, 0.1], ItemCountRange: [1, 1]}
- {name: Avatar, at: [1, 0.5, 0.5], StandIn: })");
    // Even the farthest place, the high one over a corner cell, is only 1.5 from the avatar, well
    // under 4.
    RunSeconds(1);
    EXPECT_TRUE(Court().CurrentItems.empty()) << "every cell is within reach of the avatar";

    // From z -3.2 the first row is still too near, about 3.5 at most, while the second is at least
    // 4.2 away, so only that row can receive items.
    Named("Avatar").SetPosition({1, 0.5, -3.2});
    ASSERT_TRUE(RunUntil([] { return !Court().CurrentItems.empty(); }, 1));
    for (const cCurrentItems& record : Court().CurrentItems)
        EXPECT_GE(glm::distance(record.item->Position(), Named("Avatar").Position()), 4) << "clear of the avatar";

    Named("Avatar").SetPosition({1, 0.5, 0.5});
    const size_t placed = Court().CurrentItems.size();
    RunSeconds(0.5f);
    EXPECT_EQ(Court().CurrentItems.size(), placed);
    Named("Avatar").Destroy();
    ASSERT_TRUE(RunUntil([placed] { return Court().CurrentItems.size() > placed; }, 1));
}

TEST_F(Placer, KnowsWhoIsOnEachPlace) {
    LoadCourt("", "UseXMLPatternLogic: false\n    borderPositions: [[0, 0, -1], [1, 0, -1]]");
    RunFrames(1);
    ASSERT_EQ(Court().cellPositionsInterest.size(), 6u);
    ASSERT_EQ(Court().borderPositionsInterest.size(), 2u);
    // On a court 3 wide, {1, 1} is cell 1 * 3 + 1 = 4. The entry's x keeps the item number plus
    // one, 4 becoming 5, and the state is kept apart from it.
    Court().SetCellIntrest(4, {1, 1});
    Court().SetCellState(static_cast<int>(CellState::Entering), {1, 1});
    EXPECT_EQ(Court().cellPositionsInterest[4], Vec3(5, 1, 0));
    EXPECT_TRUE(Court().CellOccupied(4, false));
    Court().SetCellStateAdvanced(static_cast<int>(CellState::Leaving), 4, false);
    // Entering already counts as occupied, Leaving no longer does. The last argument picks the
    // list: false for the cells, true for the border.
    EXPECT_FALSE(Court().CellOccupied(4, false));
    Court().SetCellStateAdvanced(static_cast<int>(CellState::Occupied), 1, true);
    EXPECT_TRUE(Court().CellOccupied(1, true));
    EXPECT_EQ(Court().cellPositionsInterest[4].x, 5) << "the state leaves the item alone";
    EXPECT_EQ(CourtPlacer::GetInstance().Target(), &Court());
}

// The positions are all the same point, so neighbours come from indices alone, in rows of 5. Order
// counts: the nearer ring comes first, and in it the straight neighbours before the diagonal ones,
// which the flag leaves out. Cell 4 ends its row, so 5 is no neighbour of it.
TEST(CourtGrid, FindsTheCellsRoundACentreRingByRing) {
    CourtPlacer court;
    court.CellPositions.assign(25, Vec3(0));
    const std::vector<std::tuple<int, int, bool, std::vector<int>>> cases = {
        {0, 1, false, {1, 5, 6}},
        {12, 1, false, {11, 13, 17, 7, 6, 16, 8, 18}},
        {12, 1, true, {11, 13, 17, 7}},
        {4, 1, false, {3, 9, 8}},
        {24, 1, false, {23, 19, 18}},
        {12, 2, true, {11, 13, 17, 7, 10, 14, 22, 2}},
        {6, 2, false, {5, 7, 11, 1, 0, 10, 2, 12, 8, 16, 18, 13, 17}},
    };
    for (const auto& [centre, radius, straight, expected] : cases) {
        EXPECT_EQ(court.GetAdjacentCells(centre, radius, straight), expected) << centre << " " << radius;
    }
}

TEST(CourtGrid, TellsWhereAWallStopsTheAvatar) {
    struct Case {
        Vec2 point;
        bool fullyEnwall, west, east, north;
        bool inCourt, hitBorder;
    };
    // With fullyEnwall set, (5, 2) is stopped although the separate flags are off. For a point
    // beyond two sides at once, a wall on one is not enough: (5, -1) gets past the east wall until
    // there is a north one too. Points inside report hitBorder as well.
    const std::vector<Case> cases = {
        {{2, 2}, true, true, true, true, true, true},           {{5, 2}, true, false, false, false, false, true},
        {{-1, 2}, false, false, true, true, false, false},      {{-1, 2}, false, true, true, true, false, true},
        {{5, -1}, false, true, true, false, false, false},      {{5, -1}, false, true, true, true, false, true},
        {{4.5f, 4.9f}, false, false, false, false, true, true},
    };
    for (const Case& test : cases) {
        CourtPlacer court;
        court.fullyEnwall = test.fullyEnwall;
        court.westBorder = test.west;
        court.eastBorder = test.east;
        court.northBorder = test.north;
        bool hitBorder = false;
        EXPECT_EQ(court.IsPointInCourt(test.point, hitBorder), test.inCourt) << test.point.x << ", " << test.point.y;
        EXPECT_EQ(hitBorder, test.hitBorder) << test.point.x << ", " << test.point.y;
    }
}

}  // namespace
}  // namespace hoplark
