#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "games/zevodarud/FoamFlips.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/player/TrickMachine.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using State = MiniGame::eGameStates;

/// The chain game on the test court, with an avatar whose machine has a trick of a second (slot 0) and one of half a
/// second (slot 1), four tricks, one for each straight direction, and a pit in front of the court with its hover
/// point and one target. Swipes reach the game as the swipe screen hands them over.
struct ChainGame : PlayerTest {
    ChainGame() { Register<FoamFlips>(); }

    static constexpr const char* kModes = "DifficultyModes: [TimeBased, ChainBased, ChainBased]";

    /// `difficulty` as the lobby stores it; with the modes of `kModes`, 1, easy, plays against the clock, the others
    /// until the first break. `mode` is the scene's line that sets the mode.
    void LoadChainGame(int difficulty, int maxCombo = 15, const std::string& mode = kModes) {
        StoredSettings::Current().SetInt("Difficulty", difficulty);
        Load(R"(
- name: Game
  PlayerStats: {gameType: Nb}
  FoamFlips:
    Timing: {TimingType: CountDown, StartTime: 60, TimeUIText: Clock}
    )" + mode +
             R"(
    MaxCombo: )" +
             std::to_string(maxCombo) +
             R"(
    Tricks:
      - {TrickDisplayName: Flip, Direction: Up, AnimationSlot: 0, ScoreRange: [500, 3000]}
      - {TrickDisplayName: Spin, Direction: Right, AnimationSlot: 1, ScoreRange: [400, 2000]}
      - {TrickDisplayName: Back, Direction: Down, AnimationSlot: 0, ScoreRange: [500, 3000]}
      - {TrickDisplayName: Twirl, Direction: Left, AnimationSlot: 1, ScoreRange: [400, 2000]}
    SwipeStatus: [{StatusDisplayName: Poor, range: 50}, {StatusDisplayName: Good, range: 90}, {StatusDisplayName: Top, range: 101}]
    JumpStatus: [{StatusDisplayName: Short, range: 50, statusColor: coral}, {StatusDisplayName: Smooth, range: 101, statusColor: lime}]
    Interface:
      UseTrickTimingColor: true
      TrickTimingObject: Light
      Multiplier: Multi
      CurrentScore: Score
      prevScoreDup: Grid/Previous
      GridPanel: Grid
      TrickListObject: List
      CurrentTrickName: Name
      prevTrickDup: List/Line
      StatusObject: Status
      ChainBrokenObject: Broken
      ChainMaxObject: Max
    HoverSlamPosition: Hover
    EndPositionsParent: Targets
    LastSwipeMessage: Call
    SwipeHint: Hint
- {name: Hint, Label: , Animator: {Controller: chaingame/Hint}}
- {name: Clock, Label: }
- {name: Multi, children: [{name: MultiText, Label: }]}
- {name: Score, children: [{name: ScoreText, Label: }]}
- {name: Grid, UiRect: {}, GridLayout: {}, children: [{name: Previous, UiRect: {}, children: [{name: PreviousText, Label: }]}]}
- {name: List, children: [{name: Line, Label: }]}
- {name: Name, children: [{name: NameText, Label: }]}
- {name: Status}
- {name: Light, UiRect: {}, Image: {}}
- {name: Broken}
- {name: Max}
- {name: Call}
- {name: Hover, at: [0, 5, -10]}
- {name: Targets, children: [{name: Target, at: [0, 0.3, -11]}]}
- {name: SlowMotion, TimeBehavior: {StartFreezeDuration: 0, Duration: 1, MinimalSlomotion: 0.2}}
)" + Court() +
             R"(
- name: Jumper
  PlayerControllerTrickJump: {Avatar: Player, UseJumpAction: false, JumpPower1st: 4, JumpPower2th: 8, JumpSpeed: 0.5}
