#include "engine/animation/Animator.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "games/basketball/BasketCourtTest.h"
#include "minigame/security/SecuredFields.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

TEST(BasketBallGameRules, ThePowerStatBuysBallsInSteps) {
    struct Case {
        int power, balls;
    };
    for (const Case c :
         {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{19, 2}, Case{20, 3}, Case{21, 2}}) {
        EXPECT_EQ(BasketBallGame::BonusBalls(c.power), c.balls) << "a power of " << c.power;
    }
}

/// Where in its window a pass is caught, and what the dunk is worth.
struct Catch {
    const char* name;
    float share;  ///< of the window gone at the catch
    DunkAccuracy accuracy;
};

class CatchTiming : public BasketCourt, public testing::WithParamInterface<Catch> {};

TEST_P(CatchTiming, TheRouteClipsCarryACaughtPassToADunkGradedByWhenItWasCaught) {
    LoadCourt();
    RunIntoWindow(GetParam().share);
    Pass();
    EXPECT_TRUE(First().HasPassed());
    const float caught = First().Score();
    EXPECT_NEAR(caught, GetParam().share, 0.03f);
    Dunker* dunker = &First();
    ASSERT_TRUE(RunUntil([&] { return Game().GlobalScore() > 0; }, 6)) << "the Effects clip's ReleaseBall scores";
    EXPECT_NEAR(Game().GlobalScore(), 100 * (1 + caught), 0.5f) << "the first dunk of a run, at x1";
    EXPECT_EQ(Stats().dunkCount[static_cast<size_t>(GetParam().accuracy)], 1);
    EXPECT_EQ(Game().CurrentMultiplier(), 2);

    // The route ends, the dunker hops off and comes back to the pool for another go.
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::ranges::none_of(Coach().ActiveDunkers(),
                                        [&](const Ref<Dunker>& d) { return d.Get() == dunker; });
        },
        3));
    EXPECT_EQ(Coach().FreeCircles() + (Coach().NextDunker() ? 1 : 0) + static_cast<int>(Coach().ActiveDunkers().size()),
              2)
        << "its circle is back";
    ASSERT_TRUE(RunUntil([&] { return !dunker->Route()->IsEnabled(); }, 4)) << "Returned puts it to rest";
}

INSTANTIATE_TEST_SUITE_P(Catches, CatchTiming,
                         testing::Values(Catch{"BeforeTheLeap", 0.4f, DunkAccuracy::Regular},
                                         Catch{"InTheLeap", 0.86f, DunkAccuracy::Fancy},
                                         Catch{"AtTheLastMoment", 0.96f, DunkAccuracy::Perfect}),
                         [](const testing::TestParamInfo<Catch>& info) { return std::string(info.param.name); });

TEST_F(BasketCourt, DunksInARowClimbTheMultiplierToItsCeilingAndAMissBringsItBack) {
    LoadCourt();
    Game().maxMultiplier = 3;
    const Label& label = On<Label>("Multiplier");
    EXPECT_FALSE(label.Owner().IsActive()) << "hidden below 2";
    Game().AddScore(1);
    EXPECT_EQ(label.Text, "2X") << "for the next dunk";
    Game().AddScore(2);  // a catch at the window's close, at x2
    EXPECT_FLOAT_EQ(Game().GlobalScore(), 100 + 400);
    EXPECT_TRUE(label.Owner().IsActive());
    EXPECT_EQ(label.Text, "3X");
    Game().AddScore(1);
    Game().AddScore(1);
    EXPECT_FLOAT_EQ(Game().GlobalScore(), 500 + 300 + 300) << "held at the ceiling";

    Game().MissedShot();
    EXPECT_EQ(Game().CurrentMultiplier(), 1);
    EXPECT_FALSE(label.Owner().IsActive());
    Game().AddScore(1);
    EXPECT_FLOAT_EQ(Game().GlobalScore(), 1200) << "the first dunk after a miss is at x1";
}

TEST_F(BasketCourt, MissesCostBallsOnlyWithoutTheCountDownAndTheLastOneInPlayEndsIt) {
    LoadCourt(1);
    Game().MissedShot();
    EXPECT_EQ(Game().misses, 0) << "a count-down keeps its balls";
    EXPECT_EQ(Game().GameState, State::Play);

    LoadCourt(2);
    EXPECT_EQ(Game().misses, 5);
    const BasketMissUI& lives = On<BasketMissUI>("Lives");
    for (int i = 0; i < 4; ++i) Game().MissedShot();
    EXPECT_TRUE(lives.lives[0]->IsOn);
    EXPECT_FALSE(lives.lives[1]->IsOn);
    EXPECT_EQ(Game().GameState, State::Play);
    Game().MissedShot();
    EXPECT_EQ(Game().GameState, State::EndState);
    Game().MissedShot();
    EXPECT_EQ(Game().misses, -1) << "still counted in the end state";
    EXPECT_EQ(Game().GameState, State::EndState);

    LoadCourt(3);
    EXPECT_EQ(Game().misses, 0) << "a stopwatch starts with the bonus balls alone";
    Game().MissedShot();
    EXPECT_EQ(Game().GameState, State::EndState);
}

