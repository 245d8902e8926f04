/*
 * Plays the coin game on a court of six cells, two rows of three, and checks what touching an item
 * does to score, history, clock and statistics. A test lays items out by code in the level's XML,
 * then touches cells by index, counted along the first row and on into the second; some tests call
 * PlayerHitObject or GroundPoundPush directly instead. Ordinary coins feed KindList, the history
 * that pickup sequences are matched against, while special items act on the game without entering
 * it.
 */
#include "engine/animation/Animator.h"
#include "games/coin/CoinCourtTest.h"

namespace hoplark {
namespace {

using Frozen = FlumboEventTriggerType;

TEST_F(CoinCourt, SpecialItemsScoreButNeverEnterTheHistoryWhichKeepsTheLatestTwenty) {
    // A coin left on the board keeps the game in play, or the last pickup would clear it and end the game.
    LoadCoinCourt("<l><field><r><c>6,0</c><c>7,0</c><c>3,0</c></r><r><c>8,0</c><c>8,0</c><c>0,0</c></r></field></l>",
                  "TimeExtended: 5");
    const float clock = Coins().Timing._internalTime();
    TouchCell(0);
    // The added time may still wait in AddTime or be on the clock already, so the sum is compared:
    // 5 seconds times 1.1 make 5.5.
    EXPECT_NEAR(Coins().Timing._internalTime() + Coins().AddTime, clock + 5 * 1.1f, 0.05f)
        << "an hourglass, scaled by the easy clock";
    EXPECT_EQ(Coins().currentBonus, 0) << "no bonus for the board's clear to announce";
    TouchCell(1);
    TouchCell(2);
    EXPECT_TRUE(Coins().KindList.empty()) << "hourglass, snowflake and magnet";
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::TimeFreeze)], 1);
    EXPECT_EQ(Coins().Snappers.size(), 1u);

    TouchCell(3);
    EXPECT_EQ(Coins().KindList, std::vector<Coin>{Coin::Bronze});

    // Twenty more: the first bronze drops out, and a gold coin counted last stands first.
    Coins().KindList.clear();
    const Ref<Node> loose = Node::Create("Loose");
    loose->Attach<CoinBase>([](CoinBase& coin) { coin.Id = Coin::Silver; });
    // The newest coin goes to the front. With one bronze and 19 silvers the list is full at 20 and
    // the bronze is last; the next hit pushes it out.
    Coins().KindList.push_back(Coin::Bronze);
    for (int i = 0; i < 19; ++i) Coins().PlayerHitObject(loose);
    EXPECT_EQ(Coins().KindList.size(), 20u);
    EXPECT_EQ(Coins().KindList.back(), Coin::Bronze);
    Coins().PlayerHitObject(loose);
    EXPECT_EQ(Coins().KindList.size(), 20u);
    EXPECT_EQ(Coins().KindList.back(), Coin::Silver);

    const float score = Coins().GlobalScore();
    Coins().PlayerHitObject(Node::Create("NoCoin"));
    EXPECT_EQ(Coins().GlobalScore(), score) << "what is not a coin is ignored";
}

TEST_F(CoinCourt, ASequencePaysItsBonusMultiplierEventAndSound) {
    LoadCoinCourt("<l><field><r><c>8,0</c><c>8,0</c><c>0,0</c></r><r><c>0,0</c><c>0,0</c><c>0,0</c></r></field></l>",
                  "PickupSequences: [{Type: StrictSequence, PickupsList: [Bronze, Bronze], Bonus: 100, Multiplier: 2, "
                  "MultiplierTime: 3, EventTrigger: CoinBronzeQuadruple}]");
    TouchCell(0);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::CoinBronzeQuadruple), 0);
    // The second bronze completes the sequence: 10 and 10 for the coins and 100 for the bonus make
    // 120, none of it doubled by the multiplier it starts. The list is emptied, so these coins
    // cannot count towards another sequence. The event is whichever one EventTrigger names.
    TouchCell(1);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::CoinBronzeQuadruple), 1);
    EXPECT_TRUE(Coins().KindList.empty());
    EXPECT_FLOAT_EQ(Coins().GlobalScore(), 120);
    ASSERT_FALSE(Coins().Multiplier.empty());
    EXPECT_EQ(Coins().Multiplier.back().Multiplier, 2);
    EXPECT_EQ(Coins().CurrentMultiplier(), 2) << "the next frame counts it";
}

