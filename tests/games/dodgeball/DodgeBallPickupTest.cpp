/*
 * Checks the path that a loose ball takes off walls and onto beds, and how the avatar catches it.
 * Rebound lays the whole path out at once as a list of hops in bouncePoints, and the ball then
 * follows it over the frames until Rolling turns false. So the tests read the list first, for its
 * end points and speeds, and some then run the world to see the ball come to rest where the list
 * says. Walls, beds and the ball are pieces of scene text joined before a single Load.
 */
#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "games/dodgeball/DodgeBallPickup.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/throwing/PlayerThrowController.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// Balls left to roll along a level line at 1.7, the height that thrown balls fly at, among the walls and beds that a
/// test lays out.
struct ReboundPath : WorldTest {
    ReboundPath() { Register<DodgeBallPickup, PlayerThrowController, CourtPlacer, ReactionTrampoline>(); }

    static std::string Wall(std::string_view name, Vec3 at, Vec3 size) {
        return fmt::format("- {{name: {}, layer: Walls, at: [{}, {}, {}], BoxCollider: {{Size: [{}, {}, {}]}}}}\n",
                           name, at.x, at.y, at.z, size.x, size.y, size.z);
    }
    // The x both names the bed and places it: Bed(3) makes Bed3 at x 3.
    static std::string Bed(float x) {
        return fmt::format("- {{name: Bed{0}, template: minigame/court/TrampolineCell, at: [{0}, 0.6, 0]}}\n", x);
    }
    static std::string Ball(Vec3 at) {
        return fmt::format("- {{name: Ball, template: dodgeball/Pickup, at: [{}, {}, {}]}}\n", at.x, at.y, at.z);
    }

    static DodgeBallPickup& Pickup() { return On<DodgeBallPickup>("Ball"); }
    /// The speed of a hop: its level distance over its time.
    static float SpeedOf(const BouncePoint& hop) { return Distance(hop.startPoint, hop.endPoint) / hop.time; }
};

TEST_F(ReboundPath, SnapsTheWayOffAWallToThirtyOrSixtyDegreesFromItsNormalOrStraightUpOrDown) {
    // SnapTo is given its velocity and normal, so this scene needs neither walls nor a frame run.
    Load(Ball({0, 1.7f, 0}));
    const Vec3 normal{-1, 0, 0};
    // The angle from the wall's normal coming in, and going out.
    const std::pair<float, float> kCases[] = {{45, 60}, {75, 60}, {80, 60}, {20, 30}, {60, 60}, {90, 60}, {30, 30}};
    // The angle goes to the nearer multiple of 30, with 45 going up to 60, and is held at 60: 20
    // gives 30, while 80 and 90, which would round to 90, give 60.
    for (const auto& [in, out] : kCases) {
        SCOPED_TRACE(in);
        const Vec3 v = 2.f * Vec3(-std::cos(Radians(in)), 0, std::sin(Radians(in)));
        const Vec3 snapped = Pickup().SnapTo(v, normal, DodgeBallPickup::kSnapAngle);
        EXPECT_NEAR(Angle(snapped, normal), out, 0.01f);
        EXPECT_NEAR(snapped.y, 0, 1e-4f) << "it stays level";
        EXPECT_NEAR(Length(snapped), 2, 1e-4f);
    }
    // The angle here is atan(0.3 / 2) = 8.5 degrees. The speed is kept and turned upwards as a
    // whole.
    EXPECT_THAT(Pickup().SnapTo({-2, 0, 0.3f}, normal, 30), IsNear(Vec3(0, Length(Vec3(-2, 0, 0.3f)), 0)))
        << "within 15 degrees of the normal: straight up";
    // atan(0.1 / 1) = 5.7 degrees off the opposite of the normal.
    EXPECT_THAT(Pickup().SnapTo({1, 0, 0.1f}, normal, 30), IsNear(Vec3(0, -Length(Vec3(1, 0, 0.1f)), 0)))
        << "within 15 degrees of its opposite: straight down";
}