- name: Player
  children: [{name: Hip_joint, at: [0, 1, 0]}]
)" + kTrickMachine);
        Chain().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Chain().GameState == State::Play; }, 10));
    }

    static FoamFlips& Chain() { return On<FoamFlips>("Game"); }
    static PlayerControllerTrickJump& Jumper() { return On<PlayerControllerTrickJump>("Jumper"); }

    /// Past the next landing, until the avatar is on its way up and well clear of the bed.
    [[nodiscard]] bool RunToTheAir() {
        if (!RunUntil([] { return Jumper().DistanceBetweenFloor < 1.2f; }, 5)) return false;
        return RunUntil([] { return Jumper().DistanceBetweenFloor > 2.2f; }, 5);
    }
    /// From a landing, which the game sees as the avatar leaves the bed, up into the air of that jump.
    [[nodiscard]] bool RunUpFromTheLanding() {
        return RunUntil([] { return Chain().isLanded; }, 3) &&
               RunUntil([] { return Jumper().DistanceBetweenFloor > 2.2f; }, 3);
    }
    /// Into the air on a high bounce, which leaves time for two tricks before the landing.
    [[nodiscard]] bool RunToAHighBounce() {
        Jumper().SetUpForce(Jumper().JumpPower1st);
        return RunToTheAir() && RunToTheAir();
    }
    /// A quick swipe that way, in degrees clockwise from screen-up, straight on its direction.
    static void Swipe(float degrees) { Chain().SwipedScreen(SwipeInfo{.lastAngle = degrees, .NormalizedSpeed = 1}); }
    /// Until the trick now in the air has played that share of itself, in per cent.
    [[nodiscard]] bool RunToProgress(float percent) {
        return RunUntil([percent] { return Chain().CheckTrickEnding() >= percent; }, 3);
    }
    /// A trick's points at that progress, as the game rounds them, for a swipe right on its direction.
    static float Points(Vec2 range, float percent) {
        return std::nearbyint(range.x + percent / 100 * (range.y - range.x));
    }
    static float Score() { return Chain().GlobalScore(); }
    static bool Shown(const char* name) { return Named(name).IsActiveSelf(); }
};

TEST_F(ChainGame, TricksLinkAcrossJumpsAndTheChainBanksItsSumTimesTheSquareOfItsLengthWhenAJumpHasNone) {
    LoadChainGame(1);
    FoamFlips& game = Chain();
    EXPECT_EQ(game.GameType, FoamFlips::eGameType::TimeBased);
    ASSERT_TRUE(RunToAHighBounce());
    Swipe(0);  // the second-long flip
    RunFrames(1);
    ASSERT_TRUE(RunToProgress(55));
    const float progress = game.CheckTrickEnding();
    Swipe(90);  // the spin, a second trick of this jump
    ASSERT_EQ(game.CurrentTricks.size(), 2u);
    ASSERT_TRUE(game.CurrentTricks[0].TrickEnding);
    const float flip = game.CurrentTricks[0].TrickEnding->EndScore;
    EXPECT_EQ(flip, Points({500, 3000}, progress));
    EXPECT_EQ(game.MultiJump, 1);
    RunFrames(1);
    EXPECT_EQ(On<Label>("MultiText").Text, "3X") << "two tricks, one of them linked in the air";
    EXPECT_EQ(On<Label>("PreviousText").Text, fmt::format("{}", flip)) << "the flip's points in the grid";
    EXPECT_EQ(On<Label>("NameText").Text, "Spin");

    // The spin plays out before the landing, so the chain holds; the bounce gets its whole force.
    ASSERT_TRUE(RunUntil([&] { return game.isLanded; }, 3));
    ASSERT_EQ(game.CurrentTricks.size(), 2u);
    const cTrickEnding& ending = *game.CurrentTricks[1].TrickEnding;
    ASSERT_GE(ending.PerfectionRate, 80);
    const float spin = ending.EndScore;
    EXPECT_EQ(spin, Points({400, 2000}, ending.PerfectionRate));
    EXPECT_EQ(Jumper().UpForce(), Jumper().JumpPower1st);
    EXPECT_EQ(Score(), 0) << "nothing is banked while the chain holds";

    // A third trick on the next jump grows the chain and the grid keeps a box for the oldest.
    ASSERT_TRUE(RunUntil([] { return Jumper().DistanceBetweenFloor > 2.2f; }, 3));
    Swipe(270);  // a half-second twirl, played out before the landing
    RunFrames(1);
    EXPECT_EQ(On<Label>("MultiText").Text, "4X");
    EXPECT_EQ(Named("Grid").ChildCount(), 2) << "the flip's copy and the spin's box";
    ASSERT_TRUE(RunUntil([&] { return game.isLanded; }, 3));
    const float twirl = game.CurrentTricks[2].TrickEnding->EndScore;

    // A jump without a trick: the chain of three with one link banks 16 times, and the next bounce sags.
    ASSERT_TRUE(RunUntil([] { return Jumper().DistanceBetweenFloor > 2.2f; }, 3));
    const float force = Jumper().UpForce();
    ASSERT_TRUE(RunUntil([&] { return game.isLanded; }, 3));
    EXPECT_EQ(Score(), (flip + spin + twirl) * 16);
    EXPECT_TRUE(game.CurrentTricks.empty()) << "against the clock the next trick starts a new chain";
    EXPECT_EQ(game.MultiJump, 0);
    EXPECT_FLOAT_EQ(Jumper().UpForce(), force / 1.5f);
    RunFrames(1);
    EXPECT_TRUE(Shown("Broken"));
    EXPECT_FALSE(Shown("Score"));
    EXPECT_EQ(Named("Grid").ChildCount(), 1) << "the copies go with the chain";
    EXPECT_EQ(game.GameState, State::Play);
    RunSeconds(2);
    EXPECT_FALSE(Shown("Broken")) << "the message goes after a while";
}

