#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/effects/Ribbons.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/throwing/Throwable.h"
#include "minigame/throwing/ThrowableManager.h"

namespace hoplark {
namespace {

/// A ball on show five metres in front of a camera that looks straight ahead, without gravity, so that a throw keeps
/// the velocity that the swipe gave it; the screen is 1280 x 720.
struct Throwing : MiniGameTest {
    static constexpr const char* kScene = R"(
- {name: Camera, tag: MainCamera, Camera: {}}
- {name: Ahead, at: [0, 0, 10]}
- {name: Slow, at: [0, 0, 10], turn: [0, -30, 0]}
- {name: Fast, at: [0, 0, 10], turn: [0, 20, 0]}
- name: Ball
  at: [0, 0, 5]
  layer: Throwable
  RigidBody: {UseGravity: false, IsKinematic: true}
  SphereCollider: {Radius: 0.5}
  Throwable: {trailColor: coral}
  children:
    - {name: Streak, TrailRenderer: {}}
- name: Hand
  ThrowableManager: {throwableObject: Ball, throwDirection: Ahead, slowDirection: Slow, fastDirection: Fast)";

    void LoadThrowing(const std::string& fields = "") {
        Load(std::string(kScene) + fields + "}\n  children:\n    - {name: FingerTrail, TrailRenderer: {}}\n");
        RunFrames(1);
        Hand().StartThrowing();
        RunFrames(1);
        ASSERT_TRUE(Hand().CurrentObject());
    }

    static ThrowableManager& Hand() { return On<ThrowableManager>("Hand"); }
    static Node& OnShow() { return *Hand().CurrentObject(); }

    void Mouse(Vec2 pixels) {
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::MouseMove, .position = pixels});
    }
    void Button(bool down) {
        world.Service<InputSystem>().Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, Key::MouseLeft});
    }
    /// Pixels from the bottom left; the finger moves at the start of the time given.
    void Swipe(Vec2 from, Vec2 to, float seconds) {
        Mouse(from);
        Button(true);
        RunFrames(1);
        Mouse(to);
        RunFrames(RoundToInt(seconds * 60));
        Button(false);
        RunFrames(2);
    }
    /// The ball was thrown: the velocity it flies at.
    static Vec3 Thrown() {
        const auto& flying = Hand().ActiveObjects();
        return flying.empty() ? Vec3(0) : flying.back()->Get<RigidBody>()->Velocity();
    }
};

constexpr Vec2 kBall{640, 360};  ///< where the ball is on the screen

TEST_F(Throwing, ASwipeFromTheBallThrowsItAsHardAsItWasQuickAndTheNextIsServedAfterItsInterval) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float seconds;
        Vec3 velocity;
    };
    // Classic: speed 20 for the quickest, 15 for the slowest, along forward + swipe up + swipe right.
    const Case cases[] = {
        {"quick and straight up", kBall, kBall + Vec2(0, 216), 0.05f, {0, 6, 20}},
        {"slowest", kBall, kBall + Vec2(0, 216), 0.7f, {0, 4.5f, 15}},
        // Across counts from the centre line: up on the right half throws right, wherever the finger came down.
        {"up on the right half", {960, 300}, {960, 516}, 0.05f, {10, 6, 20}},
        {"a fumble", kBall, kBall + Vec2(0, 216), 2.2f, {0, 4.5f / 4, 15.f / 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A ball is picked where it is seen only: for the one on the right half, move the show position there.
        LoadThrowing();
        if (c.from.x != kBall.x) OnShow().SetPosition(Vec3(2.57f, -0.48f, 5));
        RunFrames(1);
        Swipe(c.from, c.to, c.seconds);
        ASSERT_EQ(Hand().BallsThrown(), 1);
        EXPECT_THAT(Thrown(), IsNear(c.velocity, 0.05f));
        EXPECT_FALSE(Hand().CurrentObject());
        EXPECT_TRUE(Hand().ActiveObjects().back()->Get<Throwable>()->IsThrown());
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 0.6f)) << "after 0.5 s";
        EXPECT_THAT(OnShow().Position(), IsNear(Vec3(0, 0, 5)));
        EXPECT_TRUE(OnShow().Get<RigidBody>()->IsKinematic);
    }
}

TEST_F(Throwing, TheOtherThrowBlendsTheSlowAndFastAxesAndTheSwipesShare) {
    LoadThrowing(", classicThrow: false");
    // 0.35 s from the press to the step that finds the finger gone: half way from the quickest to the slowest.
    Swipe(kBall, kBall + Vec2(320, 216), 19.f / 60);
    // Half the slow and half the fast forward, up 0.3 * (0.4 + 0.5 * 0.6), right 0.5 * (0.5 + 0.5 * 0.5) along the
    // slow axis's right, at 20 + 0.25 * 5.
    const auto yaw = [](float degrees) { return Vec3(std::sin(Radians(degrees)), 0, std::cos(Radians(degrees))); };
    const Vec3 slowRight(std::cos(Radians(-30.f)), 0, -std::sin(Radians(-30.f)));
    const Vec3 direction = 0.5f * yaw(20) + 0.5f * yaw(-30) + Vec3(0, 0.21f, 0) + 0.375f * slowRight;
    EXPECT_THAT(Thrown(), IsNear(21.25f * direction, 0.05f));
}