TEST_F(CoinCourt, TwoFreezesAddUpAndTheClockStartsAgainOnce) {
    LoadCoinCourt("<l><field><r><c>7,0</c><c>7,0</c><c>0,0</c></r><r><c>1,0</c><c>0,0</c><c>0,0</c></r></field></l>",
                  "TimeFreezeTime: 2");
    // The clock is off until play begins, so the countdown ran once from nothing and switched it on.
    EXPECT_EQ(Events().Count(Frozen::CoinTimeFrozenEnd), 1);
    EXPECT_TRUE(Coins().Timing.Enabled);

    TouchCell(0);
    EXPECT_FALSE(Coins().Timing.Enabled);
    EXPECT_TRUE(Coins().IsFrozen());
    EXPECT_TRUE(Named("Frost").IsActive());
    EXPECT_EQ(Events().Count(Frozen::CoinTimeFrozenStart), 1);
    const float clock = Coins().Timing._internalTime();
    RunSeconds(1);
    TouchCell(1);
    EXPECT_NEAR(Coins()._intFreezeTime, 3, 0.1f) << "one second left of the first, two of the second";
    // Of the 3 seconds, 2.8 pass with the clock still off; 0.3 more take it over the end.
    RunSeconds(2.8f);
    EXPECT_FALSE(Coins().Timing.Enabled);
    EXPECT_EQ(Coins().Timing._internalTime(), clock) << "the clock stands still";
    RunSeconds(0.3f);
    EXPECT_TRUE(Coins().Timing.Enabled);
    EXPECT_FALSE(Coins().IsFrozen());
    EXPECT_FALSE(On<Animator>("Frost").GetBool("IsFrostActive"));
    RunSeconds(1);
    // One from the start of play and one for the two freezes together.
    EXPECT_EQ(Events().Count(Frozen::CoinTimeFrozenEnd), 2);
    EXPECT_LT(Coins().Timing._internalTime(), clock);
}

TEST_F(CoinCourt, ACoinTouchedAfterTheResultWasRankedCountsForNothing) {
    LoadCoinCourt("<l><field><r><c>8,0</c><c>8,0</c><c>0,0</c></r><r><c>0,0</c><c>0,0</c><c>0,0</c></r></field></l>");
    TouchCell(0);
    Coins().TimesUp();
    ASSERT_TRUE(RunUntil([] { return Coins().GameState == MiniGame::eGameStates::None; }, 1));
    // Were the coin already disabled, the touch below would prove nothing.
    ASSERT_FALSE(CoinOn(1).Disabled) << "the court's items linger a moment before they rise";
    // The end jump lands on the other coin.
    TouchCell(1);
    EXPECT_TRUE(Court().CurrentItems.empty()) << "it was picked up";
    EXPECT_FLOAT_EQ(Coins().GlobalScore(), 10);
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::Bronze)], 1);
}

TEST_F(CoinCourt, AGroundPoundCollectsTheCoinsWithinItsRadiusOnly) {
    // The avatar on the empty corner cell: two cells 2 away and one 2.8 away, two more 4 and 4.5 away.
    LoadCoinCourt("<l><field><r><c>0,0</c><c>1,0</c><c>1,1</c></r><r><c>1,1</c><c>1,0</c><c>1,0</c></r></field></l>",
                  "GroundPoundRadius: 3.5\n    GroundPoundSpeed: 4");
    Named("Avatar").SetPosition({0, 0, 0});
    RunFrames(2);
    Coins().GroundPoundPush(1);
    EXPECT_TRUE(Jumper().PoundisWorking);
    ASSERT_TRUE(Scenes::FindNamed("PoundCylinder"));
    // A second push while the first pound is still working. The wait below ends when no cylinder
    // is left from either.
    Coins().GroundPoundPush(1);
    ASSERT_TRUE(RunUntil([] { return !Scenes::FindNamed("PoundCylinder"); }, 5));
    EXPECT_FALSE(CoinOn(2).isPickedUp) << "4 away";
    EXPECT_FALSE(CoinOn(5).isPickedUp) << "4.5 away";
    // The radius of 3.5 takes in cells 1 and 3 at 2 and cell 4 at about 2.83, the root of 8.
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::Gold)], 3) << "the two beside it and the one across";
    EXPECT_TRUE(Jumper().PoundisWorking) << "a second's rest";
    ASSERT_TRUE(RunUntil([] { return !Jumper().PoundisWorking; }, 1.5f));
}

TEST_F(CoinCourt, APoundWithNoPowerOrOnAnEmptyCourtEndsAtOnceAndStillRests) {
    LoadCoinCourt("<l><field><r><c>0,0</c><c>1,0</c><c>0,0</c></r><r><c>0,0</c><c>0,0</c><c>0,0</c></r></field></l>");
    Named("Avatar").SetPosition({0, 0, 0});
    Coins().GroundPoundPush(0);
    RunFrames(1);
    EXPECT_FALSE(Scenes::FindNamed("PoundCylinder")) << "gone at the end of the frame of the push";
    // Half a second is inside the rest that follows a pound; the 1.1 seconds further down are past
    // it.
    RunSeconds(0.5f);
    EXPECT_TRUE(Jumper().PoundisWorking);
    // The coin stands 2 away, yet a pound without power does not reach it.
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::Gold)], 0);
    ASSERT_TRUE(RunUntil([] { return !Jumper().PoundisWorking; }, 1));

    // Emptied by hand, so that the next pound has full power and nothing to reach.
    Court().CurrentItems.clear();
    Coins().GroundPoundPush(1);
    RunFrames(1);
    EXPECT_FALSE(Scenes::FindNamed("PoundCylinder"));
    RunSeconds(1.1f);
    EXPECT_FALSE(Jumper().PoundisWorking);
}

}  // namespace
}  // namespace hoplark