TEST_F(ChainGame, TheSceneSetsTheModeAndMayGiveEachDifficultyItsOwn) {
    using enum FoamFlips::eGameType;
    const struct {
        const char* mode;
        int difficulty;
        FoamFlips::eGameType played;
    } cases[] = {{"GameType: TimeBased", 2, TimeBased},
                 {"GameType: ChainBased", 1, ChainBased},
                 {"", 1, ChainBased},
                 {kModes, 1, TimeBased},
                 {kModes, 3, ChainBased}};
    for (const auto& c : cases) {
        LoadChainGame(c.difficulty, 15, c.mode);
        EXPECT_EQ(Chain().GameType, c.played) << c.mode << " on " << c.difficulty;
        EXPECT_EQ(Shown("Clock"), c.played == TimeBased) << "only play against the clock shows it";
    }
}

TEST_F(ChainGame, TheHintComesBackWhileNoTrickIsSwipedAndStaysUntilOneIs) {
    for (const int difficulty : {1, 2}) {
        LoadChainGame(difficulty);
        Animator& hint = On<Animator>("Hint");
        const auto landings = [this](int count) {
            for (int i = 0; i < count; ++i) {
                if (!RunUntil([] { return !Chain().isLanded; }, 5) || !RunUntil([] { return Chain().isLanded; }, 5))
                    return false;
            }
            return true;
        };
        if (difficulty == 1) {
            // Against the clock the first swipe takes away the hint that popped up at the start.
            hint.SetTrigger("Show");
            ASSERT_TRUE(RunToTheAir());
            Swipe(90);
            RunSeconds(0.5f);
            EXPECT_TRUE(hint.CurrentState(0).IsName("Hidden"));
            ASSERT_TRUE(landings(3));
            EXPECT_FALSE(hint.GetBool("Idle")) << "the trick's landing and two without one";
            ASSERT_TRUE(landings(1));
        }
        // Without a clock the hint is all there is to see until the first trick.
        RunSeconds(6);
        EXPECT_TRUE(hint.GetBool("Idle")) << difficulty;
        EXPECT_TRUE(hint.CurrentState(0).IsName("Held")) << difficulty;
        ASSERT_TRUE(RunToTheAir());
        Swipe(90);
        RunSeconds(0.5f);
        EXPECT_FALSE(hint.GetBool("Idle"));
        EXPECT_TRUE(hint.CurrentState(0).IsName("Hidden")) << difficulty;
    }
}

