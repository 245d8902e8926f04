/*
 * Checks the camera that follows the player at a distance, gives way to walls, and takes fixed
 * poses from zones and conversations. One scene holds a wall, two trigger zones and a place to
 * talk, spaced along z so that each test moves the player into just what it needs. Frames have to
 * run after a move or a request before the camera's pose is read.
 */
#include "engine/physics/Collider.h"
#include "lobby/LobbyTest.h"
#include "lobby/camera/SimpleCamera.h"

namespace hoplark {
namespace {

class LobbyCamera : public LobbyTest {
protected:
    LobbyCamera() {
        // The wall's collider starts disabled, so the camera has a free line until a test enables
        // it. Corner blends into its pose, while OneWay also asks which way the avatar faces.
        Load(R"(
- {name: Camera, tag: MainCamera, at: [0, 4, -8], Camera: {}, SimpleCamera: {Target: Player, MinDistance: 2, MaxDistance: 8}}
- {name: Player, tag: Player, SphereCollider: {Radius: 0.4}}
- {name: Wall, at: [0, 0, -5], layer: Walls, BoxCollider: {Size: [10, 10, 0.2], Enabled: false}}
- name: Corner
  at: [0, 0, 20]
  BoxCollider: {Size: [4, 4, 4], IsTrigger: true}
  SimpleCameraZone: {SnapPos: ./Pose, Follow: false, LookAt: false, Instant: false}
  children: [{name: Pose, at: [6, 8, -2], turn: [30, -40, 0]}]
- name: OneWay
  at: [0, 0, 40]
  BoxCollider: {Size: [4, 4, 4], IsTrigger: true}
  SimpleCameraZone: {SnapPos: ./Pose, Follow: false, DirectionSensitive: true}
  children: [{name: Pose, at: [0, 6, 0]}]
- {name: Talk, at: [3, 2, 3], turn: [10, 200, 0]}
)");
        RunFrames();
    }
    static SimpleCamera& Rig() { return On<SimpleCamera>("Camera"); }
    static Node& Lens() { return Named("Camera"); }
    static Node& Player() { return Named("Player"); }
};

TEST_F(LobbyCamera, AWallPullsItInAtOnceAndItBacksOutSlowly) {
    RunFrames(5);
    // With nothing in the way the camera stands at its MaxDistance.
    EXPECT_FLOAT_EQ(Rig().Offset(), 8);
    On<Collider>("Wall").SetEnabled(true);
    RunFrames();
    // The ray starts 2 behind the player, so the wall's face 4.9 behind it is 2.9 along: 2 + 2.9 - 0.1.
    EXPECT_NEAR(Rig().Offset(), 4.8f, 1e-3f);
    On<Collider>("Wall").SetEnabled(false);
    RunFrames();
    // One frame may win back less than 0.2 of the 3.2 that the wall took, which is what tells
    // easing out from snapping.
    EXPECT_LT(Rig().Offset(), 5);
    RunSeconds(5);
    EXPECT_GT(Rig().Offset(), 7.9f);
}

TEST_F(LobbyCamera, AZoneBlendsToItsPoseOverASecondAndOnlyOnce) {
    Player().SetPosition({0, 0, 20});
    RunFrames(2);
    EXPECT_TRUE(Rig().InTransition());
    RunSeconds(0.5f);
    EXPECT_GT(Distance(Lens().Position(), Named("Corner").At("Pose")->Position()), 0.5f);
    // Together with the time above this makes 1.1 s, just past the one-second blend.
    RunSeconds(0.6f);
    EXPECT_FALSE(Rig().InTransition());
    // The pose is a child of the zone: (6, 8, -2) plus the zone's (0, 0, 20).
    EXPECT_THAT(Lens().Position(), IsNear(Vec3(6, 8, 18)));
    EXPECT_NEAR(Angle(Lens().Rotation(), Named("Corner").At("Pose")->Rotation()), 0, 0.1f);

    Rig().StartTransition(Named("Corner").At("Pose"), false, false, false);
    EXPECT_FALSE(Rig().InTransition()) << "the pose it already has";

    // Asks for the zone anew while the player has not moved. The blend must not start a second
    // time for the zone already in force.
    Rig().LookForZone();
    RunFrames();
    EXPECT_FALSE(Rig().InTransition()) << "still in the same zone";
    Player().SetPosition({0, 0, 0});
    Rig().LookForZone();
    RunFrames();
    EXPECT_FALSE(Rig().InTransition()) << "outside every zone it follows again at once";
    EXPECT_TRUE(Rig().Follow);
}

TEST_F(LobbyCamera, ADirectionSensitiveZoneIgnoresAnAvatarFacingAgainstIt) {
    // The zone is unturned and faces +z, so 180 is squarely against it. The avatar is turned
    // before it is moved, so it already faces that way on entering.
    Player().SetEuler({0, 180, 0});
    Player().SetPosition({0, 0, 40});
    RunFrames(2);
    EXPECT_TRUE(Rig().Follow);
    // The box spans z = 38 to 42. Standing well outside for a few frames makes the return a new
    // entry, now with the avatar turned.
    Player().SetPosition({0, 0, 30});
    RunFrames(3);
    Player().SetEuler({0, 90, 0});
    Player().SetPosition({0, 0, 40});
    RunFrames(2);
    EXPECT_FALSE(Rig().Follow) << "side on counts as facing; the zone's cut is instant";
    EXPECT_THAT(Lens().Position(), IsNear(Vec3(0, 6, 40)));
}

TEST_F(LobbyCamera, AConversationCutStaysUntilStoppedAndThenEasesBackOverASecond) {
    Rig().StartConversation(&Named("Talk"), true);
    RunFrames();
    EXPECT_THAT(Lens().Position(), IsNear(Named("Talk").Position(), 1e-3f));
    // Outlasts the one second that easing back takes, so the cut is shown to hold until it is
    // stopped.
    RunSeconds(2);
    EXPECT_THAT(Lens().Position(), IsNear(Named("Talk").Position(), 1e-3f));
    Rig().StopConversation();
    RunSeconds(0.5f);
    const float halfway = Distance(Lens().Position(), Named("Talk").Position());
    EXPECT_GT(halfway, 1);
    RunSeconds(0.6f);
    EXPECT_GT(Distance(Lens().Position(), Named("Talk").Position()), halfway);
    // Behind the player by the MaxDistance of 8 and at the player's own height, not at the height
    // of 4 where the scene first put the camera.
    EXPECT_THAT(Lens().Position(), IsNear(Vec3(0, 0, -8), 0.05f)) << "back behind the player";
}

}  // namespace
}  // namespace hoplark
