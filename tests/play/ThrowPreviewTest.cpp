/*
 * Throws one ball with a swipe and follows its flight along z, first in slow motion and then back
 * at full speed. The steps build on one another: the ball must be on show before it can be aimed
 * at, and the position just after the throw is the mark for the later distances. It ends by
 * holding the frame to its triangle and draw budgets.
 */
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "minigame/throwing/ThrowableManager.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using ThrowPreview = PlayTest;

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;
constexpr Vec2 kScreen{1280, 720};

ThrowableManager& Hand() {
    return *Scenes::FindNamed("Hand")->Get<ThrowableManager>();
}

/// Where the ball on show is, in pixels from the bottom left.
Vec2 BallOnScreen() {
    return Vec2(Camera::Main()->WorldToScreen(Hand().CurrentObject()->Position()));
}

TEST_F(ThrowPreview, AFlickFromTheBallThrowsItDownTheCourtAndTheClockButtonSlowsItsFlight) {
    GameOptions options;
    options.width = static_cast<int>(kScreen.x);
    options.height = static_cast<int>(kScreen.y);
    Driver& game = Launch("ThrowPreview", options);
    // Two waits, because the second looks into the object that the first makes sure of.
    game.WaitUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, "a ball on show");
    game.WaitUntil([] { return Hand().CurrentObject()->IsActive(); }, "the ball shown");
    game.Wait(3);
    const Vec2 ball = BallOnScreen();
    // On this screen that is below 288 of 720 pixels, as y runs up.
    EXPECT_LT(ball.y, kScreen.y * 0.4f) << "low on the screen, out of the baskets' way";
    game.Swipe(ball, ball + Vec2(60, 250), 0.15f);
    game.Wait(2.f / 60);
    ASSERT_EQ(Hand().BallsThrown(), 1);
    // Kept by reference, since the hand's current object moves on to the next ball.
    const Ref<Node> flying = Hand().ActiveObjects().front();
    const Vec3 from = flying->Position();
    game.Tap("SlowMotion");
    EXPECT_LT(Time::Scale(), 0.3f);
    game.Wait(0.5f);
    // Between 0.3 and 3 further on: the ball moves, yet slowly. The check for more than 6 waits
    // for full speed.
    EXPECT_GT(flying->Position().z, from.z + 0.3f);
    EXPECT_LT(flying->Position().z, from.z + 3) << "slowly";
    game.WaitUntil([] { return Time::Scale() == 1; }, "full speed again", 6);
    EXPECT_GT(flying->Position().z, from.z + 6) << "down the court, towards the baskets";
    EXPECT_TRUE(Hand().CurrentObject()) << "the next ball";
    const Driver::Stats stats = game.Measure();
    EXPECT_LE(stats.triangles, kTriangleBudget);
    EXPECT_LE(stats.draws, kDrawBudget);
}

}  // namespace
}  // namespace hoplark
