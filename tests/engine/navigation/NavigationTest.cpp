/*
 * Tests path finding and the agent that follows paths, in one small hall that the fixture loads
 * for each test. The floor reaches 30 each way, and the solid booth fills x from -4 to 4 and z
 * from -2 to 2. Tests either ask Navigation for paths directly or give the agent a goal and
 * measure where it is after some frames.
 */
#include "engine/navigation/NavigationAgent.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

class NavigationTest : public WorldTest {
protected:
    NavigationTest() {
        Load(R"(
- name: Hall
  NavigationSurface: {}
  children:
    - {name: Floor, at: [0, -0.5, 0], BoxCollider: {Size: [60, 1, 60]}}
    - {name: Booth, at: [0, 3, 0], BoxCollider: {Size: [8, 6, 4]}}
    - {name: Zone, at: [15, 0, 0], BoxCollider: {Size: 6, IsTrigger: true}}
    - {name: Kid, at: [0.5, 0.2, -6], NavigationAgent: {}, CapsuleCollider: {}}
- {name: Player, at: [15, 0, 0], NavigationObstacle: {}})");
    }

    static NavigationAgent& Agent() { return On<NavigationAgent>("Kid"); }
    static Vec3 Place() { return Named("Kid").Position(); }
};

TEST_F(NavigationTest, PathsGoRoundSolidSceneryOnly) {
    const NavigationPath round = Navigation::FindPath({1, 0, -6}, {1, 0, 6}).value();
    EXPECT_TRUE(round.IsComplete);
    // From x = 1 the right side of the booth is nearer. The path turns about 0.4 clear of its
    // corner at (4, -2).
    EXPECT_THAT(round.Corners.at(1), IsNear(Vec3(4.4f, 0, -2.4f), 0.7f));
    EXPECT_THAT(round.Corners.back(), IsNear(Vec3(1, 0, 6), 0.02f));
    // Two corners mean a straight line: neither the trigger zone nor the player's obstacle bends a
    // path.
    EXPECT_EQ(Navigation::FindPath({15, 0, -6}, {15, 0, 6}).value().Corners.size(), 2u);
    // The top of the booth cannot be reached, which still gives a path, but an incomplete one. A
    // goal far off the floor gives none.
    EXPECT_FALSE(Navigation::FindPath({0, 0, -6}, {0, 6, 0}).value().IsComplete);
    EXPECT_FALSE(Navigation::FindPath({0, 0, -6}, {90, 0, 0}));
    EXPECT_GT(Navigation::NearestPoint({0, 0, 0.5f}).value().z, 2) << "there is no floor inside the booth";
}

TEST_F(NavigationTest, AnAgentArrivesWithinItsSpeedAndStoppingDistance) {
    ASSERT_TRUE(Agent().SetDestination({0, 0, 6}));
    // The straight line is about 12 long, so more than 14 shows that the way round is measured.
    EXPECT_GT(Agent().RemainingDistance(), 14);
    for (int frame = 0; frame < 400; ++frame) {
        const Vec3 before = Place();
        RunFrames();
        // The first frame is not held to the limit, as the node is loaded 0.2 above the floor.
        if (frame > 0) {
            ASSERT_LE(Distance(before, Place()) * 60, Agent().Speed + 0.1f);
        }
    }
    EXPECT_LT(Distance(Place(), {0, 0, 6}), Agent().StoppingDistance);
    EXPECT_EQ(Agent().Velocity(), Vec3(0));
    EXPECT_LT(Angle(Named("Kid").Forward(), Vec3(0, 0, 6) - Place()), 5);
}

TEST_F(NavigationTest, ASteeredAgentSlidesAlongWallsAndADisabledOneLetsGo) {
    Agent().Steer({0.2f, 0, 1});
    RunSeconds(2.5f);
    // The booth's wall is at z = -2, and the agent is held half a metre before it while x keeps
    // growing.
    EXPECT_NEAR(Place().z, -2.5f, 0.2f);
    EXPECT_GT(Place().x, 1.4f);
    EXPECT_LT(Length(Agent().Velocity()), 1);
    Agent().SetEnabled(false);
    Named("Kid").SetPosition({9, 1, 9});
    RunFrames();
    EXPECT_EQ(Place(), Vec3(9, 1, 9));
}

TEST_F(NavigationTest, AnAgentWalksRoundAnObstacleUnlessItStandsOnTheGoal) {
    ASSERT_TRUE(Agent().Warp({15, 0, -5}));
    Agent().SetDestination({15, 0, 5});
    // The straight way leads through the obstacle, so the agent must step aside as it walks.
    for (int frame = 0; frame < 300; ++frame, RunFrames()) ASSERT_GT(Distance(Place(), {15, 0, 0}), 0.85f);
    EXPECT_THAT(Place(), IsNear(Vec3(15, 0, 5), 0.2f));
    Agent().SetDestination({15, 0, 0});
    RunSeconds(4);
    EXPECT_LT(Agent().RemainingDistance(), Agent().StoppingDistance);
}

}  // namespace
}  // namespace hoplark