TEST_F(ReboundPath, ComesDownOnTheBedUnderItsSpeedAheadWithinHalfAUnitOfItsCentreAndRestsThere) {
    // The wall is centred on x 9.25 and 0.5 thick, so its face is at 9, ten from the ball.
    Load(Wall("Far", {9.25f, 1.5f, 0}, {0.5f, 3, 20}) + Bed(0) + Bed(3) + Bed(6) + Ball({-1, 1.7f, 0.8f}));
    RunFrames(1);
    Pickup().Rebound({1, 0, 0}, 3);
    const std::vector<BouncePoint>& path = Pickup().bouncePoints;
    ASSERT_EQ(path.size(), 1u) << "the wall is ten away: no bounce";
    const Vec3 centre = Named("Bed3").Position();
    EXPECT_NEAR(path[0].endPoint.x, 2.64f, 0.01f) << "3 ahead, at x 2, is on the bed at 3; drawn in towards its centre";
    // The point at x 2, z 0.8 lies 1 and 0.8 off the centre, more than the half unit allowed, so
    // it is moved in until 0.5 away.
    EXPECT_NEAR(Distance(path[0].endPoint, centre), 0.5f, 1e-3f);
    EXPECT_NEAR(SpeedOf(path[0]), 3, 1e-3f);

    ASSERT_TRUE(RunUntil([] { return !Pickup().Rolling(); }, 5));
    // The path is a reference into the pickup, so its hops must still be listed after the roll has
    // ended.
    EXPECT_THAT(Named("Ball").Position(), IsNear(path[0].endPoint, 1e-3f));
    RunSeconds(1);
    EXPECT_THAT(Named("Ball").Position(), IsNear(path[0].endPoint, 1e-3f)) << "and stays";
}

// Two long walls and no bed between them would keep a ball bouncing for ever.
TEST_F(ReboundPath, EachBounceHalvesTheSpeedDownToOneAndACorridorWithoutBedsEndsThePathAfterItsMostHops) {
    // The faces are at x 2 and -1.5. The walls run 200 either way along z, so that the ball cannot
    // leave by an end.
    Load(Wall("Near", {2.25f, 1.5f, 0}, {0.5f, 3, 400}) + Wall("Back", {-1.75f, 1.5f, 0}, {0.5f, 3, 400}) +
         Ball({0, 1.7f, 0}));
    RunFrames(1);
    Pickup().Rebound({1, 0, 1}, 3);
    const std::vector<BouncePoint>& path = Pickup().bouncePoints;
    ASSERT_EQ(static_cast<int>(path.size()), DodgeBallPickup::kMostSegments);
    // From x 0 along the diagonal the face is met at (2, 1.7, 2), a way of 2.83, within the 3 that
    // the speed covers.
    EXPECT_THAT(path[0].endPoint, IsNear(Vec3(2, 1.9f, 2), 1e-3f)) << "the wall 2.8 away is met at once, 0.2 up";
    // Half as fast each hop, never below 1; a path that long is sped up as a whole, to end within 3 s.
    const float speeds[] = {3, 1.5f, 1, 1};
    // The first hop should go at 3, so whatever it exceeds that by is the factor applied to the
    // whole path. The second hop alone, 3.5 / cos 60 = 7 long at 1.5, would take over 4 s.
    const float quicker = SpeedOf(path[0]) / speeds[0];
    EXPECT_GT(quicker, 1);
    for (int hop = 0; hop < 4; ++hop) EXPECT_NEAR(SpeedOf(path[hop]) / quicker, speeds[hop], 1e-3f) << hop;
    float seconds = 0;
    for (const BouncePoint& hop : path) seconds += hop.time;
    EXPECT_NEAR(seconds, 3, 1e-3f);
    // Off the first wall at 60 degrees from its normal, not the 45 it came in at.
    const Vec3 out = Normalized(path[1].endPoint - path[1].startPoint);
    // Height is left out of the angle, as the hop may also rise or fall.
    EXPECT_NEAR(Degrees(std::acos(-out.x / Length(Vec2(out.x, out.z)))), 60, 0.1f);
    EXPECT_TRUE(Pickup().Rolling());
}

