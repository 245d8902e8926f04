/*
 * Plays the trick-jump game in a built scene and checks what swipes do to score, display, bounce
 * and statistics. The fixture stores a difficulty, loads the scene from text and waits for play to
 * start. The tests then bounce the avatar into the air, send swipes straight to the game and step
 * frames until a landing, or the clock, banks the jump. Both sides work on the same live objects,
 * found by node name, so a test must take a value before the step that changes or clears it. Most
 * checks therefore compare a value with its state before the landing, not with a fixed total.
 */
#include <numeric>

#include "engine/render/effects/Ribbons.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/player/TrickMachine.h"
#include "minigame/security/SecuredFields.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The trick game on the test court, with an avatar whose machine has a trick of a second (slot 0) and one of half a
/// second (slot 1), and four tricks, one for each straight direction. Swipes reach the game as the swipe screen
/// hands them over.
struct TrickGame : PlayerTest {
    // The scene text names RezureReze as a component, so the type is registered before a test can
    // load it.
    TrickGame() { Register<RezureReze>(); }

    static constexpr const char* kMachine = kTrickMachine;

    // The text follows directly after the "Tricks:" key, so it starts with a line break and its
    // indentation is part of the scene's structure. Opposite directions share an animation slot:
    // Up and Down play the one-second trick, Left and Right the half-second one.
    static constexpr const char* kFourTricks = R"(
      - {TrickDisplayName: Flip, Direction: Up, AnimationSlot: 0, ScoreRange: [500, 3000], TrickSoundID: ""}
      - {TrickDisplayName: Spin, Direction: Right, AnimationSlot: 1, ScoreRange: [400, 2000], TrickSoundID: ""}
      - {TrickDisplayName: Back, Direction: Down, AnimationSlot: 0, ScoreRange: [500, 3000], TrickSoundID: ""}
      - {TrickDisplayName: Twirl, Direction: Left, AnimationSlot: 1, ScoreRange: [400, 2000], TrickSoundID: ""})";

    /// `difficulty` as the lobby stores it; `tricks` the lines of the trick table, indented by six.
    void LoadTrickGame(int difficulty, const std::string& tricks = kFourTricks) {
        // Stored ahead of the load, so the value is in place however early the game reads it while
        // starting.
        StoredSettings::Current().SetInt("Difficulty", difficulty);
        Load(R"(
- name: Game
  PlayerStats: {gameType: RezureReze}
  RezureReze:
    Timing: {TimingType: CountDown}
    Tricks:)" +
             tricks + R"(
    SwipeStatus: [{StatusDisplayName: Poor, range: 50}, {StatusDisplayName: Good, range: 90}, {StatusDisplayName: Top, range: 101}]
    MileStoneMultiplier: [{Multiplier: 1.5, Chained: 1}, {Multiplier: 3, Chained: 2}]
    CheerMeter: {BoostMultiplierText: CheerBadge/CheerText}
    CheerBadge: CheerBadge
    Interface:
      Multiplier: Multi
      FailMessage: Wobble
      currentTrickScore: JumpScore/JumpScoreText
      CurrentTrickName: Name
      CurrentTrickSlideIn: Slide/SlideBack
      TrickListObject: List
      prevTrickDup: List/Line
    Arrow: Arrows/Card
    ArrowParent: Arrows
    SpeedCurve: {0: 1, 2 linear: 1.3}
    PowerCurve: {0: 0, 2 linear: 2}
    BonusTimeText: Bonus/BonusText
    statBoostPopup: {speedText: Boost/SpeedText, powerText: Boost/PowerText}
    TrailObject: Trail
- {name: CheerBadge, children: [{name: CheerText, Label: }]}
- {name: Multi, children: [{name: MultiText, Label: }]}
- {name: Wobble, active: false}
- {name: JumpScore, children: [{name: JumpScoreText, Label: }]}
- {name: Name, children: [{name: NameText, Label: }]}
- {name: Slide, active: false, children: [{name: SlideBack, Label: , children: [{name: SlideFront, Label: }]}]}
- {name: List, children: [{name: Line, active: false, Label: }]}
- {name: Bonus, children: [{name: BonusText, Label: }]}
- {name: Boost, children: [{name: SpeedText, Label: }, {name: PowerText, Label: }]}
- {name: Trail, TrailRenderer: {StartColor: sky, EndColor: sky}}
- name: Arrows
  children:
    - {name: Card, children: [{name: Arrow}, {name: State, Image: {}}]}
)" + Court() +
             R"(
