/*
 * Plays the Showroom scene to check how two views follow what they watch: the third-person rig
 * behind the player, and the Lab's Eye behind its walker. Each test launches the scene afresh,
 * acts through taps, stick or touches, and lets game time pass before it reads the nodes, since
 * both views need time to come round.
 */
#include "engine/render/Camera.h"
#include "lobby/camera/LobbyCameraController.h"
#include "lobby/camera/interest/PointOfInterest.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// The showroom's third-person rig, switched on by its button and taken over by the points of interest on the way.
struct ShowroomRig : PlayTest {
    static LobbyCameraController& Rig() { return *Named("CameraRig").Get<LobbyCameraController>(); }
    // Gives the empty string while no point of interest has the rig, so that a test can compare
    // names without looking at the reference first.
    static std::string Point() {
        const Ref<PointOfInterest> point = Rig().ClosestPointOfInterest();
        return point ? point->Owner().Name() : "";
    }
};

TEST_F(ShowroomRig, TheRigFollowsThePlayerAndHandsTheViewToTheCourtsAndTheFoamPit) {
    Launch("Showroom").Wait(1);
    driver->Tap("ThirdPerson");
    driver->Wait(4);
    EXPECT_EQ(Camera::Main().Get(), Named("Lens").Get<Camera>().Get());
    EXPECT_GT(Dot(Named("Lens").Forward(), Named("Player").Forward()), 0.9f) << "rested behind the player";
    EXPECT_EQ(Point(), "");

    driver->Stick({1, 0.15f}, 1.5f);
    driver->Wait(0.5f);
    EXPECT_EQ(Point(), "FoamPit");
    driver->Wait(4);
    Picture("showroom-rig-foam-pit.png");
    EXPECT_LT(Distance(Named("Lens").Position(), Vec3(3.5f, 5, -5)), 0.1f) << "its own camera";
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);

    driver->Tap("FixedView");
    driver->Wait(1);
    EXPECT_EQ(Camera::Main()->Owner().Name(), "Camera");
    EXPECT_FALSE(Named("CameraRig").IsActive());
}

TEST_F(ShowroomRig, TheLabsEyeSwingsRoundBehindTheWalkerOnceItStopsTurning) {
    Launch("Showroom").Wait(1);
    driver->Tap("OpenControls");
    driver->Tap("More");
    driver->Tap("LabTab");
    driver->WaitForText("FPS");
    driver->Tap("WalkerSwitch");
    const Node& eye = Named("Eye");
    const Node& walker = Named("Walker");
    EXPECT_GT(Dot(eye.Forward(), walker.Forward()), 0.95f) << "at the start it looks the way the walker faces";
    // A copy, while `walker` is a live reference: the turn below is measured against the way it
    // faced before the presses.
    const Vec3 ahead = walker.Forward();
    for (int press = 0; press < 2; ++press) {
        driver->Touch({125, 720 - 25});  // the walker's Up, from the top left: it turns only as it walks
        driver->Wait(0.1f);
    }
    driver->Wait(1);
    for (int press = 0; press < 3; ++press) {
        driver->Touch({225, 720 - 125});  // its Right, a turn of 45 degrees a press
        driver->Wait(0.05f);
    }
    // Three presses make 135 degrees, whose cosine is about -0.71. With one press lost the turn
    // would be 90 degrees, cosine 0, and the test would stop here.
    ASSERT_LT(Dot(walker.Forward(), ahead), -0.5f) << "the walker has turned most of the way round";
    EXPECT_LT(Dot(eye.Forward(), walker.Forward()), 0.5f) << "a fast spin leaves the eye behind";
    driver->Wait(4);
    EXPECT_GT(Dot(eye.Forward(), walker.Forward()), 0.95f) << "and then it comes round after the walker";
    EXPECT_LT(Distance(eye.Position(), walker.Position()), 5.5f);
}

}  // namespace
}  // namespace hoplark
