/*
 * Checks how a camera rig follows a target, and how its camera travels back to its home place on
 * the rig. Following is stepped by calling FollowTarget with a fixed time, which keeps the results
 * free of the frame clock. The move home advances with the running frames instead; while it lasts,
 * following and wall protection are both off, and its end brings protection back and shows the
 * objects handed to it.
 */
#include "engine/render/Camera.h"
#include "minigame/camera/AutoCam.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

/// A rig at the origin, its camera 4 behind and 2 above on a pivot, following a target at (0, 0, 10); the tests step
/// the rig by hand, but for its move home, which runs by itself. A sound source stands in for the protection from
/// walls.
class AutoCamera : public MiniGameTest {
protected:
    void SetUp() override {
        Load(R"(
- {name: Target, at: [0, 0, 10]}
- {name: Hint, active: false}
- name: Rig
  AutoCam: {target: Target, WallProtection: Guard}
  children:
    - name: Pivot
      children: [{name: Eye, at: [0, 2, -4], Camera: {}}]
- {name: Guard, SoundSource: {}}
)");
    }
    static AutoCam& Rig() { return On<AutoCam>("Rig"); }
};

TEST_F(AutoCamera, ItTrailsItsTargetAndTurnsWithIt) {
    Named("Target").SetEuler({0, 90, 0});
    // Ten seconds of steps, long enough to settle. The rig itself ends on the target's position;
    // only the camera beneath it stands back.
    for (int i = 0; i < 600; ++i) Rig().FollowTarget(1.f / 60);
    EXPECT_THAT(Named("Rig").Position(), IsNear(Vec3(0, 0, 10), 1e-3f));
    EXPECT_THAT(Named("Rig").Forward(), IsNear(Vec3(1, 0, 0), 0.02f));
}

TEST_F(AutoCamera, AFastSpinHoldsTheTurnAndASlowOneLetsItBack) {
    Node& target = Named("Target");
    for (int i = 0; i < 60; ++i) Rig().FollowTarget(1.f / 60);
    EXPECT_GT(Rig().currentTurnAmount, 0.5f) << "still";
    // The turn amount falls towards 0 while the target spins fast and recovers towards 1 when it
    // is still or turns slowly.
    for (int i = 0; i < 60; ++i) {
        target.SetEuler({0, static_cast<float>(i) * 2, 0});  // 120 degrees a second
        Rig().FollowTarget(1.f / 60);
    }
    EXPECT_LT(Rig().currentTurnAmount, 0.01f);
    for (int i = 0; i < 300; ++i) {
        // Carries on from where the fast spin ended, so there is no jump in angle that would count
        // as another fast turn.
        target.SetEuler({0, 120 + static_cast<float>(i), 0});  // 60 degrees a second
        Rig().FollowTarget(1.f / 60);
    }
    EXPECT_GT(Rig().currentTurnAmount, 0.9f);
}

TEST_F(AutoCamera, WithoutTiltATargetLookingStraightUpLeavesTheHeading) {
    Rig().followTilt = false;
    Named("Rig").SetEuler({0, 30, 0});
    // Looking straight up leaves the target's forward direction no horizontal part to take a
    // heading from, so the rig has to keep its own 30 degrees.
    Named("Target").SetEuler({-90, 0, 0});
    for (int i = 0; i < 120; ++i) Rig().FollowTarget(1.f / 60);
    EXPECT_NEAR(Named("Rig").Euler().y, 30, 0.5f);
}

TEST_F(AutoCamera, AStepOfNoTimeChangesNothing) {
    Named("Target").SetEuler({0, 90, 0});
    // A turn of 90 degrees in no time has no finite rate, so neither the pose nor the remembered
    // angle and turn amount may change.
    Rig().FollowTarget(0);
    EXPECT_THAT(Named("Rig").Position(), IsNear(Vec3(0)));
    EXPECT_EQ(Rig().lastFlatAngle, 0);
    EXPECT_EQ(Rig().currentTurnAmount, 0);
}

TEST_F(AutoCamera, TheCameraComesHomeOverItsTimeThenTheProtectionAndTheObjectsComeBack) {
    Node& eye = Named("Eye");
    eye.SetLocalPosition({5, 5, 5});
    Rig().StrobeInterpolateCameraLocations(1, {Ref<Node>(&Named("Hint"))});
    EXPECT_FALSE(Rig().IsProtectCameraFromWallEnabled());
    RunSeconds(0.5f);
    // The midpoint between (5, 5, 5) and the home place (0, 2, -4); the tolerance allows for a
    // frame's difference in timing.
    EXPECT_THAT(eye.LocalPosition(), IsNear(Vec3(2.5f, 3.5f, 0.5f), 0.15f)) << "halfway, eased";
    EXPECT_THAT(Named("Rig").Position(), IsNear(Vec3(0))) << "no following meanwhile";
    RunSeconds(0.6f);
    EXPECT_THAT(eye.LocalPosition(), IsNear(Vec3(0, 2, -4)));
    EXPECT_TRUE(Rig().IsProtectCameraFromWallEnabled());
    EXPECT_TRUE(Named("Hint").IsActiveSelf());
    EXPECT_FALSE(Rig().IsTransitionRunning());

    eye.SetLocalPosition({1, 1, 1});
    // No length means no fraction of time to compute, yet the move still has to land exactly on
    // the home place.
    Rig().StrobeInterpolateCameraLocations(0);
    RunFrames(1);
    EXPECT_THAT(eye.LocalPosition(), IsNear(Vec3(0, 2, -4))) << "a zero-length move ends in its first step";
}

}  // namespace
}  // namespace hoplark