- name: Player
  PlayerControllerTrickJump: {UseJumpAction: false}
  children: [{name: Hip_joint, at: [0, 1, 0]}]
)" + kMachine);
        // Play does not begin with the load alone: the game is told that the fade is over and then
        // gets up to ten seconds to reach Play. Swipes and scores mean something only from there
        // on.
        Tricks().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Tricks().GameState == MiniGame::eGameStates::Play; }, 10));
    }

    // Both accessors look the object up on each call. A test that loads the scene twice therefore
    // gets the current objects, which a reference kept from before the second load would not give.
    static RezureReze& Tricks() { return On<RezureReze>("Game"); }
    static PlayerControllerTrickJump& Jumper() { return On<PlayerControllerTrickJump>("Player"); }

    /// Past the next landing, until the avatar is on its way up and well clear of the bed. The controller measures
    /// the height at the avatar's middle, a metre above its feet.
    [[nodiscard]] bool RunToTheAir() {
        // The low point has to come first. Called in mid-air, a lone wait for 2.2 could succeed at
        // once, in the same jump. At 1.2 the feet are about 0.2 m up; at 2.2 they are about 1.2 m
        // up. Either wait gives up after five seconds and returns false.
        if (!RunUntil([] { return Jumper().DistanceBetweenFloor < 1.2f; }, 5)) return false;
        return RunUntil([] { return Jumper().DistanceBetweenFloor > 2.2f; }, 5);
    }
    /// A quick swipe that way, in degrees clockwise from screen-up, straight on its direction.
    static void Swipe(float degrees) { Tricks().SwipedScreen(SwipeInfo{.lastAngle = degrees, .NormalizedSpeed = 1}); }
    static int AskedFor() { return Tricks().CurrentArrow.Angle; }
    // A quarter turn on from the arrow, wrapped into one circle: 270 gives 0. As the standard
    // table has a trick on all four straight directions, the wrong swipe still plays one.
    static int NotAskedFor() { return (AskedFor() + 90) % 360; }
    static float Score() { return Tricks().GlobalScore(); }
};

TEST_F(TrickGame, ALandingBanksTheJumpsTricksAsOftenAsTheJumpHadTricksAndRaisesTheNextBounce) {
    LoadTrickGame(1);
    ASSERT_TRUE(RunToTheAir());
    Swipe(90);  // the half-second spin
    // 0.45 s is 90 % of the half-second spin and also more than 0.4 s after its swipe, so the next
    // swipe links a second trick instead of failing the jump.
    RunSeconds(0.45f);
    Swipe(0);
    ASSERT_EQ(Tricks().CurrentTricks.size(), 2u);
    // The second swipe is what ends the first trick and fixes its score; the flip now in the air
    // has only the game's running CurrentScore.
    const float first = Tricks().CurrentTricks[0].TrickEnding->EndScore;
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, std::nearbyint(first)) << "a whole number";
    RunFrames(1);
    EXPECT_EQ(Tricks().intMultiJump, 2) << "the display shows the jump's count, which the landing multiplies by";
    EXPECT_EQ(On<Label>("MultiText").Text, "2X");
    EXPECT_TRUE(Named("Multi").IsActive());

    // The landing empties the trick list, so the flip's score can't be read afterwards. The wait
    // copies it on each check while tricks remain, which leaves the last value before the bank.
    float running = 0;
    const float before = Score();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Tricks().CurrentTricks.empty()) running = Tricks().CurrentScore;
            return Tricks().CurrentTricks.empty();
        },
        3));
    // Easy's endless multiplier of 1.2, and no cheer before the first milestone.
    EXPECT_NEAR(Score() - before, (first + std::nearbyint(running)) * 2 * 1.2f, 0.01f);
    EXPECT_EQ(Jumper().UpForce(), Jumper().JumpPower2th) << "two tricks: the higher bounce";
    EXPECT_EQ(On<Label>("MultiText").Text, "") << "the jump's count is gone with it";
    EXPECT_FALSE(Named("Multi").IsActive());
    ASSERT_EQ(Tricks().TrickHistory.size(), 2u);
    EXPECT_EQ(Tricks().TrickHistory[0].TrickDisplayName, "Flip") << "most recent first";
    EXPECT_EQ(Stats().tricksCount[1] + Stats().tricksCount[0], 2);

    // A jump without a swipe banks nothing and leaves the bounce as it was.
    ASSERT_TRUE(RunToTheAir());
    const float banked = Score();
    // RunToTheAir passes a landing before it returns, so this call takes the trickless jump
    // through the point where it would bank.
    ASSERT_TRUE(RunToTheAir());
    EXPECT_EQ(Score(), banked);
    EXPECT_EQ(Jumper().UpForce(), Jumper().JumpPower2th);
}