TEST_F(ChainGame, TheTimingLightShowsHowFarTheTrickHasPlayedInTheBandsColours) {
    LoadChainGame(1);
    const Image& light = On<Image>("Light");
    const Color coral = Chain().JumpStatus[0].statusColor;
    const Color lime = Chain().JumpStatus[1].statusColor;
    const auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    EXPECT_FALSE(Shown("Light")) << "no trick, no light";
    ASSERT_TRUE(RunToAHighBounce());
    Swipe(0);
    RunFrames(2);
    ASSERT_TRUE(Shown("Light"));
    EXPECT_LT(Chain().CheckTrickEnding(), 50);
    EXPECT_TRUE(near(light.Tint, coral)) << "within the first band, its colour";
    EXPECT_FLOAT_EQ(light.Tint.a, 0.5f);
    ASSERT_TRUE(RunToProgress(75));
    // The game reads the progress at the start of its frame, before the animation moves on.
    const float progress = Chain().CheckTrickEnding();
    const float past = (progress - 50) / 51;
    RunFrames(1);
    EXPECT_GT(progress, 50);
    EXPECT_TRUE(near(light.Tint, Lerp(coral, lime, past))) << "blended towards the next band";
    ASSERT_TRUE(RunUntil([] { return Chain().CheckTrickEnding() >= 100; }, 2));
    RunFrames(1);
    EXPECT_TRUE(near(light.Tint, lime)) << "played out";
}

/// How a swipe breaks a chain of one trick that has played `percent` of itself.
struct SwipeBreak {
    const char* what;
    float trick;    ///< the first trick's direction: up is a second long, right half a second
    float percent;  ///< how far it has played at the second swipe
    bool ended;     ///< the break ends the first trick, or scores its live value
};

class ChainGameBreaks : public ChainGame, public testing::WithParamInterface<SwipeBreak> {};

TEST_P(ChainGameBreaks, ASwipeBreaksTheChainAndOnMediumEndsPlay) {
    const SwipeBreak& the = GetParam();
    LoadChainGame(2);
    FoamFlips& game = Chain();
    EXPECT_EQ(game.GameType, FoamFlips::eGameType::ChainBased);
    ASSERT_TRUE(RunToTheAir());
    Swipe(the.trick);
    RunFrames(1);
    ASSERT_TRUE(RunToProgress(the.percent));
    const float progress = game.CheckTrickEnding();
    const Vec2 range = game.CurrentTricks[0].TrickInfo.ScoreRange;
    Swipe(0);
    EXPECT_EQ(game.GameState, State::EndState);
    EXPECT_EQ(game.CurrentTricks[0].TrickEnding.has_value(), the.ended);
    EXPECT_EQ(Score(), Points(range, progress)) << "a chain of one banks once";
    EXPECT_TRUE(Shown("Broken"));
    EXPECT_FALSE(Shown("Max"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainGameBreaks,
                         testing::Values(SwipeBreak{"CutOffAt40", 0, 40, false},
                                         // 60 % of the spin is 0.3 s after its swipe: too soon, though past half.
                                         SwipeBreak{"TooSoonAfterTheLast", 90, 60, true}),
                         [](const testing::TestParamInfo<SwipeBreak>& info) { return std::string(info.param.what); });

TEST_F(ChainGame, ALandingThatCutsATrickOffBeforeHalfWeakensTheNextBounceAndBreaksTheChain) {
    LoadChainGame(2);
    FoamFlips& game = Chain();
    ASSERT_TRUE(RunToAHighBounce());
    // The second-long flip, swiped on the way down, is still early in its play at the landing.
    float last = Jumper().DistanceBetweenFloor;
    bool down = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float height = Jumper().DistanceBetweenFloor;
            if (height != last) down = height < last;
            last = height;
            return down && height < 2;
        },
        3));
    Swipe(0);
    float force = Jumper().UpForce();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (game.GameState == State::Play) force = Jumper().UpForce();
            return game.GameState != State::Play;
        },
        3));
    EXPECT_EQ(game.GameState, State::EndState) << "the break ends play on medium";
    ASSERT_EQ(game.CurrentTricks.size(), 1u);
    const cTrickEnding& ending = *game.CurrentTricks[0].TrickEnding;
    ASSERT_LT(ending.PerfectionRate, 50);
    const float most = Jumper().JumpPower1st;
    EXPECT_FLOAT_EQ(Jumper().UpForce(), std::clamp(force - (50 - ending.PerfectionRate) / 50 * most, 0.f, most));
    EXPECT_LT(Jumper().UpForce(), force);
    EXPECT_EQ(Score(), ending.EndScore) << "the cut-off trick banks what it had reached, once";
    EXPECT_TRUE(Shown("Broken"));
}

