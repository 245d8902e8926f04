#include <set>

#include "engine/scene/Time.h"
#include "engine/ui/text/WorldText.h"
#include "minigame/items/CoinBomb.h"
#include "minigame/items/CoinMagnet.h"
#include "minigame/items/CoinMoving.h"
#include "minigame/items/ItemsTest.h"

namespace hoplark {
namespace {

TEST_F(Items, ABombBlastCollectsWhatItReachesOnceAndThenGoes) {
    // The bomb on cell 0 reaches 3: the coins on cells 1 and 3 (2 away), not the one on cell 2 (4 away).
    LoadCourt("<l><field><r><c>2,0</c><c>1,0</c><c>1,0</c></r><r><c>1,0</c></r></field></l>");
    const Ref<Node> bomb = ItemOn(0).item;
    const Ref<Node> far = ItemOn(2).item;
    // The frame that follows lets the game take up the multiplier before the bomb is touched. The
    // text 30 is then 20 points times 1.5.
    Play().Multiplier.emplace_back(1.5f, true);
    RunFrames(1);
    TouchCell(0);
    EXPECT_EQ(bomb->At("Points")->Get<WorldText>()->Text, "30") << "its points show the multiplier too";
    // The avatar lands on the near coin in the frame the blast reaches it.
    Touch(Court().CellPositions[1]);
    RunSeconds(3);
    // Counted by name, so the order in which the blast reaches the coins does not matter. A coin
    // taken by both the blast and the avatar would bring the count to 3.
    std::multiset<std::string> hits(Play().hits.begin(), Play().hits.end());
    EXPECT_EQ(hits.count("Coin"), 2u) << "each near coin once";
    EXPECT_EQ(hits.count("Bomb"), 1u);
    EXPECT_FALSE(bomb);
    ASSERT_TRUE(far);
    EXPECT_FALSE(far->Child(0)->Get<CoinBase>()->isPickedUp);
    EXPECT_EQ(Court().CurrentItems.size(), 1u);
}

TEST_F(Items, ABombAloneOnTheCourtEndsInItsFirstFrame) {
    LoadCourt("<l><field><r><c>2,0</c></r></field><field><r><c>1,0</c></r></field></l>");
    const Ref<Node> bomb = ItemOn(0).item;
    CoinBomb& blast = *bomb->Child(0)->Get<CoinBomb>();
    // Forced instead of touched, so no frame has run when the radius is read as 0. The first field
    // holds nothing else to reach, and a single frame ends the blast.
    blast.ForcePickup();
    EXPECT_EQ(blast.currentRadius, 0);
    RunFrames(1);
    EXPECT_FALSE(bomb);
}

TEST_F(Items, AMagnetPullsWhatIsInReachSkipsWhatIsTakenAndLetsTheRestDriftBack) {
    LoadCourt("<l><field><r><c>3,0</c><c>1,0</c><c>1,0</c></r><r><c>2,0</c></r></field></l>");
    // The magnet's item goes once its work is done, so it is held by reference.
    const Ref<CoinMagnet> magnet = ItemOn(0).item->Child(0)->Get<CoinMagnet>();
    const float eventTime = magnet->EventTime;
    // Replaces the 8 of the template, which would take in the coin 4 away as well. It is set
    // before the touch that starts the pull.
    magnet->MagnetRadius = 3;  // the coin on cell 1 (2 away) and the bomb on cell 3, not the coin on cell 2
    const Ref<Node> near = ItemOn(1).item, far = ItemOn(2).item, bomb = ItemOn(3).item;
    CoinBase& taken = *bomb->Child(0)->Get<CoinBase>();
    taken.isPickedUp = true;  // as a bomb is while it blasts
    TouchCell(0);
    EXPECT_TRUE(magnet->Snapping);
    EXPECT_EQ(Play().hits, std::vector<std::string>{"Magnet"});
    RunFrames(30);
    EXPECT_LT(glm::distance(near->Position(), Named("Magnet").Position()), 2) << "pulled";
    EXPECT_EQ(far->Position(), Court().CellPositions[2]) << "out of reach";
    EXPECT_EQ(bomb->Position(), Court().CellPositions[3]) << "already taken";
    ASSERT_TRUE(RunUntil([&] { return !near; }, 2)) << "collected on arrival";
    EXPECT_EQ(Play().hits, (std::vector<std::string>{"Magnet", "Coin"}));
    // Holds the last count read while the magnet exists. The item can go between two frames, so
    // the lambda tests the reference before it reads the field. The count must end at the 2
    // seconds of EventTime, within 0.05, which is three frames at 60 a second.
    float counted = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!magnet) return true;
            counted = magnet->_intEventTime;
            return !magnet->Snapping;
        },
        3));
    EXPECT_NEAR(counted, eventTime, 0.05f);
}