TEST_F(TrickGame, TheDisplayShowsTheJumpsTricksItsScoreAndItsMultiplierUntilTheLanding) {
    LoadTrickGame(1);
    const Label& name = On<Label>("NameText");
    const Label& score = On<Label>("JumpScoreText");
    const Label& multiplier = On<Label>("MultiText");
    const auto listed = [] {
        std::vector<std::string> lines;
        for (const Ref<Node>& line : Named("List").Children()) {
            // The scene's own Line starts inactive, so the node's own flag separates lines on show
            // from the hidden one.
            if (line->IsActiveSelf()) lines.push_back(line->Get<Label>()->Text);
        }
        return lines;
    };
    // Rounds to the nearest whole number, with halves going to the even one by default, so 2.5
    // reads "2". A plain cast would cut 2.9 down to 2.
    const auto whole = [](float points) { return std::to_string(static_cast<int>(std::nearbyint(points))); };
    EXPECT_FALSE(Named("JumpScoreText").IsActiveSelf());
    EXPECT_EQ(name.Text, "");

    ASSERT_TRUE(RunToTheAir());
    Swipe(90);
    RunFrames(1);
    EXPECT_EQ(name.Text, "Spin");
    EXPECT_TRUE(Named("Slide").IsActiveSelf()) << "the name slides in";
    EXPECT_EQ(On<Label>("SlideBack").Text, "Spin");
    EXPECT_EQ(On<Label>("SlideFront").Text, "Spin");
    EXPECT_TRUE(Named("JumpScoreText").IsActiveSelf());
    EXPECT_EQ(score.Text, whole(Tricks().CurrentScore));
    EXPECT_EQ(multiplier.Text, "") << "one trick multiplies nothing";
    EXPECT_FALSE(Named("Multi").IsActiveSelf());
    EXPECT_TRUE(listed().empty()) << "the trick under way is not listed";

    RunSeconds(0.45f);
    Swipe(0);
    RunFrames(1);
    const float spin = Tricks().CurrentTricks[0].TrickEnding->EndScore;
    EXPECT_EQ(name.Text, "Flip");
    EXPECT_EQ(On<Label>("SlideFront").Text, "Flip");
    EXPECT_EQ(score.Text, whole(spin + Tricks().CurrentScore)) << "the ended spin and the flip so far";
    EXPECT_EQ(multiplier.Text, "2X");
    EXPECT_EQ(listed(), std::vector<std::string>{"Spin"}) << "the ended trick is listed";

    ASSERT_TRUE(RunUntil([] { return Tricks().CurrentTricks.empty(); }, 3));
    EXPECT_EQ(multiplier.Text, "") << "the landing frame banks with 2 and then clears it";
    EXPECT_FALSE(Named("Multi").IsActiveSelf());
    EXPECT_FALSE(Tricks().TrickScoreVisible);
    // Looks for the flip alone, because the spin's line was added earlier and may be at any point
    // of its own fade.
    EXPECT_TRUE(std::ranges::count(listed(), "Flip") == 1) << "the landing lists the last trick";
    RunSeconds(2.5f);
    EXPECT_TRUE(listed().empty()) << "each line fades away";
}

