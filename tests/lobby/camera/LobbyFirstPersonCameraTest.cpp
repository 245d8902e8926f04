/*
 * Checks the first-person view: the glide from the lobby's camera into the avatar's eyes and back,
 * turning the head, and collecting letters with a tap. Every test starts from one scene, in which
 * the avatar faces +x and three letters lie ahead at eye height. ToggleFPS starts a blend, and
 * looking and tapping are tested only after IsLooking turns true. Input is posted as mouse and key
 * events, so it takes the route of real input.
 */
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "lobby/LobbyTest.h"
#include "lobby/camera/LobbyFirstPersonCamera.h"

namespace hoplark {
namespace {

constexpr float kLookDegreesPerPixel = 0.2f;  ///< of a right-button drag

/// An avatar facing +x with eyes that can look round, the lobby's camera behind it, and letters about.
class FirstPerson : public LobbyTest {
protected:
    void SetUp() override {
        // Near and Behind lie on one line from the eyes, 5 and 8 ahead. Beyond is off to the side,
        // the root of 11 x 11 + 4 x 4 or about 11.7 away. HeadCam starts inactive, as the lobby's
        // camera has the view at first.
        Load(R"(
- {name: LobbyCam, at: [-6, 4, 0], turn: [20, 90, 0], Camera: {FieldOfView: 50}}
- name: Avatar
  turn: [0, 90, 0]
  children:
    - {name: Body}
    - name: Eyes
      at: [0, 1.6, 0]
      LobbyFirstPersonCamera: {LobbyCamera: /LobbyCam, PlayerBody: /Avatar/Body, Hud: /Hud}
      children: [{name: HeadCam, active: false, Camera: {FieldOfView: 62}}]
- {name: Hud, children: [{name: Look}, {name: AllFound, active: false}, {name: TooFar, active: false}]}
- {name: Near, at: [5, 1.6, 0], layer: FPSCollectible, SphereCollider: {Radius: 0.5, IsTrigger: true}, Collectible: {Type: HoplarkLetter}}
- {name: Behind, at: [8, 1.6, 0], layer: FPSCollectible, SphereCollider: {Radius: 0.5, IsTrigger: true}, Collectible: {Type: HoplarkLetter}}
- {name: Beyond, at: [11, 1.6, 4], layer: FPSCollectible, SphereCollider: {Radius: 0.5, IsTrigger: true}, Collectible: {Type: HoplarkLetter}}
)");
        RunFrames();
    }
    static LobbyFirstPersonCamera& Eyes() { return On<LobbyFirstPersonCamera>("Eyes"); }
    static Node& Head() { return Named("HeadCam"); }
    // This is the yaw in the world, so 90 means the avatar's own heading and not a turn of the
    // head.
    static float HeadYaw() { return ToEuler(Head().Rotation()).y; }
    /// A right-button drag across the screen, as a desktop turns the gyroscope.
    void Look(float degrees) {
        const Vec2 from{1024, 768};
        // The pointer goes to its start before the button is pressed, so only the move after the
        // press is a drag. A turn of 30 degrees is 30 / 0.2 = 150 pixels.
        Post({.kind = Kind::MouseMove, .position = from});
        Post({.kind = Kind::KeyDown, .key = Key::MouseRight});
        Post({.kind = Kind::MouseMove, .position = from + Vec2(degrees / kLookDegreesPerPixel, 0)});
        Post({.kind = Kind::KeyUp, .key = Key::MouseRight});
    }
    // The point is projected through the head camera as it stands at this moment, so call it only
    // while the player is looking through that camera.
    void TapOn(const char* name) { Tap(Vec2(Head().Get<Camera>()->WorldToScreen(Named(name).Position()))); }
};

TEST_F(FirstPerson, GlidesIntoTheEyesFacingTheAvatarsHeadingWhateverTheGyroscopeSaidAndBackAgain) {
    // Gives the gyroscope a heading of its own before entering. Entry has to cancel these 40
    // degrees, or straight ahead would not be +x.
    Look(40);
    Eyes().ToggleFPS();
    RunSeconds(0.5f);
    ASSERT_TRUE(Eyes().IsBlending());
    Eyes().ToggleFPS();
    EXPECT_TRUE(Eyes().IsBlending()) << "a press during the blend does nothing";
    ASSERT_TRUE(RunUntil([] { return Eyes().IsLooking(); }, 2));
    EXPECT_FALSE(Named("Body").IsActive());
    EXPECT_FALSE(Named("LobbyCam").Get<Camera>()->IsEnabled());
    EXPECT_THAT(Head().Position(), IsNear(Vec3(0, 1.6f, 0)));
    EXPECT_THAT(Head().Forward(), IsNear(Vec3(1, 0, 0), 0.02f)) << "straight ahead is the avatar's way";

    // The view follows a turn smoothly, and settles on it.
    Look(30);
    // DeltaAngle measures from the avatar's heading to the head's. Just after the drag, less than
    // 20 of the 30 degrees may have been covered.
    EXPECT_LT(std::abs(DeltaAngle(90, HeadYaw())), 20);
    RunSeconds(1);
    EXPECT_NEAR(DeltaAngle(90, HeadYaw()), 30, 0.5f);

    Eyes().ToggleFPS();
    RunSeconds(0.5f);
    EXPECT_TRUE(Named("Body").IsActive()) << "back after the first tenth of the way out";
    // The body is shown early on the way out, but the view counts as left only when IsActive turns
    // false; the cameras change back by then.
    ASSERT_TRUE(RunUntil([] { return !Eyes().IsActive(); }, 2));
    EXPECT_TRUE(Named("LobbyCam").Get<Camera>()->IsEnabled());
    EXPECT_FALSE(Head().IsActive());
    EXPECT_THAT(Head().Position(), IsNear(Named("Eyes").Position()));
}

TEST_F(FirstPerson, ATapCollectsOnlyTheNearestLetterOnItsRayAndOnlyWithinReach) {
    Eyes().ToggleFPS();
    ASSERT_TRUE(RunUntil([] { return Eyes().IsLooking(); }, 2));

    Tap(Vec2(1024, 1500));  // the ceiling
    TapOn("Beyond");
    EXPECT_TRUE(Named("Near").IsActive() && Named("Behind").IsActive());
    EXPECT_TRUE(Named("Beyond").IsActive()) << "12 away, out of reach";
    EXPECT_TRUE(Named("TooFar").IsActive()) << "and the player is told to come closer";
    RunSeconds(2);
    EXPECT_FALSE(Named("TooFar").IsActive());

    // The ray through Near goes on through Behind. The first tap may take only the nearer one;
    // with Near inactive, the second tap along the same line reaches Behind.
    TapOn("Near");
    EXPECT_FALSE(Named("Near").IsActive());
    EXPECT_TRUE(Named("Behind").IsActive()) << "hidden behind the one in front";
    TapOn("Behind");
    EXPECT_FALSE(Named("Behind").IsActive());
}

TEST_F(FirstPerson, TheSignedAngleTurnsAboutUp) {
    // Angles are positive from +z towards +x, the same sense as yaw, where 90 faces +x. Swapping
    // the two directions flips the sign.
    EXPECT_FLOAT_EQ(LobbyFirstPersonCamera::AngleCalculation({0, 0, 1}, {1, 0, 0}, kUp), 90);
    EXPECT_FLOAT_EQ(LobbyFirstPersonCamera::AngleCalculation({1, 0, 0}, {0, 0, 1}, kUp), -90);
    EXPECT_FLOAT_EQ(LobbyFirstPersonCamera::AngleCalculation({0, 0, 1}, {0, 0, 1}, kUp), 0);
}

}  // namespace
}  // namespace hoplark