TEST_F(ReboundPath, AHeadOnWallEndsThePathOnItAndTheBallHopsBackOntoTheNearestCell) {
    Load(Wall("Far", {3.25f, 1.5f, 0}, {0.5f, 3, 20}) + Ball({0, 1.7f, 0}) +
         "- {name: Court, CourtPlacer: {Dimensions: {Dimensions: [2, 1]}, UsePlaceItemsLogic: false, "
         "CellPositions: [[-3, 0.6, 0], [0, 0.6, 0]]}}\n");
    RunFrames(1);
    Pickup().Rebound({1, 0, 0.1f}, 9);
    const std::vector<BouncePoint>& path = Pickup().bouncePoints;
    ASSERT_EQ(path.size(), 2u);
    // The way in is 5.7 degrees off the normal, which snaps to straight up and leaves no way
    // onward along the floor. Over 3 units of x the ball drifts 0.3 in z.
    EXPECT_THAT(path[0].endPoint, IsNear(Vec3(3, 1.9f, 0.3f), 1e-3f)) << "on the wall, 0.2 above where it met it";
    // The cell at 0 is 3 from the wall's face and the one at -3 is 6. The ball rests 0.45 above
    // the cell's 0.6.
    EXPECT_THAT(path[1].endPoint, IsNear(Vec3(0, 1.05f, 0), 1e-3f)) << "then onto the bed at 0, not left in the air";
    ASSERT_TRUE(RunUntil([] { return !Pickup().Rolling(); }, 5));
    EXPECT_THAT(Named("Ball").Position(), IsNear(Vec3(0, 1.05f, 0), 1e-3f));
}

TEST_F(ReboundPath, WithNoWallAheadTheBallStaysWhereItWasMade) {
    Load(Ball({0, 1.7f, 0}));
    RunFrames(1);
    Pickup().Rebound({1, 0, 0}, 6);
    // A path starts from a wall that the ray meets, so without one there is no hop, not even a
    // level one.
    EXPECT_TRUE(Pickup().bouncePoints.empty());
    RunFrames(10);
    EXPECT_FALSE(Pickup().Rolling());
    EXPECT_THAT(Named("Ball").Position(), IsNear(Vec3(0, 1.7f, 0)));
}

TEST_F(ReboundPath, TheAvatarCatchesABallItTouchesUnlessItHoldsOneAlready) {
    // Both balls start 6 away along x, clear of the body's sphere of radius 0.5, so that nothing
    // is caught before the test moves them.
    Load(Ball({6, 1, 0}) + "- {name: Second, template: dodgeball/Pickup, at: [6, 1, 4]}\n" + R"(
- name: Jumper
  PlayerThrowController: {handBall: Hand}
  children:
    - {name: Body, layer: Avatar, at: [0, 1, 0], SphereCollider: {Radius: 0.5, IsTrigger: true}, RigidBody: {IsKinematic: true}}
- {name: Hand, active: false}
)");
    RunFrames(2);
    PlayerThrowController& thrower = On<PlayerThrowController>("Jumper");
    Named("Ball").SetPosition({0.3f, 1, 0});
    RunFrames(2);
    EXPECT_FALSE(Named("Ball").IsActiveSelf()) << "caught, and gone from the court";
    EXPECT_TRUE(thrower.holdingBall);
    EXPECT_TRUE(Named("Hand").IsActiveSelf());

    // 0.36 from the centre of the sphere, so it does touch; what keeps it on the court is the ball
    // in hand.
    Named("Second").SetPosition({0, 1.2f, 0.3f});
    RunFrames(2);
    EXPECT_TRUE(Named("Second").IsActiveSelf()) << "one ball at a time";
    EXPECT_FALSE(thrower.PickupBall());
}

}  // namespace
}  // namespace hoplark