TEST_F(TrickGame, TheOutfitAddsStartSecondsQuickerTricksAndATrailAndThePopUpSaysHowMuch) {
    LoadTrickGame(1);
    RezureReze& game = Tricks();
    // The plain outfit of a test adds nothing.
    EXPECT_FALSE(Named("Bonus").IsActiveSelf());
    EXPECT_FALSE(Named("Trail").IsActiveSelf());
    EXPECT_FALSE(On<TrailRenderer>("Trail").Emitting);
    EXPECT_EQ(On<Label>("PowerText").Text, "0s");
    EXPECT_EQ(On<Label>("SpeedText").Text, "0%");

    // Power 5 is a quarter of the way along its curve: 2.5 s, rounded to the even 2.
    game.PowerStatValue = 5;
    // Speed 10 falls in the middle of SpeedCurve, which runs from 1 to 1.3: a factor of 1.15,
    // shown as 15%.
    game.SpeedStatValue = 10;
    const float start = game.Timing.StartTime;
    // Loading has already applied the plain outfit, so the changed stats take effect only when
    // they are applied again. The bonus is added to StartTime, which is why the old value is taken
    // first.
    game.SetItemStats();
    RunFrames(1);
    EXPECT_TRUE(Named("Bonus").IsActiveSelf());
    EXPECT_EQ(On<Label>("BonusText").Text, "+2s");
    EXPECT_FLOAT_EQ(game.Timing.StartTime, start + 2);
    EXPECT_EQ(On<Label>("PowerText").Text, "2s");
    EXPECT_EQ(On<Label>("SpeedText").Text, "15%");
    // The trail rides on the hips, half-way along its ranges of length and opacity.
    const Node& trail = Named("Trail");
    EXPECT_TRUE(trail.IsActiveSelf());
    EXPECT_EQ(trail.Parent().Get(), &Named("Hip_joint"));
    EXPECT_THAT(trail.LocalPosition(), IsNear(Vec3(0), 1e-5f));
    const TrailRenderer& ribbon = On<TrailRenderer>("Trail");
    EXPECT_TRUE(ribbon.Emitting);
    EXPECT_NEAR(ribbon.Lifetime * 60, 40, 1e-3f) << "40 points, one a frame";
    EXPECT_NEAR(ribbon.StartColor.a, 60.f / 255, 1e-5f);
    EXPECT_FLOAT_EQ(ribbon.EndColor.a, 1);

    // The quickest swipe plays its trick at the top of the speed range, and the outfit quickens that.
    ASSERT_TRUE(RunToTheAir());
    Swipe(0);
    // 1.2 is the top of the swipe's range and 1.15 the outfit's factor; they multiply to 1.38.
    EXPECT_NEAR(Jumper().trickSpeed, 1.2f * 1.15f, 1e-5f);
}

TEST_F(TrickGame, ASwipeTooSoonAfterTheLastOrBeforeHalfTheTrickFailsTheJump) {
    struct Case {
        const char* what;
        float firstAngle;  ///< the spin lasts half a second, the flip a whole one
        float after;       ///< seconds to the second swipe
    };
    // Either case breaks just one of the two rules. After 0.3 s the half-second spin is 60 %
    // played but the 0.4 s have not passed; after 0.45 s they have, but the one-second flip is
    // only 45 % played.
    for (const Case c : {Case{"past half the spin, but within 0.4 s", 90, 0.3f},
                         Case{"not yet half the flip, though 0.4 s on", 0, 0.45f}}) {
        SCOPED_TRACE(c.what);
        // A fresh load for each case, as the checks below expect counts that start from zero.
        LoadTrickGame(1);
        ASSERT_TRUE(RunToTheAir());
        Swipe(c.firstAngle);
        RunSeconds(c.after);
        // Taken after the first swipe, which may itself have missed the arrow and been counted.
        const int fails = Tricks().Fail;
        Swipe(180);
        EXPECT_TRUE(Tricks().trickFail);
        EXPECT_TRUE(Jumper().FailTrick);
        EXPECT_EQ(Stats().tricksFailed, 1);
        EXPECT_EQ(Tricks().Fail, fails + 1) << "counts as a missed arrow";
        EXPECT_EQ(Tricks().SessionJump, 1);
        EXPECT_TRUE(Named("Wobble").IsActive());
        const float earlier = Tricks().CurrentTricks[0].TrickEnding->EndScore;
        // The failed trick is worth nothing, and further swipes of the jump are ignored.
        RunFrames(1);
        Swipe(270);
        EXPECT_EQ(Tricks().CurrentTricks.size(), 2u);
        const float before = Score();
        ASSERT_TRUE(RunUntil([] { return Tricks().CurrentTricks.empty(); }, 3));
        // The failed trick adds no points and does not raise the multiplier either: an earlier
        // trick of 1000 banks 1200, not 2400.
        EXPECT_NEAR(Score() - before, earlier * 1.2f, 0.01f) << "the earlier trick once";
        EXPECT_FALSE(Tricks().trickFail) << "the landing clears it";
    }
}

