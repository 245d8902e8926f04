/*
 * Runs the movement components in small scenes and compares where things end up after a given
 * time. FakeGame plays the running game: its node is the player, and its Paused flag must freeze
 * what depends on the game. Most cases let a frame pass before moving things, so that the
 * components can note their starting places. BouncePoint is plain arithmetic and is tested without
 * a scene.
 */
#include "../CoreTest.h"
#include "core/animation/AnimatorSetup.h"
#include "core/motion/BouncePoint.h"
#include "core/motion/FollowClosedSpline.h"
#include "core/motion/Followers.h"
#include "core/motion/Shakes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

class FakeGame : public Component, public RunningGame {
public:
    bool Paused = false;

    bool IsPaused() const override { return Paused; }
    // The node that carries the component is the avatar, so attaching it to a node makes that node
    // the player.
    Ref<Node> AvatarNode() override { return Owner(); }
    void SceneFadeIsDone() override {}
};

class MotionBehaviours : public CoreTest {
protected:
    MotionBehaviours() { Register<FakeGame>(); }
    static Vec3 At(std::string_view name) { return Named(name).Position(); }
};

TEST_F(MotionBehaviours, TheLoopRunsOnlyWhileAGameDoes) {
    Load(R"(
- {name: Car, FollowClosedSpline: {WayPoints: [A, B, C, D], Angle: 0}}
- {name: A, at: [0, 0, 1]}
- {name: B, at: [1, 0, 0]}
- {name: C, at: [0, 0, -1]}
- {name: D, at: [-1, 0, 0]})");
    RunFrames(5);
    // No game runs yet, so the car has not even been put on the loop.
    EXPECT_EQ(At("Car"), Vec3(0));
    // Position 2.5 is halfway from D to A. A Catmull-Rom curve weighs the four points around it by
    // -1, 9, 9 and -1 sixteenths, so x = (-9 - 1) / 16 = -0.625 and z = (9 + 1) / 16 = 0.625.
    EXPECT_THAT(On<FollowClosedSpline>("Car").EvaluateTransformSplinePosition(2.5f), IsNear(Vec3(-0.625f, 0, 0.625f)));
    const Ref<FakeGame> game = Named("A").Attach<FakeGame>();
    RunSeconds(1.25f);
    // The car has reached C by now; the paused frames must not carry it on.
    game->Paused = true;
    RunFrames(9);
    EXPECT_THAT(At("Car"), IsNear(At("C")));
    EXPECT_LT(Angle(Named("Car").Forward(), -kRight), 10);
}

TEST_F(MotionBehaviours, FollowersKeepToTheirLimitsAndPace) {
    Load(R"(
- {name: Player, at: [0, 0, 5], FakeGame: {}}
- {name: Head, LookAt: {MakeTargetPlayer: true}}
- {name: Spot, at: [0, 1.2, 0], StickToGround: {}}
- {name: Lamp, at: [9, 9, 9],
   FollowTarget: {Type: FollowConstrain, UseLerp: false, LimitUp: [1, 0, 1], LimitDown: [-1, 0, -1]}})");
    RunFrames();
    // The scale follows the height above the ground: 1.2 up gives 1.2 in size.
    EXPECT_THAT(Named("Spot").LocalScale(), IsNear(Vec3(1.2f)));
    On<FollowTarget>("Lamp").target = Named("Player");
    // This frame lets the lamp take up its new target before the player moves, so the step of 5
    // counts as movement to follow.
    RunFrames();
    Named("Player").Move({5, 0, 0});
    RunSeconds(1);
    On<FakeGame>("Player").Paused = true;
    RunSeconds(1);
    // The limits are counted from the lamp's own start: the player moves 5 along x, but the lamp
    // stops at 9 + 1 = 10.
    EXPECT_THAT(At("Lamp"), IsNear(Vec3(10, 9, 9)));
    // The player stands at 45 degrees, yet the head has turned only about 12, since it turns at a
    // limited pace and the second of the two seconds was paused.
    EXPECT_THAT(Named("Head").Forward(), IsNear(Normalized(Vec3(0.22f, 0, 1)), 0.005f));
}

TEST_F(MotionBehaviours, PatrolsVisitEveryPointOrSayWhatTheyLack) {
    for (const std::string patrol :
         {"WalkAround: {PatrolWayPoints: [P0, P1, P2]}", "WalkAroundRandom: {PatrolWayPointsParent: Points}"}) {
        Load(R"(
- {name: Floor, at: [0, -0.5, 0], BoxCollider: {Size: [12, 1, 12]}, NavigationSurface: {}}
- {name: Points, children: [{repeat: 3, name: P$i, at: [$(4 * sin(i * 120)), 0, $(4 * cos(i * 120))]}]}
- {name: Lost, WalkAroundRandom: {}, NavigationAgent: {Radius: 0}}
- {name: Kid, NavigationAgent: {}, )" +
             patrol + "}");
        std::set<std::string> visited;
        // Two hundred looks, half a second apart, give the walker 100 seconds; the loop's own step
        // lets the time pass. A point counts as visited when Kid is within 0.2 of it at one of the
        // looks.
        for (int look = 0; look < 200; ++look, RunSeconds(0.5f)) {
            for (const char* point : {"P0", "P1", "P2"}) {
                if (Distance(At("Kid"), At(point)) < 0.2f) visited.insert(point);
            }
        }
        EXPECT_EQ(visited.size(), 3u) << patrol;
    }
    EXPECT_THAT(log.Text(), testing::HasSubstr("the WalkAroundRandom script carries a PatrolWayPointsParent"));
}

