/*
 * Plays the basketball game on the court that BasketCourt builds and follows a dunk from the catch
 * to the end screen. LoadCourt puts the game into play at a difficulty; RunIntoWindow and Pass
 * then time a catch, whose moment sets the dunker's Score, and the route's clips carry it on to
 * GlobalScore and the multiplier. MissedShot runs the other way: it resets the multiplier and,
 * where balls count, spends them until the game enters EndState. From there the coach may let one
 * last dunker go before GameState becomes None.
 */
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "games/basketball/BasketCourtTest.h"
#include "minigame/security/SecuredFields.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

// The rows stand on both sides of each step: 4 and 5, 9 and 10, 19 and 20. Three balls go with 20
// itself, as 21 is back at two.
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
    // Pass runs two frames after the asked share is reached, so the catch comes slightly late.
    // Hence the tolerance of 0.03, and the use of the score really caught for the points below:
    // 0.4 pays about 140, 0.96 about 196.
    RunIntoWindow(GetParam().share);
    Pass();
    EXPECT_TRUE(First().HasPassed());
    const float caught = First().Score();
    EXPECT_NEAR(caught, GetParam().share, 0.03f);
    // Kept as a pointer because First() means whichever dunker leads the active list, and this one
    // will leave it.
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
    // Each hop of the way back is a free jump of its own, so the legs move through all three.
    const float score = Game().GlobalScore();
    // The free jump's clip lasts 0.8 seconds, so at 1.2 the dunker is in its second hop. A jump
    // that was not started again would stand near 1.5 of its length here.
    RunSeconds(1.2f);
    ASSERT_TRUE(dunker->Route()->CurrentState().IsName("Return"));
    const AnimatorStateInfo body = dunker->Body()->CurrentState();
    EXPECT_TRUE(body.IsName("JumpFree01")) << dunker->CurrentAnimation();
    EXPECT_LT(body.NormalizedTime, 1) << "the second hop started its jump again";
    EXPECT_EQ(Game().GlobalScore(), score);
    // The court has two circles. A circle is free, kept for the dunker about to go, or taken by an
    // active one, so the three counts add up to two unless the returning dunker still holds his.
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
    // Lowers Easy's ceiling of 8 so that two dunks reach it.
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
    EXPECT_TRUE(SoundPoolManager::GetInstance()->isPlaying("PassMissed"));
    EXPECT_EQ(Game().misses, 0) << "a count-down keeps its balls";
    EXPECT_EQ(Game().GameState, State::Play);

    LoadCourt(2);
    EXPECT_EQ(Game().misses, 5);
    const BasketMissUI& lives = On<BasketMissUI>("Lives");
    // Four of the five go, and the row empties from its far end: ball 0 is still lit, ball 1 is
    // not. TimeEnd must be silent until the fifth, or hearing it below would prove nothing.
    for (int i = 0; i < 4; ++i) Game().MissedShot();
    EXPECT_TRUE(lives.lives[0]->IsOn);
    EXPECT_FALSE(lives.lives[1]->IsOn);
    EXPECT_EQ(Game().GameState, State::Play);
    EXPECT_FALSE(SoundPoolManager::GetInstance()->isPlaying("TimeEnd"));
    Game().MissedShot();
    EXPECT_EQ(Game().GameState, State::EndState);
    EXPECT_TRUE(SoundPoolManager::GetInstance()->isPlaying("TimeEnd")) << "the last ball lost ends play out loud";
    Game().MissedShot();
    EXPECT_EQ(Game().misses, -1) << "still counted in the end state";
    EXPECT_EQ(Game().GameState, State::EndState);

    // Hard is given maxMisses of 5 in the scene, but its stopwatch does not take them: with no
    // bonus balls it starts at 0, and the first miss ends play.
    LoadCourt(3);
    EXPECT_EQ(Game().misses, 0) << "a stopwatch starts with the bonus balls alone";
    Game().MissedShot();
    EXPECT_EQ(Game().GameState, State::EndState);
}