TEST_F(BasketCourt, AnEvenRowOfBallsMovesLeftAndBonusBallsAreMarked) {
    LoadCourt(2);
    BasketMissUI& lives = On<BasketMissUI>("Lives");
    On<UiRect>("Lives").SetOffset(Vec2(0));
    lives.Init(5, 2);
    EXPECT_EQ(On<UiRect>("Lives").Offset.x, 0);
    EXPECT_TRUE(lives.lives[4]->Owner().IsActive());
    EXPECT_FALSE(lives.lives[5]->Owner().IsActive());
    EXPECT_FALSE(lives.lives[2]->Owner().FindNamed("Bonus", Include::Inactive)->IsActiveSelf());
    EXPECT_TRUE(lives.lives[3]->Owner().FindNamed("Bonus", Include::Inactive)->IsActiveSelf());
    lives.Init(6, 0);
    EXPECT_EQ(On<UiRect>("Lives").Offset.x, BasketMissUI::kEvenShift);
}

TEST_F(BasketCourt, PausingInAWindowKeepsTheTimeLeftAndHoldsTheRoute) {
    LoadCourt();
    RunIntoWindow(0.3f);
    const float left = First().WindowLeft();
    const Vec3 at = First().Owner().Position();
    Game().SetPaused(true);
    RunSeconds(5);
    EXPECT_TRUE(First().IsPassable()) << "a pause is no miss";
    EXPECT_EQ(First().Owner().Position(), at);
    EXPECT_EQ(Time::Scale(), 1) << "the pause is the game's flag, not the clock's scale";
    Game().SetPaused(false);
    RunFrames(1);
    EXPECT_NEAR(First().WindowLeft(), left, 2.f / 60);
}

TEST_F(BasketCourt, TheEndWaitsForTheLastDunkerLetGoAndRunsOnceWhenItsFinalDunkIsCaught) {
    LoadCourt(2);
    // Before the first launch: the end comes with no dunker out, so exactly one more goes.
    ASSERT_TRUE(Coach().ActiveDunkers().empty());
    for (int i = Game().misses; i > 0; --i) Game().MissedShot();
    ASSERT_EQ(Game().GameState, State::EndState);
    RunFrames(2);
    EXPECT_TRUE(Coach().LastLaunchPending());
    EXPECT_FALSE(Coach().CharactersDone()) << "the last dunker is still to go";
    const int launched = Stats().basketJumpers;
    ASSERT_TRUE(RunUntil([] { return !Coach().ActiveDunkers().empty(); }, 4));
    EXPECT_EQ(Game().GameState, State::EndState);

    // Its pass is caught: its dunk is the slow-motion final one, and both ways to the end may fire.
    ASSERT_TRUE(RunUntil([] { return First().IsPassable(); }, 4));
    Pass();
    ASSERT_TRUE(RunUntil([] { return Game().slowmo; }, 6));
    ASSERT_TRUE(RunUntil([] { return Game().GameState == State::None; }, 30));
    // The dunk plays on in slow motion behind the end screen, until the dunker is done.
    ASSERT_TRUE(RunUntil([] { return Coach().CharactersDone(); }, 30));
    RunSeconds(3);
    EXPECT_EQ(Stats().basketJumpers, launched + 1) << "one more, and no further";
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::EndTimeBonus), 1) << "one end screen";
    EXPECT_EQ(Stats().dunkFinal, DunkAccuracy::Regular);
}

TEST_F(BasketCourt, WithTwoDunkersOutTheEndLetsNoMoreGo) {
    LoadCourt(2,
              "[{animationName: RouteLeft, travelTime: 3.8, difficulties: [Medium]},"
              " {animationName: RouteRight, travelTime: 3.8, difficulties: [Medium]}]");
    Coach().dunkRoutes.clear();
    ASSERT_TRUE(RunUntil([] { return Coach().ActiveDunkers().size() == 2; }, 10));
    const int launched = Stats().basketJumpers;
    for (int i = Game().misses; i > 0; --i) Game().MissedShot();
    ASSERT_TRUE(RunUntil([] { return Game().GameState == State::None; }, 15)) << "once both have dunked";
    EXPECT_EQ(Stats().basketJumpers, launched);
    EXPECT_FALSE(Game().slowmo) << "no pass was caught";

    // A final dunk's own way to the end, arriving after the end has run, runs nothing a second time.
    Game().slowmo = true;
    Game().Dunked(static_cast<int>(DunkAccuracy::Regular));
    RunSeconds(3);
    EXPECT_EQ(Game().GameState, State::None);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::EndTimeBonus), 1) << "one end screen";
}

}  // namespace
}  // namespace hoplark