TEST_F(TrickGame, TheVarietyFactorPenalisesRepeatsUnlessTheArrowWasMet) {
    LoadTrickGame(1);
    RezureReze& game = Tricks();
    // Only the slot is filled in, so the slot alone tells these tricks apart; names and directions
    // are all at their defaults.
    const auto trick = [&](int slot) {
        cTrick t;
        t.AnimationSlot = slot;
        return t;
    };
    struct Case {
        const char* what;
        std::vector<int> thisJump;  ///< the new trick last
        std::vector<int> history;   ///< most recent first
        bool goodArrow;
        float factor;
    };
    // The penalised factors fit 0.1 + 0.9 * d / n, where n is the number of earlier tricks
    // compared, at most four, and d the number of different slots among them other than the new
    // trick's. For {2, 1} after {1, 2, 1} the four are 2, 1, 2, 1: d is 1, giving 0.1 + 0.9 / 4 =
    // 0.325. In the second case the trailing 2 is fifth and no longer helps.
    for (const Case& c : std::vector<Case>{
             {"nothing to compare with", {1}, {}, false, 1},
             {"four repeats", {1}, {1, 1, 1, 1, 2}, false, 0.1f},
             {"alternating two tricks", {2, 1}, {1, 2, 1}, false, 0.325f},
             {"two repeats and two different others", {1, 1}, {2, 3, 1}, false, 0.55f},
             {"a met arrow is never penalised", {1}, {1, 1, 1, 1}, true, 1},
             {"one earlier trick, the same", {1}, {1}, false, 0.1f},
         }) {
        SCOPED_TRACE(c.what);
        game.CurrentTricks.clear();
        game.TrickHistory.clear();
        // The jump's list runs from oldest to newest while the history runs the other way, so the
        // trick just before the new one is the second last here, or the first of the history if
        // the jump has no other.
        for (const int slot : c.thisJump) game.CurrentTricks.push_back({.TrickInfo = trick(slot)});
        for (const int slot : c.history) game.TrickHistory.push_back(trick(slot));
        EXPECT_NEAR(game.CalculateDifferentiation(c.goodArrow), c.factor, 1e-5f);
    }
}

TEST_F(TrickGame, OnHardOnlyTheArrowsDirectionScoresWhileOnEasyAWrongArrowStillDoes) {
    LoadTrickGame(3);
    EXPECT_NE(Jumper().Gravity, 26) << "the controller's own bounce";
    ASSERT_TRUE(RunToTheAir());
    // Summed over all tricks, because which one a wrong swipe plays depends on the arrow shown.
    const auto played = [this] { return std::accumulate(Stats().tricksCount.begin(), Stats().tricksCount.end(), 0); };
    const int playedBefore = played();
    Swipe(static_cast<float>(NotAskedFor()));
    EXPECT_TRUE(Tricks().CurrentTricks.empty()) << "removed from the jump";
    EXPECT_EQ(Tricks().SessionJump, 0);
    EXPECT_EQ(played(), playedBefore + 1) << "but played and counted";
    EXPECT_EQ(Tricks().CurrentChain, 0);
    const float before = Score();
    const float upForce = Jumper().UpForce();
    ASSERT_TRUE(RunToTheAir());
    EXPECT_EQ(Score(), before) << "that jump banks nothing";
    EXPECT_EQ(Jumper().UpForce(), upForce);

    // The arrow is read again here, since it may have changed after the wrong swipe.
    Swipe(static_cast<float>(AskedFor()));
    EXPECT_EQ(Tricks().SessionJump, 1);
    EXPECT_EQ(Tricks().Correct, 1);
    ASSERT_TRUE(RunUntil([] { return Tricks().CurrentTricks.empty(); }, 3));
    EXPECT_GT(Score(), before);

    LoadTrickGame(1);
    // Easy overwrites the controller's gravity and jump speed, while the hard game above kept a
    // gravity other than 26.
    EXPECT_FLOAT_EQ(Jumper().Gravity, 26) << "easy's floatier bounce";
    EXPECT_FLOAT_EQ(Jumper().JumpSpeed, 0.7f);
    ASSERT_TRUE(RunToTheAir());
    Swipe(static_cast<float>(NotAskedFor()));
    EXPECT_EQ(Tricks().SessionJump, 1);
    EXPECT_EQ(Tricks().CurrentTricks.size(), 1u);
}

