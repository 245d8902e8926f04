/*
 * Walks an avatar through a small lobby scene by posted keys and by scripted calls, then checks
 * its position, its animator values and the buttons it pressed. The fixture loads the camera,
 * ground, joystick, goal and a ring of buttons, and each button reports its name to Presses. Keys
 * stay down from Hold until Release, so the tests run time in between to let the avatar move.
 * Scripted walks take control away, and RegainControl has to give it back before keys work again.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "lobby/LobbyTest.h"
#include "lobby/world/LobbyCharacterController.h"

namespace hoplark {
namespace {

/// Counts the presses of the talk buttons.
class Presses : public Component {
public:
    // Publishes Count under the name that the scene's OnClick entries call, with the button's name
    // as the argument.
    static void Describe(Schema<Presses>& type) { type.Action("Count", &Presses::Count); }
    void Count(std::string button) { heard.push_back(std::move(button)); }
    // Kept in order of arrival, so a test sees a wrong or repeated press as well as a missing one.
    std::vector<std::string> heard;
};

class LobbyAvatar : public LobbyTest {
protected:
    LobbyAvatar() {
        // Has to come before Load, since the scene text names Presses as a component.
        Register<Presses>();
        // Near at 3.9 and Far at 4 lie on either side of the reach. Hidden, Locked and Away are
        // all closer than Near, yet must never be pressed: one is inactive, one is not
        // interactable and one sits under an inactive parent.
        Load(R"(
- {name: Camera, tag: MainCamera, at: [0, 5, -10], turn: [20, 0, 0], Camera: {}}
- {name: Ground, BoxCollider: {Size: [60, 1, 60], Centre: [0, -0.5, 0]}}
- {name: Screen, Canvas: {}, children: [{name: Stick, template: ui/Joystick}]}
- {name: Goal, at: [0, 0, 4]}
- name: Player
  template: figures/Figure
  at: [0, 0.05, 0]
  CapsuleMover: {Radius: 0.4, Height: 2, Centre: [0, 1, 0]}
  LobbyCharacterController: {InteractableTargets: /Buttons, AvatarAnimation: ./Holder}
- name: Buttons
  Presses: {}
  children:
    - {name: Near, at: [3.9, 0, 0], Button: {OnClick: {on: /Buttons, call: Presses.Count, with: Near}}}
    - {name: Far, at: [0, 0, -4], Button: {OnClick: {on: /Buttons, call: Presses.Count, with: Far}}}
    - {name: Hidden, at: [1, 0, 0], active: false, Button: {OnClick: {on: /Buttons, call: Presses.Count, with: Hidden}}}
    - {name: Locked, at: [0, 0, 1], Button: {Interactable: false, OnClick: {on: /Buttons, call: Presses.Count, with: Locked}}}
    - {name: Gone, active: false, children: [{name: Away, at: [0, 0, 0.5], Button: {OnClick: {on: /Buttons, call: Presses.Count, with: Away}}}]}
)");
        RunFrames();
    }

    static Node& Avatar() { return Named("Player"); }
    static LobbyCharacterController& Controller() { return On<LobbyCharacterController>("Player"); }
    // The animator's Forward value is the walking speed in units a second, not a direction.
    static float Forward() { return On<Animator>("Holder").GetFloat("Forward"); }
    void Hold(Key key) { Post({.kind = Kind::KeyDown, .key = key}); }
    void Release(Key key) { Post({.kind = Kind::KeyUp, .key = key}); }
};

TEST_F(LobbyAvatar, TheStickWalksAlongTheCameraAndALetGoStickCoastsToAStop) {
    Hold(Key::Up);
    RunSeconds(1);
    EXPECT_GT(Avatar().Position().z, 2.5f);
    // The camera is pitched down but not turned sideways, so up on the stick means straight along
    // +z.
    EXPECT_NEAR(Avatar().Position().x, 0, 1e-3f);
    EXPECT_NEAR(Forward(), 4, 0.05f) << "full speed, and the legs go with it";
    Release(Key::Up);
    const float released = Avatar().Position().z;
    RunFrames();
    EXPECT_GT(Avatar().Position().z, released) << "it coasts on";
    RunSeconds(1);
    const float stopped = Avatar().Position().z;
    RunFrames(10);
    // Compared exactly, because the avatar has to come to a real stop and not creep on ever more
    // slowly.
    EXPECT_EQ(Avatar().Position().z, stopped);
    EXPECT_EQ(Forward(), 0);
    // One second at a full speed of 4 covers about 4 units at the very most, so the total passes 4
    // only if the coasting counts too.
    EXPECT_GT(Controller().DistanceTravelled(), 4);

    Hold(Key::Right);
    RunSeconds(0.5f);
    EXPECT_GT(Avatar().Position().x, 0.5f);
    EXPECT_GT(Avatar().Forward().x, 0.9f) << "it has turned to face its way";
}

TEST_F(LobbyAvatar, ItPushesALooseBallOutOfItsWay) {
    // Replaces the fixture's scene. The controller has no button targets or animation set here and
    // must still walk. With radii of 0.4 each, avatar and ball touch when the avatar reaches about
    // z = 0.7.
    Load(R"(
- {name: Camera, tag: MainCamera, at: [0, 5, -10], turn: [20, 0, 0], Camera: {}}
- {name: Ground, BoxCollider: {Size: [60, 1, 60], Centre: [0, -0.5, 0]}}
- {name: Screen, Canvas: {}, children: [{name: Stick, template: ui/Joystick}]}
- {name: Player, template: figures/Figure, at: [0, 0.05, 0], CapsuleMover: {Radius: 0.4, Height: 2, Centre: [0, 1, 0]}, LobbyCharacterController: {}}
- {name: Ball, at: [0, 0.4, 1.5], SphereCollider: {Radius: 0.4}, RigidBody: {Mass: 0.5}}
)");
    RunFrames();
    Hold(Key::Up);
    RunSeconds(1.5f);
    EXPECT_GT(Named("Ball").Position().z, 3);
}

TEST_F(LobbyAvatar, AScriptedWalkIsSlowOnTheFirstVisitAndArrivesHalfAUnitShort) {
    const struct {
        bool first;
        float seconds;
        bool arrived;
    } cases[] = {{true, 2.4f, false}, {true, 2.9f, true}, {false, 0.8f, false}, {false, 1, true}};
    for (const auto& [first, seconds, arrived] : cases) {
        SCOPED_TRACE(fmt::format("first {} after {} s", first, seconds));
        Avatar().SetPosition({0, 0.05f, 0});
        Controller().SetHackTarget(&Named("Goal"), first);
        EXPECT_FALSE(Controller().IsControllable());
        RunSeconds(seconds);
        EXPECT_EQ(Controller().HasArrived(), arrived);
        EXPECT_EQ(On<Animator>("Holder").GetBool("Intro"), first && !arrived);
        // Ends the scripted walk and leaves a second for any remaining motion to die down, so that
        // the next case is timed from rest.
        Controller().RegainControl();
        RunSeconds(1);
    }
}

TEST_F(LobbyAvatar, AnInstantWalkArrivesAtOnceWithoutCountingAndNoSpotTakesNoControl) {
    Controller().WalkTo({}, true);
    EXPECT_TRUE(Controller().IsControllable());
    Named("Goal").SetEuler({0, 90, 0});
    Controller().WalkTo(&Named("Goal"), true);
    EXPECT_TRUE(Controller().HasArrived());
    EXPECT_FALSE(Controller().IsControllable());
    // The avatar is set 0.1 above the spot and takes over its turn: 90 degrees about y faces +x.
    EXPECT_THAT(Avatar().Position(), IsNear(Vec3(0, 0.1f, 4)));
    EXPECT_THAT(Avatar().Forward(), IsNear(Vec3(1, 0, 0)));
    Controller().RegainControl();
    RunSeconds(0.5f);
    // The jump of 4 units must not show up as distance walked, even after more frames have run.
    EXPECT_LT(Controller().DistanceTravelled(), 0.01f);
}

TEST_F(LobbyAvatar, SubmitPressesTheNearestLiveButtonWithinReachOnceControlHasSettled) {
    auto& presses = On<Presses>("Buttons");
    Controller().RegainControl();
    Hit(Key::Return);
    EXPECT_THAT(presses.heard, testing::IsEmpty()) << "too soon after control came back";
    RunSeconds(0.3f);
    Hit(Key::Return);
    EXPECT_THAT(presses.heard, testing::ElementsAre("Near"));
    Named("Near").SetActive(false);
    // Waits as long as before the successful press, so that only the reach can explain why nothing
    // new is heard.
    RunSeconds(0.3f);
    Hit(Key::Return);
    EXPECT_THAT(presses.heard, testing::ElementsAre("Near")) << "the one 4 away is out of reach";
}

}  // namespace
}  // namespace hoplark