TEST_F(ChainGame, AFullChainStillCountsItsLastTrickAndTheNextSwipeShowsTheChainMaxMessage) {
    LoadChainGame(1, 2);
    FoamFlips& game = Chain();
    ASSERT_TRUE(RunToAHighBounce());
    for (int trick = 0; trick < 2; ++trick) {
        Swipe(90);
        ASSERT_TRUE(RunUpFromTheLanding());
    }
    ASSERT_EQ(game.CurrentTricks.size(), 2u);
    EXPECT_EQ(Score(), 0);
    Swipe(90);
    EXPECT_EQ(Score(), 2000 * 2 * 4);
    ASSERT_EQ(game.CurrentTricks.size(), 1u) << "the swipe that broke it starts the next chain";
    RunFrames(1);
    EXPECT_TRUE(Shown("Max")) << "also once the chain is cleared for the next";
    EXPECT_FALSE(Shown("Broken"));
}

/// The end over the pit, with or without a last swipe.
class ChainGameSlam : public ChainGame, public testing::WithParamInterface<bool> {};

TEST_P(ChainGameSlam, AfterTheBreakTheAvatarHoversOverThePitAndSlamsIntoTheFoam) {
    const bool swipes = GetParam();
    LoadChainGame(3);
    FoamFlips& game = Chain();
    ASSERT_TRUE(RunToAHighBounce());
    Swipe(90);
    // The spin plays out and the next jump has no trick: the landing breaks the chain and ends play.
    ASSERT_TRUE(RunToTheAir());
    ASSERT_TRUE(RunUntil([&] { return game.GameState == State::EndState; }, 3));
    EXPECT_EQ(Score(), 2000);
    ASSERT_TRUE(RunUntil([] { return Shown("Call"); }, 10)) << "the call for the last swipe";
    EXPECT_LT(Time::Scale(), 1) << "slow motion over the pit";
    const Vec3 hover = Named("Hover").Position();
    const float called = Distance(Jumper().Avatar->Position(), hover);
    EXPECT_LE(called, game.SwipeArea.y);
    EXPECT_GT(called, game.SwipeArea.x);
    // The landing's guard against swipes holds in play only: over the pit the swipe is heard.
    if (swipes) Swipe(180);

    ASSERT_TRUE(RunUntil([&] { return game.GameState == State::None; }, 20));
    EXPECT_FALSE(Shown("Call"));
    if (!swipes) {
        EXPECT_LE(Distance(Jumper().Avatar->Position(), hover), game.SwipeArea.x + 0.01f);
    }
    const float slamStart = Time::RealNow();
    const Vec3 before = Jumper().Avatar->Position();
    RunFrames(1);
    const float speed = Distance(Jumper().Avatar->Position(), before) / Time::RealDelta();
    EXPECT_NEAR(speed, swipes ? game.SpeedRange.y : game.SpeedRange.x, 0.01f) << "metres a real second of the slam";
    EXPECT_TRUE(On<Animator>("Player").CurrentState(0).IsName("Slam") ||
                On<Animator>("Player").NextState(0).IsName("Slam"))
        << "the avatar dives in curled up";

    ASSERT_TRUE(RunUntil([] { return Jumper().EndPosition; }, 20));
    EXPECT_LT(Time::RealNow() - slamStart, 2.5f) << "slow motion does not drag the drop out";
    EXPECT_LT(Distance(Jumper().Avatar->Position(), Named("Target").Position()), game.SlamEndPosError);
    EXPECT_EQ(Time::Scale(), 1);
    ASSERT_TRUE(RunUntil([&] { return game.HasSendPlayerStats; }, 20)) << "the base's end sequence runs";
    EXPECT_EQ(Score(), 2000);
}

INSTANTIATE_TEST_SUITE_P(LastSwipe, ChainGameSlam, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Swiped" : "None"; });

TEST_F(ChainGame, AgainstTheClockTheEndLeavesTheChainInProgressUnbanked) {
    LoadChainGame(1);
    FoamFlips& game = Chain();
    ASSERT_TRUE(RunToTheAir());
    Swipe(90);
    RunFrames(1);
    game.TimesUp();
    RunFrames(1);
    EXPECT_EQ(game.GameState, State::EndState);
    EXPECT_EQ(Score(), 0);
    ASSERT_TRUE(RunUntil([] { return Jumper().EndPosition; }, 30)) << "the end jump, the call and the slam";
    EXPECT_EQ(Score(), 0);
}

}  // namespace
}  // namespace hoplark