TEST_F(TrickGame, MetArrowsInARowClimbTheMilestonesToMaxWhereMissesNoLongerCount) {
    LoadTrickGame(1);
    // One arrow per jump keeps the swipes clear of the rules on timing within a jump, so a run can
    // end only through a wrong direction. The extra frame lets the labels catch up.
    const auto meet = [this] {
        ASSERT_TRUE(RunToTheAir());
        Swipe(static_cast<float>(AskedFor()));
        RunFrames(1);
    };
    const Label& cheer = On<Label>("CheerText");
    meet();
    EXPECT_EQ(cheer.Text, "") << "no milestone yet";
    EXPECT_FALSE(Named("CheerBadge").IsActiveSelf()) << "no bare disc for an empty label";
    meet();
    // A milestone needs a run longer than its Chained value. With 1 and 2 in the scene, the second
    // met arrow brings x1.5 and the third brings the last milestone, x3.
    EXPECT_EQ(Tricks().CurrentMileStone, 1) << "a run beyond one";
    EXPECT_EQ(cheer.Text, "x1.5");
    EXPECT_TRUE(Named("CheerBadge").IsActiveSelf());
    EXPECT_FLOAT_EQ(Tricks().CheerMeter._totalCheerMultiply, 1.5f);
    // A miss starts the run again.
    ASSERT_TRUE(RunToTheAir());
    Swipe(static_cast<float>(NotAskedFor()));
    RunFrames(1);
    EXPECT_EQ(Tricks().intStep, 0);
    meet();
    meet();
    EXPECT_EQ(Tricks().CurrentMileStone, 1) << "two are not beyond two";
    meet();
    EXPECT_TRUE(Tricks().Maxxed);
    EXPECT_EQ(cheer.Text, "Max3");
    EXPECT_FLOAT_EQ(Tricks().CheerMeter.SuccessProcentage, 100);
    ASSERT_TRUE(RunToTheAir());
    // The same wrong swipe that reset the run before now leaves both the full meter and the
    // multiplier of 3 alone.
    Swipe(static_cast<float>(NotAskedFor()));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Tricks().CheerMeter.SuccessProcentage, 100);
    EXPECT_FLOAT_EQ(Tricks().CheerMeter._totalCheerMultiply, 3);
}

TEST_F(TrickGame, TimeRunningOutInTheAirBanksTheJumpWithItsRunningScore) {
    LoadTrickGame(1);
    ASSERT_TRUE(RunToTheAir());
    Swipe(0);
    RunSeconds(0.2f);
    const float before = Score();
    // Half a frame is left on the clock, so the very next frame runs it out while the flip is
    // still in the air and no landing can bank it.
    Tricks().Timing.SetInternalTime(kFrameSeconds / 2);
    RunFrames(1);
    EXPECT_EQ(Tricks().GameState, MiniGame::eGameStates::GameOver);
    EXPECT_TRUE(Tricks().CurrentTricks.empty());
    // The bound is 540: the flip's lowest score of 500 times easy's 1.2, less a tenth as slack.
    EXPECT_GT(Score(), before + 500 * 1.2f * 0.9f) << "the flip's running score";
    EXPECT_GT(Tricks().endDateTime, 0) << "the end is stamped";
}

TEST_F(TrickGame, OfTwoTricksOnOneDirectionTheLaterPlays) {
    // A and B compete for Up with different slots, so both the name and the count can show which
    // was chosen. Left has no trick here, and the bare entries leave all but their direction to
    // the defaults.
    LoadTrickGame(1, R"(
      - {TrickDisplayName: A, Direction: Up, AnimationSlot: 0}
      - {TrickDisplayName: B, Direction: Up, AnimationSlot: 1}
      - {Direction: Right}
      - {Direction: Down})");
    ASSERT_TRUE(RunToTheAir());
    Swipe(0);
    ASSERT_EQ(Tricks().CurrentTricks.size(), 1u);
    EXPECT_EQ(Tricks().CurrentTricks[0].TrickInfo.TrickDisplayName, "B");
    EXPECT_EQ(Stats().tricksCount[1], 1);
}

}  // namespace
}  // namespace hoplark
