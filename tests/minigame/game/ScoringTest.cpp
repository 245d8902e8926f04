/*
 * Checks how points become score: through timed and lasting multipliers, through the cheer meter's
 * factor, and through the rolling number on the HUD, along with bonus time for the clock. The game
 * works out multipliers and cheer in its frame step, so a changed value is read after RunFrames,
 * and the cheer's factor reaches the score one frame later still.
 */
#include "engine/ui/graphics/Image.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

using Scoring = MiniGameTest;

TEST_F(Scoring, MultipliersAddUpWhenSoftAndMultiplyWhenHard) {
    // Soft adds 2 and 3 to 5, hard multiplies them to 6, and an empty list gives 1. The factor
    // passed to AddScore joins in the same way: 10 points with an extra 2 earn 10 * (5 + 2) = 70
    // when soft and 10 * (6 * 2) = 120 when hard.
    const struct {
        bool soft;
        std::vector<float> factors;
        float combined;
    } cases[] = {{true, {2, 3}, 5}, {false, {2, 3}, 6}, {true, {}, 1}, {false, {}, 1}, {false, {0.5f}, 0.5f}};
    for (const auto& c : cases) {
        LoadGame();
        Game().Scoring.SoftMultiplier = c.soft;
        EXPECT_EQ(Game().CurrentMultiplier(), 0) << "nothing before the first step";
        Game().AddScore(10);
        EXPECT_EQ(Game().GlobalScore(), 10) << "a multiplier of 0 counts as 1";
        // The flag in place of a time makes a factor that does not run out.
        for (const float factor : c.factors) Game().Multiplier.emplace_back(factor, true);
        Reveal();
        EXPECT_EQ(Game().CurrentMultiplier(), c.combined);
        Game().AddScore(10, 2);
        EXPECT_EQ(Game().GlobalScore(), 10 + 10 * (c.soft ? c.combined + 2 : c.combined * 2));
    }
}

TEST_F(Scoring, AnExpiringMultiplierLeavesTheOthersCounting) {
    LoadGame();
    Reveal();
    // The first lasts 0.01 s, less than one frame of 1/60 s, so it goes in the first step. That
    // leaves 3 * 4 = 12, and a second later only the lasting 4.
    Game().Multiplier = {cMultiplier(2, 0.01f), cMultiplier(3, 1.f), cMultiplier(4, true)};
    RunFrames(1);
    ASSERT_EQ(Game().Multiplier.size(), 2u);
    EXPECT_EQ(Game().CurrentMultiplier(), 12) << "the expired one is gone at once, the rest still count";
    EXPECT_NEAR(Game().Multiplier[0].intTIme, 1 - 1.f / 60, 1e-5);
    RunSeconds(1);
    EXPECT_EQ(Game().Multiplier.size(), 1u);
    EXPECT_EQ(Game().CurrentMultiplier(), 4);
}

TEST_F(Scoring, TheShownScoreRollsUpAndTheTimeBonusIsQueued) {
    LoadGame();
    Reveal();
    Game().AddScore(1000);
    RunFrames(1);
    const int first = std::stoi(Text("Score"));
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1000);
    RunSeconds(3);
    EXPECT_EQ(Text("Score"), "0001000");

    // Three seconds of bonus go in at 14 seconds a second.
    const float before = Game().Timing._internalTime();
    // Bonus time is held in AddTime and moved to the clock over several frames; AddTime must be
    // back at zero when it is done.
    Game().TransferBonusTime(3, "Time Extend");
    RunSeconds(0.2f);
    EXPECT_NEAR(Game().Timing._internalTime() - before, 2.8f, 0.02f);
    EXPECT_EQ(Game().AddTime, 0);
}

TEST_F(Scoring, TheShownScoreReachesAScoreOfTensOfMillions) {
    // Above 2^24 a float's neighbours are several apart: the count-up's last small steps must still arrive.
    LoadGame();
    Reveal();
    // Floats of this size are 4 apart. The score is a multiple of 4 and so is held exactly, which
    // lets the check below ask for equality.
    Game().AddScore(48448540);
    RunSeconds(8);
    EXPECT_EQ(Game().Scoring._internalScore, Game().GlobalScore());
    EXPECT_EQ(Text("Score"), "48448540");
}