TEST_F(BasketCourt, TheRowOfBallsIsCentredOnItsBallsAndHiddenWithoutThem) {
    LoadCourt(1);
    EXPECT_FALSE(Named("Lives").IsActiveSelf()) << "Easy plays on the clock, with no balls";
    LoadCourt(2);
    EXPECT_TRUE(Named("Lives").IsActiveSelf());
    BasketMissUI& lives = On<BasketMissUI>("Lives");
    // Going from 5 to 4 on the same row also checks that a second Init undoes the first: ball 4 is
    // hidden and the bonus marks move from balls 3 and 4 to 2 and 3. The offsets run from -2 to 2
    // spacings with five balls and from -1.5 to 1.5 with four, so both sums are 0.
    for (const int count : {5, 4}) {
        SCOPED_TRACE(count);
        lives.Init(count, 2);
        float sum = 0;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(lives.lives[static_cast<size_t>(i)]->Owner().IsActive());
            sum += lives.lives[static_cast<size_t>(i)]->Owner().Get<UiRect>()->Offset.x;
        }
        EXPECT_NEAR(sum / static_cast<float>(count), 0, 0.01f) << "as centred with an even number as with an odd";
        EXPECT_FLOAT_EQ(
            lives.lives[1]->Owner().Get<UiRect>()->Offset.x - lives.lives[0]->Owner().Get<UiRect>()->Offset.x,
            lives.spacing);
        EXPECT_FALSE(lives.lives[static_cast<size_t>(count)]->Owner().IsActive());
        EXPECT_FALSE(
            lives.lives[static_cast<size_t>(count - 3)]->Owner().FindNamed("Bonus", Include::Inactive)->IsActiveSelf());
        EXPECT_TRUE(
            lives.lives[static_cast<size_t>(count - 2)]->Owner().FindNamed("Bonus", Include::Inactive)->IsActiveSelf());
    }
    lives.Init(0, 0);
    EXPECT_FALSE(Named("Lives").IsActiveSelf());
}

TEST_F(BasketCourt, TheOutfitBuysTimeOnEasyAndQuickerBallsEverywhere) {
    struct Case {
        int power, speed;
        const char* timeText;  ///< empty: no bonus time shown
        float interval;
        const char* speedText;  ///< empty: left alone
    };
    // The power curve eases from 0 to 2 over stats 0 to 20, at five seconds a unit; the speed curve from 0.6 s to 0.25
    // s.
    for (const Case c : {Case{10, 10, "+5s", 0.425f, "29%"}, Case{5, 20, "+2s", 0.25f, "58%"},
                         Case{20, 0, "+10s", 0.6f, ""}, Case{0, 0, "", 0.6f, ""}}) {
        SCOPED_TRACE(c.power);
        LoadCourt(1);
        BasketBallGame& game = Game();
        const float start = game.Timing.StartTime;
        // The cut in percent is taken from this 0.6: down to 0.425 is 29 percent, down to 0.25 is
        // 58.
        game.ballControl->throwInterval = 0.6f;
        game.PowerStatValue = c.power;
        game.SpeedStatValue = c.speed;
        game.SetItemStats();
        const bool bonus = c.timeText[0] != 0;
        EXPECT_EQ(Named("BonusTime").IsActiveSelf(), bonus);
        EXPECT_EQ(On<Label>("BonusTimeText").Text, c.timeText);
        // The expected gain is read back from the text: past the plus sign, stof stops at the s,
        // so +2s means exactly 2, and the bonus is whole seconds before it is added. An empty text
        // would make stof throw, so it is not parsed.
        EXPECT_FLOAT_EQ(game.Timing.StartTime - start, bonus ? std::stof(c.timeText + 1) : 0);
        EXPECT_EQ(On<Label>("PowerType").Text, "TIME");
        EXPECT_EQ(game.misses, 0) << "time, never balls";
        EXPECT_NEAR(game.ballControl->throwInterval, c.interval, 1e-4f);
        EXPECT_EQ(On<Label>("SpeedText").Text, c.speedText) << "a speed of 0 leaves it alone";
    }
}

TEST_F(BasketCourt, ABallThatTouchedAnythingIsNoPass) {
    LoadCourt();
    RunIntoWindow(0.2f);
    const Ref<Node> ball = Named("Pass").Copy();
    ball->SetTag(BasketBallBehaviour::kCatchableTag);
    ball->SetActive(true);
    ball->SetPosition({50, 1, 0});
    RigidBody& body = *ball->Get<RigidBody>();
    // Let go at a height of 1 over a floor whose top is at -0.5, the ball falls and touches it,
    // and that contact costs it the catchable tag.
    body.IsKinematic = false;
    ASSERT_TRUE(RunUntil([&] { return ball->Tag() != BasketBallBehaviour::kCatchableTag; }, 2)) << "off the floor";
    // Held still again, so the ball stays where it is put. It then lies in the catching ring as in
    // Pass, and the tag makes the difference.
    body.IsKinematic = true;
    ball->SetPosition(First().Owner().Position() + Vec3(0, 1.3f, 0));
    RunFrames(2);
    EXPECT_FALSE(First().HasPassed());
    // The window is still open, so it was the ball that was refused and not the moment.
    EXPECT_TRUE(First().IsPassable());
}

