#include "engine/animation/Animator.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/player/TrickMachine.h"

namespace hoplark {
namespace {

/// The trick controller on the court, with a machine of the avatar's shape: the two jumps at their real lengths,
/// a trick of a second and one of half a second that the trigger picks by slot, and the fail pose.
struct TrickJump : PlayerTest {
    static constexpr const char* kMachine = kTrickMachine;

    void LoadTricks() {
        Load(R"(
- name: Game
  PlayerStats: {gameType: RezureReze}
  PlayerTestGame: {Timing: {TimingType: StopWatch}}
)" + Court() +
             R"(
- name: Player
  PlayerControllerTrickJump: {UseJumpAction: false}
)" + kMachine);
        Reveal();
    }

    static PlayerControllerTrickJump& Tricks() { return On<PlayerControllerTrickJump>("Player"); }
    static Animator& Machine() { return On<Animator>("Player"); }
    static bool Playing(std::string_view state) { return Machine().CurrentState(0).IsName(state); }
    /// Until a jump in place has just begun.
    [[nodiscard]] bool RunToTakeOff() {
        return RunUntil([] { return Tricks().AnimationStartTime > 2 * kFrameSeconds; }, 5) &&
               RunUntil([] { return Tricks().AnimationStartTime <= kFrameSeconds + 1e-4f; }, 5);
    }
};

TEST_F(TrickJump, AJumpInPlaceFitsItsClipToTheFlightAndCountsItsShareOfIt) {
    LoadTricks();
    ASSERT_TRUE(RunToTakeOff());
    // Gravity 40 and no up force launch at 13 m/s: 0.65 s in the air.
    constexpr float kFlight = 2 * 13.f / 40;
    EXPECT_EQ(Tricks().currentJumpAnimation, "LowJump");
    EXPECT_TRUE(Playing("LowJump"));
    EXPECT_NEAR(Tricks().AnimationJumpSpeed, 0.79f / kFlight, 0.01f);
    EXPECT_NEAR(Machine().Speed, Tricks().AnimationJumpSpeed, 1e-4f);
    RunSeconds(kFlight / 2 - kFrameSeconds);
    EXPECT_NEAR(Tricks().JumpPercentage(), 0.5f, 0.02f);

    // The landing leaves the up force to the game, which raises it here for a high jump.
    Tricks().SetUpForce(Tricks().JumpPower1st);
    const int landings = Stats().jumped;
    ASSERT_TRUE(RunUntil([] { return Tricks().JumpPercentage() == 0; }, 1)) << "0 once the flight is over";
    ASSERT_TRUE(RunToTakeOff());
    EXPECT_EQ(Stats().jumped, landings + 1);
    EXPECT_EQ(Tricks().UpForce(), Tricks().JumpPower1st);
    EXPECT_EQ(Tricks().currentJumpAnimation, "HighJump");
    EXPECT_TRUE(Playing("HighJump"));
}

TEST_F(TrickJump, AForcedTrickPlaysAtItsSpeedAndBlendsBackOverTheRestOfTheFlightToLandOnTime) {
    LoadTricks();
    // A launch of 26 m/s: 1.3 s in the air, time for a trick of a second at speed 1.25.
    Tricks().SetUpForce(20);
    ASSERT_TRUE(RunToTakeOff());
    Tricks().trickSpeed = 1.25f;
    Tricks().DoForceTrick(0);
    RunFrames(2);
    EXPECT_TRUE(Playing("Flip"));
    EXPECT_TRUE(Machine().CurrentState(0).IsTag("Trick"));
    EXPECT_FLOAT_EQ(Tricks().TrickLength, 1);
    EXPECT_FLOAT_EQ(Machine().Speed, 1.25f);

    ASSERT_TRUE(RunUntil([] { return Tricks().IsBlending(); }, 1))
        << Tricks().JumpPercentage() << " " << Machine().CurrentState(0).Name() << " "
        << Machine().CurrentState(0).NormalizedTime;
    EXPECT_GE(Machine().CurrentState(0).NormalizedTime, 0.8f);
    EXPECT_LT(Machine().CurrentState(0).NormalizedTime, 0.85f);
    EXPECT_FLOAT_EQ(Machine().Speed, Tricks().AnimationJumpSpeed) << "the trick leaves at the jump's pace";
    const float left = (1 - Tricks().JumpPercentage()) * Tricks().AnimationStartTime / Tricks().JumpPercentage();
    ASSERT_TRUE(Machine().IsInTransition(0));
    EXPECT_TRUE(Machine().NextState(0).IsName("LowJump") || Machine().NextState(0).IsName("HighJump"));

    // Half-way through the blend the jump clip stands where the flight does; by the landing it is all that plays.
    RunSeconds(left / 2);
    EXPECT_NEAR(Machine().NextState(0).NormalizedTime, Tricks().JumpPercentage(), 0.03f);
    // A pause holds the blend where it stands.
    const float joined = Machine().NextState(0).NormalizedTime;
    Game().SetPaused(true);
    RunSeconds(1);
    EXPECT_TRUE(Tricks().IsBlending());
    EXPECT_FLOAT_EQ(Machine().Speed, 0);
    EXPECT_FLOAT_EQ(Machine().NextState(0).NormalizedTime, joined);
    Game().SetPaused(false);
    ASSERT_TRUE(RunUntil([] { return !Player().WaitForIdle; }, 2));
    EXPECT_FALSE(Tricks().IsBlending());
    EXPECT_FALSE(Machine().IsInTransition(0));
    EXPECT_TRUE(Playing(Tricks().currentJumpAnimation));
    EXPECT_GT(Machine().CurrentState(0).NormalizedTime, 0.95f) << "the clip's landing meets the bed";
}

TEST_F(TrickJump, AFailedTrickCutsTheBlendAndFlailsUntilTheNextJumpClearsIt) {
    LoadTricks();
    Tricks().SetUpForce(20);
    ASSERT_TRUE(RunToTakeOff());
    Tricks().trickSpeed = 2;
    Tricks().DoForceTrick(0);
    ASSERT_TRUE(RunUntil([] { return Tricks().IsBlending(); }, 1));
    ASSERT_TRUE(Playing("Flip"));

    Tricks().TrickFail();
    RunFrames(1);
    EXPECT_TRUE(Tricks().FailTrick);
    EXPECT_TRUE(Machine().NextState(0).IsName("FailState"));
    // Later frames of the jump leave the speed alone: no trick speed, no second blend back.
    Tricks().trickSpeed = 3;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        ASSERT_FLOAT_EQ(Machine().Speed, Tricks().AnimationJumpSpeed);
        ASSERT_FALSE(Machine().NextState(0).IsName(Tricks().currentJumpAnimation));
    }
    ASSERT_TRUE(RunToTakeOff());
    EXPECT_FALSE(Tricks().FailTrick);
    EXPECT_TRUE(Playing(Tricks().currentJumpAnimation));
    EXPECT_FALSE(Machine().IsInTransition(0));
}

TEST_F(TrickJump, ASecondTrickInOneJumpIsMeasuredAfreshAndOtherStatesAreNoTricks) {
    LoadTricks();
    // Until its first jump the avatar stands in a looping state long past 80 %: it is not a trick to blend out of.
    RunFrames(1);
    EXPECT_FALSE(Tricks().IsBlending());
    Tricks().SetUpForce(20);
    ASSERT_TRUE(RunToTakeOff());
    Tricks().DoForceTrick(0);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Tricks().TrickLength, 1);
    Tricks().DoForceTrick(1);
    RunFrames(1);
    EXPECT_TRUE(Playing("Spin"));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Tricks().TrickLength, 0.5f);
}

TEST_F(TrickJump, TheInstanceFollowsTheScene) {
    LoadTricks();
    const Ref<PlayerControllerTrickJump> first = PlayerControllerTrickJump::GetInstance();
    ASSERT_TRUE(first);
    LoadTricks();
    const Ref<PlayerControllerTrickJump> second = PlayerControllerTrickJump::GetInstance();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Get(), &Tricks());
    Load("- {name: Empty}\n");
    EXPECT_FALSE(PlayerControllerTrickJump::GetInstance());
}

}  // namespace
}  // namespace hoplark
