/*
 * Drives the lobby's third-person camera rig frame by frame and checks where the pivot and lens
 * end up. The avatar's movement selects a low or a high set of settings, each with its own delays,
 * and a point of interest within range can take the lens over. Tests place or walk the avatar, run
 * frames and compare poses, so the number of frames run is part of what each one states. The last
 * test uses the loaded lens alone, to check the geometry of the clip plane.
 */
#include <cmath>

#include "core/drawing/Gizmos.h"
#include "engine/render/Camera.h"
#include "lobby/LobbyTest.h"
#include "lobby/camera/CameraExtensions.h"
#include "lobby/camera/LobbyCameraController.h"
#include "lobby/camera/interest/PointOfInterest.h"
#include "lobby/camera/interest/PointOfInterestCollection.h"

namespace hoplark {
namespace {

using SpeedState = LobbyCameraController::SpeedState;

/// A rig behind an avatar at the origin, stepping at 1/60 s, with points of interest far out of reach until a test
/// walks the avatar up to one.
class ThirdPersonCamera : public LobbyTest {
protected:
    // Both arguments are pasted into the scene text. rigFields continues a braced mapping, so it
    // must begin with a comma; points continues the list of children under Points, so its lines
    // need the same four spaces of indentation and a line break at the end.
    void LoadRig(const std::string& rigFields = "", const std::string& points = "") {
        Load(R"(
- {name: Player}
- name: Rig
  LobbyCameraController: {Target: Player, Pivot: ./Pivot, TheCamera: ./Pivot/Lens)" +
             rigFields + R"(}
  children:
    - name: Pivot
      children: [{name: Lens, at: [0, 0, -6], Camera: {}}]
- name: Points
  PointOfInterestCollection: {}
  children:
    - {name: Far, at: [100, 0, 0], PointOfInterest: {}}
)" + points);
    }
    static LobbyCameraController& Rig() { return On<LobbyCameraController>("Rig"); }
    static Node& Player() { return Named("Player"); }
    static Node& Lens() { return Named("Lens"); }
    /// Walks along +x at a steady pace, one step a frame.
    void Walk(float seconds, float metresPerStep = 0.1f) {
        // Rounding keeps the step count whole when a time is written as a fraction: 11.f / 60
        // gives 11 steps even if the product is a hair off. At the default 0.1 m a step, the
        // avatar moves at 6 m/s.
        for (int step = 0; step < RoundToInt(seconds * 60); ++step) {
            Player().Move({metresPerStep, 0, 0});
            RunFrames();
        }
    }
};

// Goes in as rigFields, hence the comma in front. It gives the low settings the collection to
// search for the closest point.
constexpr const char* kWithPoints = ", TheLowSettings: {PointOfInterestCollection: /Points}";

TEST_F(ThirdPersonCamera, AnAvatarStandingStillGoesLowOnTheEleventhStepAndThePivotStaysLow) {
    LoadRig();
    // Ten still steps are one too few to change the state, and the single frame after them tips
    // it.
    RunFrames(10);
    EXPECT_EQ(Rig().TheSpeedState(), SpeedState::Same);
    RunFrames();
    EXPECT_EQ(Rig().TheSpeedState(), SpeedState::GoLow);
    RunSeconds(5);
    EXPECT_FLOAT_EQ(Named("Pivot").LocalPosition().y, 2);
}

TEST_F(ThirdPersonCamera, ThePivotRisesAfterItsDelayAndComesDownAfterTheLongerOne) {
    LoadRig();
    RunFrames();
    // Eleven moving steps are enough to turn the state to GoHigh, just as eleven still ones turn
    // it to GoLow.
    Walk(11.f / 60);
    ASSERT_EQ(Rig().TheSpeedState(), SpeedState::GoHigh);
    Walk(1.4f);
    EXPECT_FLOAT_EQ(Rig().CurrentPivotHeight(), 2) << "the high set waits 1.5 s";
    // This brings the walk to about 1.7 s since the state changed, past the delay of 1.5 s, so the
    // pivot must have begun to rise.
    Walk(0.3f);
    EXPECT_GT(Rig().CurrentPivotHeight(), 2);
    Walk(6);
    EXPECT_NEAR(Rig().CurrentPivotHeight(), 7, 0.05f);
    EXPECT_GT(Named("Lens").Get<Camera>()->FieldOfView, 19) << "high and narrow";

    // With the switch on the eleventh of these frames, nine frames or 0.15 s of the low delay are
    // already used. The 2.8 s below then reach 2.95 s, just short of 3, and the further 0.5 s
    // passes it.
    RunFrames(20);
    ASSERT_EQ(Rig().TheSpeedState(), SpeedState::GoLow);
    RunSeconds(2.8f);
    EXPECT_NEAR(Rig().CurrentPivotHeight(), 7, 0.05f) << "the low set waits 3 s";
    RunSeconds(0.5f);
    EXPECT_LT(Rig().CurrentPivotHeight(), 6.95f);
    RunSeconds(6);
    EXPECT_NEAR(Rig().CurrentPivotHeight(), 2, 0.05f);
    EXPECT_NEAR(Named("Lens").Get<Camera>()->FieldOfView, 45, 0.5f);
}

TEST_F(ThirdPersonCamera, AtRestTheRigTurnsBehindTheAvatarOnlyAfterTheRestDelay) {
    // With no offset the rest orientation is the avatar's own, which puts the camera behind it.
    LoadRig(", TheLowSettings: {RestOrientation: {Delay: 1, FadeInDuration: 2, FollowRate: 0.3, OffsetAngle: 0}}");
    Player().SetEuler({0, 90, 0});
    RunFrames(11);
    ASSERT_EQ(Rig().TheSpeedState(), SpeedState::GoLow);
    const float settled = Named("Rig").Euler().y;  // while the state was still the same, it turned a little
    // Stays inside the delay of 1 s that the scene sets, so the heading has to hold still.
    RunSeconds(0.75f);
    EXPECT_NEAR(Named("Rig").Euler().y, settled, 1e-3f) << "the low rest waits a second";
    // Now about 1.75 s after the state changed, which is 0.75 s into a fade of 2 s: the turn has
    // started but is not yet at full strength.
    RunSeconds(1);
    const float early = Named("Rig").Euler().y;
    EXPECT_GT(early, 1) << "turning towards 90";
    EXPECT_LT(early, 45) << "fading in";
    RunSeconds(20);
    EXPECT_NEAR(Named("Rig").Euler().y, 90, 1);
    // Looking down by 2 degrees over 6 m is a drop of about 0.2 m, so the lens at 2 m aims at a
    // height of roughly 1.8 m.
    EXPECT_NEAR(Angle(Lens().Forward(), Vec3(1, 0, 0)), 2, 0.5f) << "from 2 m up, 6 m behind, at the head";
}

TEST_F(ThirdPersonCamera, APointExactlyAtItsRangeTakesTheCameraButIsNotFlaggedInRange) {
    LoadRig(kWithPoints, "    - {name: Edge, at: [2, 0, 0], PointOfInterest: {DetectionRange: 2}}\n");
    RunFrames();
    PointOfInterest& edge = On<PointOfInterest>("Edge");
    // The distance and the range are both exactly 2. The search accepts equality, while the
    // in-range flag wants the distance to be strictly smaller.
    EXPECT_EQ(Rig().ClosestPointOfInterest().Get(), &edge);
    EXPECT_TRUE(edge.IsClosestToTarget());
    EXPECT_FALSE(edge.IsInDetectionRange());
    EXPECT_FALSE(On<PointOfInterest>("Far").IsClosestToTarget());

    // From x = -0.01 the edge is 2.01 away and the rig lets go of it; from x = 0.5 it is 1.5 away,
    // clearly inside.
    Player().SetPosition({-0.01f, 0, 0});
    RunFrames();
    EXPECT_FALSE(Rig().ClosestPointOfInterest());
    Player().SetPosition({0.5f, 0, 0});
    RunFrames();
    EXPECT_TRUE(edge.IsInDetectionRange());
}

TEST_F(ThirdPersonCamera, SettingsWithoutACollectionHaveNoPoint) {
    // The point stands on the avatar itself with a range of 5, so distance cannot be why it is
    // passed over.
    LoadRig("", "    - {name: Here, PointOfInterest: {DetectionRange: 5}}\n");
    RunSeconds(1);
    EXPECT_FALSE(Rig().ClosestPointOfInterest());
    EXPECT_FALSE(On<PointOfInterest>("Here").IsClosestToTarget()) << "nobody searched";
}

TEST_F(ThirdPersonCamera, APointPullsTheCameraToItsPoseAfterTheSwitchRamp) {
    struct Case {
        const char* duration;
        bool movesAtOnce;
    };
    // With a ramp of 1 s the lens must not have moved after the first frame; with a duration of 0
    // it must have. Both end in the same pose.
    for (const Case& test : {Case{"1", false}, Case{"0", true}}) {
        SCOPED_TRACE(test.duration);
        LoadRig(kWithPoints + std::string(", PointOfInterestSwitchDuration: ") + test.duration,
                "    - {name: Post, at: [0, 2, 8], turn: [0, 180, 0], PointOfInterest: {DetectionRange: 3, "
                "SingleCameraDistance: 4}}\n");
        // Lets the rig settle first, so that movement measured afterwards comes from the point and
        // not from the start.
        RunSeconds(2);
        // From the origin the post is about 8.2 away. From z = 6 it is 2 ahead and 2 up, about
        // 2.83, which is inside its range of 3.
        Player().SetPosition({0, 0, 6});
        const Vec3 before = Lens().Position();
        RunFrames();
        ASSERT_TRUE(Rig().ClosestPointOfInterest());
        EXPECT_EQ(Distance(Lens().Position(), before) > 1e-4f, test.movesAtOnce);
        RunSeconds(15);
        // Four metres along the post's forward axis, which is -z, looking back at it.
        EXPECT_THAT(Lens().Position(), IsNear(Vec3(0, 2, 4), 0.01f));
        EXPECT_THAT(Lens().Forward(), IsNear(Vec3(0, 0, 1), 0.01f));
    }
}

TEST_F(ThirdPersonCamera, AnUncoupledPointUsesItsNearestCameraPose) {
    LoadRig(kWithPoints, R"(    - name: Stage
      at: [0, 0, 5]
      PointOfInterest:
        DetectionRange: 3
        IsCameraUncoupledFromDetection: true
        UnCoupledCameras:
          - {Position: [-3, 3, 0], Rotation: [0, 90, 0]}
          - {Position: [30, 3, 0], Rotation: [0, 0, 0]}
)");
    const PointOfInterest& stage = On<PointOfInterest>("Stage");
    // Seen from x = 20, the second pose is 10 away sideways and the first 23, so the second wins.
    EXPECT_THAT(stage.GetClosestUncoupledCamera({20, 0, 0})->Position, IsNear(Vec3(30, 3, 0)));
    // There are only two poses, so index 5 falls back to the point's own, 2 m along its forward
    // axis: z = 5 + 2.
    EXPECT_THAT(stage.GetCameraHandlePosition(5), IsNear(Vec3(0, 0, 7))) << "an index out of range: its own pose";
    Player().SetPosition({0, 0, 4});
    RunSeconds(15);
    // Pose positions are in world space: the lens ends at z = 0 although the stage stands at z =
    // 5. The avatar at z = 4 is 1 from the stage, well in range.
    EXPECT_THAT(Lens().Position(), IsNear(Vec3(-3, 3, 0), 0.01f));
    // A yaw of 90 faces +x, and the lens looks the opposite way.
    EXPECT_THAT(Lens().Forward(), IsNear(Vec3(-1, 0, 0), 0.01f)) << "the pose turned around";
}

TEST_F(ThirdPersonCamera, ACameraOnItsAimPointKeepsItsRotationAndNeverSinksBelowItsFloor) {
    // With a distance of 0 and the same pivot height in both sets, the lens sits on the very point
    // it aims at. There is then no direction to look along, so the rotation it had must be kept.
    LoadRig(
        ", MinimumCameraHeight: 0.5, TheLowSettings: {PivotHeight: 1.8, CameraDistance: 0}, TheHighSettings: "
        "{PivotHeight: 1.8, CameraDistance: 0}");
    Player().SetEuler({0, 180, 0});  // so that the rig's rest turn is none
    Lens().SetLocalPosition({0, 0, 0});
    Lens().SetEuler({10, 20, 0});
    const Quat rotation = Lens().Rotation();
    RunSeconds(2);
    EXPECT_LT(Angle(Lens().Rotation(), rotation), 1e-3f);
    EXPECT_FALSE(std::isnan(Lens().Rotation().w));

    // The rig goes down along with the avatar, so there is no gap to catch up. The pivot would be
    // at 1.8 - 5 = -3.2; the floor of 0.5 is a height in the world, not above the avatar, and
    // holds the lens there.
    Player().SetPosition({0, -5, 0});
    Named("Rig").SetPosition({0, -5, 0});
    RunFrames();
    EXPECT_NEAR(Lens().Position().y, 0.5f, 1e-4f);
}

TEST_F(ThirdPersonCamera, ClipPlaneCornersSpanTheFieldOfViewAndAspect) {
    LoadRig();
    Camera& camera = *Lens().Get<Camera>();
    camera.FieldOfView = 90;
    // No frame is run from here on, so the rig cannot move the lens out of the pose given to it.
    Lens().SetPosition({1, 2, 3});
    Lens().SetEuler({0, 0, 0});
    const ClipPlanePoints corners = CameraExtensions::GetClipPlanePoints(camera, 1);
    // Half of 90 degrees has a tangent of 1, so at distance 1 the corners lie 1 above and below y
    // = 2, the aspect ratio to either side of x = 1, and at z = 3 + 1.
    const float w = camera.Aspect();
    EXPECT_THAT(corners.LU, IsNear(Vec3(1 - w, 3, 4)));
    EXPECT_THAT(corners.RU, IsNear(Vec3(1 + w, 3, 4)));
    EXPECT_THAT(corners.RD, IsNear(Vec3(1 + w, 1, 4)));
    EXPECT_THAT(corners.LD, IsNear(Vec3(1 - w, 1, 4)));

    const ClipPlane plane = corners.Plane();
    EXPECT_THAT(plane.normal, IsNear(Vec3(0, 0, 1))) << "it faces the way the camera looks";
    // The plane is written as dot(normal, point) + distance = 0. Facing +z through z = 4, its
    // distance is -4.
    EXPECT_NEAR(Dot(plane.normal, corners.RU) + plane.distance, 0, 1e-4f) << "the fourth corner lies on it too";

    std::vector<std::pair<Vec3, Vec3>> edges;
    Gizmos::Current().LineDrawn.Connect(Lens(), [&](Vec3 from, Vec3 to, Color) { edges.emplace_back(from, to); });
    corners.DrawGizmos(Color::White());
    ASSERT_EQ(edges.size(), 4u);
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_THAT(edges[i].second, IsNear(edges[(i + 1) % edges.size()].first)) << "a closed loop of edges";
}

}  // namespace
}  // namespace hoplark