TEST_F(BasketCourt, TheSeasonsSetGivesItsBallsToTheHandAndTheDunkers) {
    // Default must use the plain balls although the scene lists the Halloween set in both rounds.
    for (const std::string season : {"Halloween", "Default"}) {
        SCOPED_TRACE(season);
        LoadCourt(2, kLeftEverywhere, season);
        const bool seasonal = season == "Halloween";
        const BallControl& hand = *Game().ballControl;
        EXPECT_EQ(hand.throwableObject->Name(), seasonal ? "SpookyBall" : "Plain");
        EXPECT_EQ(Game().showBall->Name(), seasonal ? "SpookyShow" : "PlainShow");
        EXPECT_EQ(hand.showBall.Get(), Game().showBall.Get()) << "the hand shows the same ball between throws";
        EXPECT_EQ(Named("Plain").IsActiveSelf(), false) << "hidden as a template, or for the season's";
        for (const char* dunker : {"Dunker0", "Dunker1"}) {
            const Asset<Mesh>& mesh = Named(dunker).FindNamed("Hand", Include::Inactive)->Get<MeshRenderer>()->Model;
            EXPECT_EQ(mesh == Game().seasons.front().basketMesh, seasonal) << dunker;
        }
    }
}

TEST_F(BasketCourt, PausingInAWindowKeepsTheTimeLeftAndHoldsTheRoute) {
    LoadCourt();
    RunIntoWindow(0.3f);
    const float left = First().WindowLeft();
    const Vec3 at = First().Owner().Position();
    Game().SetPaused(true);
    // Five seconds outlast the route's travelTime of 3.8, so a window that ran on under the pause
    // would be long closed.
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
    // The count is copied first, since MissedShot lowers misses as it goes.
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
    EXPECT_FALSE(Named("Good").IsActiveSelf()) << "the grade leaves the end screen to itself";
    // The dunk plays on in slow motion behind the end screen, until the dunker is done.
    ASSERT_TRUE(RunUntil([] { return Coach().CharactersDone(); }, 30));
    // Time for a second end or a further launch to show itself, were there one.
    RunSeconds(3);
    EXPECT_EQ(Stats().basketJumpers, launched + 1) << "one more, and no further";
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::EndTimeBonus), 1) << "one end screen";
    EXPECT_EQ(Stats().dunkFinal, DunkAccuracy::Regular);
}

TEST_F(BasketCourt, WithTwoDunkersOutTheEndLetsNoMoreGo) {
    // A left and a right route, so that two dunkers can be out at once. With both out when the
    // balls are gone, the coach owes no last launch and the end waits for them alone.
    LoadCourt(2,
              "[{animationName: RouteLeft, travelTime: 3.8, difficulties: [Medium]},"
              " {animationName: RouteRight, travelTime: 3.8, difficulties: [Medium]}]");
    ASSERT_TRUE(RunUntil([] { return Coach().ActiveDunkers().size() == 2; }, 10));
    const int launched = Stats().basketJumpers;
    for (int i = Game().misses; i > 0; --i) Game().MissedShot();
    ASSERT_TRUE(RunUntil([] { return Game().GameState == State::None; }, 15)) << "once both have dunked";
    EXPECT_EQ(Stats().basketJumpers, launched);
    EXPECT_FALSE(Game().slowmo) << "no pass was caught";

    // A final dunk's own way to the end, arriving after the end has run, runs nothing a second time.
    Game().slowmo = true;
    // Called by hand with slowmo set, as for a caught final dunk, because no pass was caught here
    // to bring it about.
    Game().Dunked(static_cast<int>(DunkAccuracy::Regular));
    RunSeconds(3);
    EXPECT_EQ(Game().GameState, State::None);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::EndTimeBonus), 1) << "one end screen";
}

}  // namespace
}  // namespace hoplark
