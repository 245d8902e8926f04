/*
 * Turns cameras by orbit, halt and drag in small scenes, then measures where they stand and look
 * after a set time. The orbit tests share one scene whose centre is the origin, so the camera's
 * position vector gives both its distance and its heading. Angles come out unsigned, so a limit on
 * them holds for both directions.
 */
#include "../CoreTest.h"
#include "core/cameras/FPSCamera.h"
#include "core/cameras/OrbitTarget.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace hoplark {
namespace {

using CameraBehaviours = CoreTest;

const std::string kOrbit = R"(
- {name: Centre, Camera: {Enabled: false}}
- {name: Wall, at: [3.5, 0, 0], layer: Walls, BoxCollider: {}}
- name: Eye
  at: [0, 0, 5]
  turn: [0, 180, 0]
  OrbitTarget: {Orbit: {Axis: Y, Range: 5}, Target: {MainTarget: Centre}, TraceCollision: true,
                ActivateOthersWhenDone: [Centre]})";

TEST_F(CameraBehaviours, AnOrbitStaysInFrontOfWallsAndHandsOverWhenItsTimeIsUp) {
    Load(kOrbit);
    auto& orbit = On<OrbitTarget>("Eye");
    // The wall's centre is at 3.5, and the orbit stops one unit short of it instead of going out
    // towards the range of 5.
    EXPECT_THAT(orbit.CalculateOrbitPostion(), IsNear(Vec3(2.5f, 0, 0)));
    orbit.ActivateCamera(2);
    RunSeconds(1.9f);
    EXPECT_NEAR(Length(orbit.CalculateOrbitPostion()), 4.5f, 1e-3);
    EXPECT_LT(Named("Eye").Position().z, -3);
    EXPECT_FALSE(On<Camera>("Centre").IsEnabled());
    // The 1.9 seconds before and the 0.2 here lie on either side of the 2 given to ActivateCamera,
    // so the handover falls between the two groups of checks.
    RunSeconds(0.2f);
    EXPECT_FALSE(orbit.isEnabled);
    EXPECT_TRUE(On<Camera>("Centre").IsEnabled());
}

TEST_F(CameraBehaviours, ATimedHaltEasesThenCreepsUntilReset) {
    Load(kOrbit);
    const auto heading = [] { return Angle(Named("Eye").Position(), kForward); };
    Named("Eye").SetEuler({0, 181, 0});
    On<OrbitTarget>("Eye").HaltOnEndPosition(390, true, 1.5f);
    RunSeconds(4);
    // 20 degrees plus 3 for each of the 4 seconds run makes 32, give or take 1.5.
    EXPECT_NEAR(heading(), 20 + 3 * 4, 1.5f);
    On<OrbitTarget>("Eye").Reset();
    const float halted = heading();
    RunSeconds(1);
    EXPECT_EQ(heading(), halted);
}

TEST_F(CameraBehaviours, HaltingWhereItStandsEndsTheOrbit) {
    Load(kOrbit);
    auto& orbit = On<OrbitTarget>("Eye");
    Named("Eye").SetRotation(kNoRotation);
    orbit.ActivateCamera(-1);
    orbit.HaltOnEndPosition(180, false, 0);
    RunFrames(3);
    EXPECT_FALSE(orbit.isEnabled);
    // Fails on a NaN as well as on a far-off position.
    EXPECT_LT(Length(Named("Eye").Position()), 6);
}

TEST_F(CameraBehaviours, DraggingTurnsTheShortWayAndWithinLimits) {
    Load("- {name: Eye, FPSCamera: {currentCameraTranform: ., smoothMovement: true}}");
    const auto touch = [&](InputEvent::Kind kind, float x) {
        world.Service<InputSystem>().Post({.kind = kind, .position = {x, 300}});
        RunFrames();
    };
    touch(InputEvent::Kind::FingerDown, 1200);
    EXPECT_EQ(Named("Eye").Rotation(), kNoRotation);
    touch(InputEvent::Kind::FingerMove, 100);
    // The final 315 is 45 degrees the short way; a turn the long way would pass through 180 and
    // break this limit.
    for (int frame = 0; frame < 300; ++frame, RunFrames()) ASSERT_LT(Angle(Named("Eye").Forward(), kForward), 45.1f);
    EXPECT_NEAR(Named("Eye").Euler().y, 315, 0.1f);
}

TEST_F(CameraBehaviours, SignsFaceTheCameraOrItsStandInAndNarrowScreensSeeAsWide) {
    Screen::Resize(800, 600);
    Load(R"(
- {name: Sign, CameraFacingTransform: {amActive: true}}
- {name: Eye, at: [-4, 9, 0], tag: MainCamera, Camera: {}, InvertAspectRatio: {}}
- {name: Wide, Camera: {}, InvertAspectRatio: {normalAspect: 1.2, widenOnly: true}}
- {name: Rig, at: [0, 0, 4], tag: RootCam})");
    RunFrames();
    // 60 * (16/9) / (4/3) gives 80 on this 800 by 600 screen.
    EXPECT_NEAR(On<Camera>("Eye").FieldOfView, 80, 1e-3);
    EXPECT_NEAR(On<Camera>("Wide").FieldOfView, 60, 1e-3) << "a screen wider than framed keeps its width";
    // The sign looks away from the camera, which is at x = -4, and the camera's height of 9 does
    // not tilt it.
    EXPECT_THAT(Named("Sign").Forward(), IsNear(kRight));
    // With this camera off, the node tagged RootCam at z = 4 stands in.
    On<Camera>("Eye").SetEnabled(false);
    RunFrames(2);
    EXPECT_THAT(Named("Sign").Forward(), IsNear(-kForward));
}

}  // namespace
}  // namespace hoplark