TEST_F(Items, APauseHoldsTheMagnetAndItsSeconds) {
    LoadCourt("<l><field><r><c>3,0</c><c>1,0</c></r></field></l>");
    CoinMagnet& magnet = *ItemOn(0).item->Child(0)->Get<CoinMagnet>();
    const Ref<Node> near = ItemOn(1).item;
    TouchCell(0);
    RunFrames(5);
    Play().SetPaused(true);
    const float counted = magnet._intEventTime;
    const Vec3 held = near->Position();
    // Longer than the magnet's EventTime of 2, so a count that ran on through the pause would also
    // have ended the pull.
    RunSeconds(3);
    EXPECT_EQ(magnet._intEventTime, counted);
    EXPECT_EQ(near->Position(), held);
    EXPECT_TRUE(magnet.Snapping);
    Play().SetPaused(false);
    RunFrames(5);
    EXPECT_GT(magnet._intEventTime, counted);
}

TEST_F(Items, AMovingCoinHopsToFreeCellsAndHoldsWhilePaused) {
    LoadCourt("<l><field><r><c>4,0</c><c>0,0</c><c>1,0</c></r></field></l>");
    CoinMoving& moving = *ItemOn(0).item->Child(0)->Get<CoinMoving>();
    EXPECT_EQ(moving.currentCellPos, 0);
    std::set<int> visited;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        // Leaves out the wait on cell 0 before the first hop. From that hop on each frame's cell
        // is recorded, so a return to cell 0 would show up in the set.
        if (moving.currentCellPos != 0 || !visited.empty()) visited.insert(moving.currentCellPos);
    }
    EXPECT_GT(visited.size(), 1u) << "it hops on";
    EXPECT_EQ(visited.count(2), 0u) << "never onto the coin's cell";
    EXPECT_EQ(visited.count(0), 0u) << "its own first cell stays taken by its record";

    Play().SetPaused(true);
    const Vec3 held = moving.Parent->Position();
    const auto state = moving.State;
    RunSeconds(2);
    EXPECT_EQ(moving.Parent->Position(), held);
    EXPECT_EQ(moving.State, state);
}

TEST_F(Items, AMovingCoinKeepsToItsKindOfStep) {
    for (const auto direction : {CoinMoving::eDirection::Straight, CoinMoving::eDirection::Diagonal}) {
        LoadCourt("<l><field><r><c>4,0</c></r></field></l>");
        CoinMoving& moving = *ItemOn(0).item->Child(0)->Get<CoinMoving>();
        moving.Direction = direction;
        moving.Directions = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
        // Run again after the kind and the full list of eight steps are set, because this is where
        // the list is cut down. A straight step changes one coordinate (sum 1), a diagonal one
        // both (sum 2).
        moving.StartHook();
        for (const Vec2& step : moving.Directions) {
            EXPECT_EQ(std::abs(step.x) + std::abs(step.y), direction == CoinMoving::eDirection::Straight ? 1 : 2);
        }
        moving.currentCellPos = 0;
        EXPECT_EQ(moving.CheckDirection({-1, 0}), false) << "off the court";
        // A step that succeeds also moves the coin: one column and one row of three cells on from
        // cell 0 is cell 4, and the cell it left goes into LastCell. The diagonal is accepted in
        // both passes, so the kind of step is not checked here.
        EXPECT_EQ(moving.CheckDirection({1, 1}), true);
        EXPECT_EQ(moving.currentCellPos, 4);
        EXPECT_EQ(moving.LastCell, 0);
    }
}

TEST_F(Items, AShardCountsItsKindAndLeavesTheFieldSilently) {
    LoadCourt("<l><field><r><c>5,0</c><c>5,0</c></r></field></l>");
    const Ref<Node> touched = ItemOn(0).item, removed = ItemOn(1).item;
    TouchCell(0);
    EXPECT_EQ(Stats().shardCount[static_cast<int>(Shard::SlowBalls)], 1);
    PowerShard& shard = *removed->Child(0)->Get<PowerShard>();
    shard.Disabled = true;
    shard.ForcePickup();
    RunFrames(1);
    EXPECT_TRUE(removed) << "a disabled shard cannot be collected";
    // Takes the shard away without telling the game, which is why the hit list below holds a
    // single "Shard", the touched one.
    shard.RemoveFromField();
    RunFrames(2);
    EXPECT_FALSE(removed) << "but the court can still take it away";
    EXPECT_FALSE(touched);
    EXPECT_EQ(Play().hits, std::vector<std::string>{"Shard"});
    EXPECT_TRUE(Court().CurrentItems.empty());
}

}  // namespace
}  // namespace hoplark