TEST_F(MotionBehaviours, ARandomWalkerWaitsQuietlyForAMeshBuiltAfterItStarts) {
    Load(R"(
- {name: Floor, active: false, at: [0, -0.5, 0], BoxCollider: {Size: [12, 1, 12]}, NavigationSurface: {}}
- {name: Points, children: [{name: P0, at: [4, 0, 0]}, {name: P1, at: [-4, 0, 0]}]}
- {name: Kid, NavigationAgent: {}, WalkAroundRandom: {WalkSpeed: 2, PatrolWayPointsParent: Points, PatrolWaitTimeRange: [0, 0]}})");
    RunSeconds(3);
    // Switching the floor on builds the mesh, three seconds after the walker started. Until then
    // it must keep trying without complaint, and it must not give up.
    Named("Floor").SetActive(true);
    RunSeconds(10);
    EXPECT_GT(Distance(At("Kid"), Vec3(0)), 1) << "it walks once the mesh is there";
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("navigation mesh")));
}

TEST(BouncePoint, FliesAParabolaAndSurvivesHavingNoLength) {
    // The last argument is a speed: 4 units at 2 per second take 2 seconds. After 1 second the
    // point is halfway along, and the height is 9.8 / 2 * 1 * (2 - 1) = 4.9.
    EXPECT_THAT(BouncePoint(Vec3(0), {4, 0, 0}, 2).GetPosition(1), IsNear(Vec3(2, 4.9f, 0)));
    // The distance is 5, from sides 4 and 3, so at speed 5 the flight ends after 1 second, exactly
    // on its target.
    EXPECT_THAT(BouncePoint(Vec3(0), {4, 3, 0}, 5).GetPosition(1), IsNear(Vec3(4, 3, 0)));
    // Start and end are the same, so the flight takes no time; dividing by its duration would give
    // no valid position.
    EXPECT_THAT(BouncePoint(Vec3(1), Vec3(1), 2).GetPosition(0), IsNear(Vec3(1)));
}

TEST_F(MotionBehaviours, AnInterruptedShakeStillEndsAtRest) {
    Load("- {name: Box, at: [1, 2, 3], ShakeObject: {DEBUGTEST: true}}");
    auto& box = On<ShakeObject>("Box");
    RunFrames(20);
    // The new shake may begin while the box is off its place. If it took that place as its rest,
    // the box would not end exactly at (1, 2, 3).
    box.Shake(0.5f, 2, 0);
    RunSeconds(1.9f);
    EXPECT_THAT(Distance(At("Box"), {1, 2, 3}), testing::AllOf(testing::Gt(0), testing::Le(0.5f)));
    RunSeconds(0.2f);
    EXPECT_EQ(At("Box"), Vec3(1, 2, 3));
    EXPECT_FALSE(box.Shaking);
    // A shake without duration must be over at once and not leave Shaking set.
    box.Shake(1, 0, 0);
    EXPECT_FALSE(box.Shaking);
}

TEST_F(MotionBehaviours, SpringsComeBackAlongAnArc) {
    Load(
        "- {name: Flag, SoftBackToOriginalRotation: {}}\n"
        "- {name: Buoy, at: [0, 0, 4], SoftBackToOriginalTransform: {}}\n"
        "- {name: Middle, SoftBackToOriginalTransform: {}}");
    // The springs note their original pose in this frame; moved any earlier, they would take the
    // new pose for the original.
    RunFrames();
    Named("Flag").SetEuler({0, 90, 0});
    Named("Buoy").SetPosition({4, 0, 0});
    RunSeconds(1);
    EXPECT_NEAR(Named("Flag").Euler().y, 54.5f, 0.2f);
    // Buoy swings about the origin by the same angle as Flag and keeps its distance of 4. On a
    // straight way back it would cut the corner and come closer than that.
    EXPECT_THAT(At("Buoy"), IsNear(Named("Flag").Forward() * 4.f, 0.01f));
    // Middle rests at the origin, where there is no direction to turn; it must stay put and not
    // become NaN.
    EXPECT_EQ(At("Middle"), Vec3(0));
}

TEST_F(MotionBehaviours, TheTestCharacterTurnsByItsButtons) {
    Load(R"(
- {name: Ids, tag: GameController, HashIDs: {}}
- {name: Npc, TestNpc: {AngularSpeedIncrease: 600},
   Animator: {Controller: {floats: [Speed, AngularSpeed], states: {Rest: }}}})");
    RunFrames(3);
    for (const auto kind : {InputEvent::Kind::FingerDown, InputEvent::Kind::FingerUp}) {
        world.Service<InputSystem>().Post({.kind = kind, .position = {225, Screen::Size().y - 125}});
        RunFrames(3);
    }
    // Ten degrees are 600 times a sixtieth of a second, so the tap counts for one frame although
    // the finger stays down for three.
    EXPECT_NEAR(Named("Npc").Euler().y, 10, 0.01f);
    EXPECT_GT(On<Animator>("Npc").GetFloat("AngularSpeed"), 0);
}

}  // namespace
}  // namespace hoplark