TEST_F(Throwing, AShortSwipeOrOneThatMissesTheBallThrowsNothing) {
    LoadThrowing();
    Swipe(kBall, kBall + Vec2(10, 30), 0.05f);
    Swipe({100, 100}, {100, 600}, 0.05f);
    EXPECT_EQ(Hand().BallsThrown(), 0);
    EXPECT_TRUE(Hand().CurrentObject());
    EXPECT_EQ(Hand().FingerId(), ThrowableManager::kNoFinger);
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    EXPECT_EQ(Hand().BallsThrown(), 1) << "the ball is still there to be picked";
}

TEST_F(Throwing, ATouchOnABallInFlightPicksNothing) {
    LoadThrowing();
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 0.6f));
    // The one thrown still stands on the pick layer: held on the right half of the screen, where a finger lands on it.
    Node& flying = *Hand().ActiveObjects().back();
    flying.Get<RigidBody>()->IsKinematic = true;
    flying.SetPosition(Vec3(2.57f, -0.48f, 5));
    RunFrames(1);
    Swipe({960, 300}, {960, 516}, 0.05f);
    EXPECT_EQ(Hand().BallsThrown(), 1) << "the ball on show stays put";
    EXPECT_TRUE(Hand().CurrentObject());
}

TEST_F(Throwing, AFingerHeldWhereTheNextBallAppearsPicksItUpAndOnlyAPickedFingerDrawsItsTrail) {
    LoadThrowing();
    const TrailRenderer& fingerTrail = On<TrailRenderer>("FingerTrail");
    EXPECT_FALSE(fingerTrail.Emitting);
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    EXPECT_FALSE(fingerTrail.Emitting) << "the finger has lifted";
    Mouse(kBall);
    Button(true);
    RunFrames(2);
    EXPECT_FALSE(fingerTrail.Emitting) << "nothing on show to pick yet";
    ASSERT_TRUE(RunUntil([] { return Hand().FingerId() != ThrowableManager::kNoFinger; }, 0.6f));
    Mouse(kBall + Vec2(0, 216));
    RunFrames(2);
    EXPECT_TRUE(fingerTrail.Emitting);
    Button(false);
    RunFrames(2);
    EXPECT_EQ(Hand().BallsThrown(), 2);
    EXPECT_FALSE(fingerTrail.Emitting);
}

TEST_F(Throwing, AFlightPausesWithItsTimeOutAndComesBackByItselfAfterSixSecondsToBeServedAgain) {
    LoadThrowing();
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    Node& ball = *Hand().ActiveObjects().back();
    Throwable& throwable = *ball.Get<Throwable>();
    RunSeconds(2);
    Hand().Pause(true);
    Hand().Pause(true);
    RunFrames(1);
    const Vec3 held = ball.Position();
    RunSeconds(10);
    EXPECT_THAT(ball.Position(), IsNear(held));
    EXPECT_TRUE(ball.Get<RigidBody>()->IsSleeping());
    EXPECT_NEAR(throwable.FlightSeconds(), 2, 0.05f);
    Hand().Pause(false);
    RunFrames(1);
    EXPECT_THAT(ball.Get<RigidBody>()->Velocity(), IsNear(Vec3(0, 6, 20), 0.05f)) << "as it flew before";
    ASSERT_TRUE(RunUntil([&] { return !ball.IsActiveSelf(); }, 4.2f));
    EXPECT_FALSE(throwable.IsThrown());
    EXPECT_TRUE(Hand().ActiveObjects().empty());
    ASSERT_EQ(Hand().PassiveObjects().size(), 1u);
    // The next throw puts it on show again rather than making another.
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 0.6f));
    EXPECT_EQ(&OnShow(), &ball);
    EXPECT_TRUE(ball.IsActive());
}

TEST_F(Throwing, FlightsComeBackInAnyOrderAndOnceEach) {
    LoadThrowing();
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 0.6f));
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    ASSERT_EQ(Hand().ActiveObjects().size(), 2u);
    const Ref<Node> first = Hand().ActiveObjects()[0], second = Hand().ActiveObjects()[1];
    // The second scores while the first flies on; the game and the time-out may both end the second in one frame.
    second->Get<Throwable>()->ReturnThrowable();
    second->Get<Throwable>()->ReturnThrowable();
    RunFrames(1);
    ASSERT_EQ(Hand().ActiveObjects().size(), 1u);
    EXPECT_EQ(Hand().ActiveObjects()[0], first);
    EXPECT_EQ(Hand().PassiveObjects().size(), 1u);
    Hand().Pause(true);
    EXPECT_TRUE(first->Get<Throwable>()->IsPaused()) << "the one still flying is the one paused";
    EXPECT_FALSE(second->Get<Throwable>()->IsPaused());
}

TEST_F(Throwing, StoppingThrowsAwayTheBallOnShowOrCancelsTheNextServe) {
    LoadThrowing();
    const Ref<Node> shown = Hand().CurrentObject();
    Hand().StopThrowing();
    RunFrames(1);
    EXPECT_FALSE(shown) << "destroyed, not pooled";
    EXPECT_TRUE(Hand().PassiveObjects().empty());
    Hand().StartThrowing();
    RunFrames(1);
    ASSERT_TRUE(Hand().CurrentObject());
    Swipe(kBall, kBall + Vec2(0, 216), 0.05f);
    Hand().StopThrowing();
    RunSeconds(1);
    EXPECT_FALSE(Hand().CurrentObject()) << "no ball is served while serving is off";
    Hand().StartThrowing();
    Hand().StartThrowing();
    RunSeconds(1);
    EXPECT_TRUE(Hand().CurrentObject());
    EXPECT_EQ(Hand().BallsThrown(), 1);
    EXPECT_EQ(Scenes::FindAll<Throwable>().size(), 2u) << "one flying and one on show, no more";
}

}  // namespace
}  // namespace hoplark
