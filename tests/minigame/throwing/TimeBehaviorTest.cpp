#include "engine/scene/Time.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/throwing/TimeBehavior.h"

namespace hoplark {
namespace {

using Ramp = TimeBehavior::eDirection;

/// Slow motion on a scene of its own, stepping by the physics step so that each ramp is a straight line: a ramp over
/// the whole scale takes `Duration` seconds.
struct SlowMotion : MiniGameTest {
    void LoadTime(const std::string& fields = "") {
        Load("- {name: Time, TimeBehavior: {UseFixedDuration: true, StartFreezeDuration: 1, Duration: 2" + fields +
             "}}\n");
        RunFrames(1);
    }
    static TimeBehavior& Time() { return On<TimeBehavior>("Time"); }
};

TEST_F(SlowMotion, AGradualSlowDownWaitsHoldsThenSinksToTheMinimumAndStaysThere) {
    LoadTime(", DelayGotoSlowmotion: 0.5");
    EXPECT_EQ(TimeBehavior::GetInstance().Get(), &Time());
    Time().GotoSlowmotion(1);
    EXPECT_EQ(Time().Direction, Ramp::Capture);
    // Half a ramp's length of delay (1 s), then the hold of 1 s, all at full speed.
    RunSeconds(1.9f);
    EXPECT_GE(Time::Scale(), 1.f);
    ASSERT_TRUE(RunUntil([] { return Time::Scale() < 0.99f; }, 0.5f));
    ASSERT_TRUE(RunUntil([] { return Time().Direction == Ramp::None; }, 2.1f)) << "a 2 s ramp";
    EXPECT_EQ(Time::Scale(), 0.02f);
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 0.02f) << "it stays slow until something sets another scale";
    Time().StopInstantFreeze(0.5f);
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 0.02f) << "a quick release with no ramp under way does nothing";
}

TEST_F(SlowMotion, ASuddenSlowDownHoldsAndEasesBackUpToExactlyFullSpeed) {
    LoadTime();
    Time().InstantSlowmotion(0.2f);
    EXPECT_NEAR(Time::Scale(), 0.2f + 1.f / 120, 1e-5f);
    EXPECT_EQ(Time().Direction, Ramp::Release);
    RunSeconds(0.9f);
    EXPECT_NEAR(Time::Scale(), 0.2f + 1.f / 120, 1e-5f) << "held";
    ASSERT_TRUE(RunUntil([] { return Time().Direction == Ramp::None; }, 1.9f)) << "0.8 of a 2 s ramp";
    EXPECT_EQ(Time::Scale(), 1.f);
    EXPECT_EQ(Time().HeldSeconds(), 0.f);
}

TEST_F(SlowMotion, AQuickReleaseBringsEitherRampBackToFullSpeedWithinAboutItsTime) {
    for (const bool gradual : {true, false}) {
        SCOPED_TRACE(gradual);
        LoadTime();
        if (gradual) {
            Time().GotoSlowmotion(1);
            ASSERT_TRUE(RunUntil([] { return Time::Scale() < 0.5f; }, 3));
        } else {
            Time().InstantSlowmotion(0.05f);
            RunFrames(2);
        }
        Time().StopInstantFreeze(0.5f);
        EXPECT_EQ(Time().Direction, Ramp::None);
        EXPECT_EQ(Time().HeldSeconds(), 0.f);
        RunFrames(1);
        const float rising = Time::Scale();
        EXPECT_GT(rising, gradual ? 0.5f : 0.05f);
        // Its half a second is of scaled time, which passes slowly at first.
        ASSERT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 0.8f));
        RunSeconds(2);
        EXPECT_EQ(Time::Scale(), 1.f) << "no ramp takes it down again";
    }
}

TEST_F(SlowMotion, ASlowDownAskedForDuringAQuickReleaseHolds) {
    LoadTime();
    Time().InstantSlowmotion(0.05f);
    RunFrames(2);
    Time().StopInstantFreeze(2);
    RunFrames(3);
    ASSERT_LT(Time::Scale(), 1.f) << "still on its way up";
    Time().InstantSlowmotion(0.1f);
    const float dropped = Time::Scale();
    EXPECT_LT(dropped, 0.11f);
    RunSeconds(0.5f);
    EXPECT_EQ(Time::Scale(), dropped) << "held, not pulled up by the release";
}

}  // namespace
}  // namespace hoplark