TEST_F(Scoring, BonusTimeEndsTheClocksWarning) {
    LoadGame();
    Reveal();
    RunSeconds(6);
    EXPECT_TRUE(Game().Timing.Warning) << "four seconds left";
    Game().TransferBonusTime(3, "Time Extend");
    // No frame has run since the transfer, so the clock still shows the old time. Only as the
    // bonus arrives does it rise above five seconds and drop the warning.
    EXPECT_EQ(Text("Clock").substr(0, 5), "00:03");
    RunSeconds(0.2f);
    EXPECT_FALSE(Game().Timing.Warning);
    EXPECT_GT(Game().Timing._internalTime(), 5);
}

TEST_F(Scoring, TheCheerMeterFillsWithThePlayersPaceAndGivesItsTierAFactor) {
    LoadGame("{StartTime: 100}", "CheerMeter: {UseCheerMeter: true, BoostMultiplierText: Cheer, Boostbar: Bar}",
             "- {name: Cheer, Label: }\n- {name: Bar, Image: }");
    EXPECT_EQ(Game().CheerMeter._totalCheerMultiply, 1) << "no cheer before the first step";
    Reveal();
    EXPECT_EQ(Text("Cheer"), "1X");
    // The meter uses just a part of the image: 0.13 before any score, 0.38 when it is full.
    EXPECT_NEAR(On<Image>("Bar").FillAmount, 0.13f, 1e-5);

    // Tiers by the fill: above 20 %, 50 % and 90 % of the meter.
    const struct {
        float fill;
        float factor;
        // Full is 10000, so 2500 is 25 % and gives 1.5, shown rounded up as 2X. The last case
        // falls from 9500 to 4000, to see the factor go down again as well.
        const char* shown;
    } tiers[] = {{1000, 1, "1X"}, {2500, 1.5f, "2X"}, {6000, 2, "2X"}, {9500, 3, "3X"}, {4000, 1.5f, "2X"}};
    for (const auto& tier : tiers) {
        // The fills lie well inside their tiers, so the little that drains in one frame cannot
        // move them to another.
        Game().CheerMeter.containerSize = tier.fill;
        RunFrames(1);
        EXPECT_EQ(Game().CheerMeter._totalCheerMultiply, tier.factor) << tier.fill;
        EXPECT_EQ(Text("Cheer"), tier.shown) << tier.fill;
    }
    Game().AddScore(20000);
    RunFrames(1);
    EXPECT_EQ(Game().CheerMeter.containerSize, 10000) << "full, and no fuller";
    EXPECT_NEAR(On<Image>("Bar").FillAmount, 0.38f, 1e-5);

    // At the top it drains 650 points a second; frozen, not at all.
    Game().SetFrozen(true);
    RunFrames(1);
    EXPECT_EQ(Game().CurrentMultiplier(), 3) << "the cheer's factor counts from the next frame";
    RunSeconds(1);
    EXPECT_EQ(Game().CheerMeter.containerSize, 10000);
    Game().SetFrozen(false);
    RunFrames(1);
    // One frame at the top takes 650 / 60, about 10.8 points.
    EXPECT_NEAR(Game().CheerMeter.containerSize, 10000 - 650.f / 60, 0.01f);
    RunSeconds(45);
    EXPECT_EQ(Game().CheerMeter.containerSize, 0);
    EXPECT_EQ(Game().CheerMeter._totalCheerMultiply, 1);
}

TEST_F(Scoring, AJumpOfTheScoreFillsTheMeterByWhatThePlayerEarnedBeforeTheCheer) {
    LoadGame(kCountDown, "CheerMeter: {UseCheerMeter: true}");
    Reveal();
    Game().CheerMeter.containerSize = 6000;  // a factor of 2 from the next step
    RunFrames(1);
    ASSERT_EQ(Game().CheerMeter._totalCheerMultiply, 2);
    // The factor was found in the last step and enters the multiplier in this one.
    RunFrames(1);
    // Emptied, so that what the meter holds afterwards comes from the next jump alone.
    Game().CheerMeter.containerSize = 0;
    const float before = Game().GlobalScore();
    Game().AddScore(5000);
    ASSERT_EQ(Game().GlobalScore() - before, 10000) << "doubled by the cheer";
    RunFrames(1);
    // The score rose by 5000 * 2 = 10000, and the meter takes that jump divided by the cheer's
    // factor of 2.
    EXPECT_EQ(Game().CheerMeter.containerSize, 5000);
}

}  // namespace
}  // namespace hoplark
