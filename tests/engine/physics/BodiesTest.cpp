/*
 * Tests rigid bodies by comparing simulated motion with results worked out on paper. Each test
 * loads a few nodes, sets bodies moving by gravity, forces or plain node moves, runs the world for
 * a time and then looks at positions, velocities and the contacts written in a ContactDiary.
 */
#include "PhysicsTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using Bodies = PhysicsTest;

TEST_F(Bodies, ABallBouncesComesToRestAndFallsWhenTheFloorGoes) {
    LoadOnFloor("- {name: Ball, at: [0, 5.5, 0], SphereCollider: {Bounciness: 0.7}, RigidBody: {}, ContactDiary: {}}");
    RunSeconds(1.7f);
    // After falling 5 m in about 1 s the ball needs another 0.7 s to rise, so at 1.7 s it is near
    // its peak with one contact begun and ended.
    EXPECT_THAT(Heard("Ball"), ElementsAre("bump Floor", "part Floor"));
    const Collision bump = On<ContactDiary>("Ball").Bumps.at(0);
    // Falling 5 m gives sqrt(2 * 9.81 * 5) = 9.9 m/s. The sign is that of the floor as seen from
    // the ball.
    EXPECT_THAT(bump.RelativeVelocity, IsNear(Vec3(0, 9.9f, 0), 0.3f));
    EXPECT_THAT(bump.Points.at(0).Normal, IsNear(kUp));
    // A bounciness of 0.7 keeps 0.7 of the speed and so 0.49 of the height. The centre lies one
    // radius, 0.5, higher.
    EXPECT_NEAR(Named("Ball").Position().y, 0.5f + 5 * 0.49f, 0.4f);
    RunSeconds(10);
    EXPECT_TRUE(On<RigidBody>("Ball").IsSleeping());
    EXPECT_NEAR(Named("Ball").Position().y, 0.5f, 0.02f);
    // The ball is asleep by now and must be woken when its support goes.
    Named("Floor").DestroyNow();
    RunSeconds(1);
    EXPECT_LT(Named("Ball").Position().y, -4);
}

TEST_F(Bodies, CodeMayHoldThrowPauseAndPlaceABody) {
    Load("- {name: Ball, SphereCollider: {}, RigidBody: {IsKinematic: true, Mass: 2, FreezePosition: [0, 0, 1]}}");
    auto& body = On<RigidBody>("Ball");
    RunFrames(5);
    EXPECT_EQ(Named("Ball").Position(), Vec3(0));
    body.IsKinematic = body.UseGravity = false;
    // The z part of 7 must come to nothing, because FreezePosition holds that axis.
    body.SetVelocity({1, 0, 7});
    // 120 N on 2 kg for a 60th of a second adds 1 m/s, and the impulse of 2 adds another 1. With
    // the 1 set above, that makes 3 m in a second.
    body.AddForce({120, 0, 0});
    body.AddImpulse({2, 0, 0});
    body.AddTorque({0, 1e6f, 0});
    RunSeconds(1);
    EXPECT_THAT(Named("Ball").Position(), IsNear(Vec3(3, 0, 0)));
    EXPECT_NEAR(body.AngularVelocity().y, body.MaxSpin, 100);
    body.UseGravity = true;
    // Gravity is on again, but a sleeping body stays where it is until its node is moved.
    body.Sleep();
    RunSeconds(1);
    EXPECT_THAT(Named("Ball").Position(), IsNear(Vec3(3, 0, 0)));
    Named("Ball").SetPosition({0, 20, 0});
    RunSeconds(1);
    EXPECT_THAT(Named("Ball").Position(), IsNear(Vec3(0, 15.1f, 0), 0.15f));
}

TEST_F(Bodies, OnlyWhatShouldMeetDoes) {
    Load(R"(
- {name: Board, layer: Avatar, BoxCollider: {Size: [50, 0.02, 50]}, ContactDiary: {}}
- {name: Fast, at: [0, 3.3, 0], SphereCollider: {Radius: 0.2}, RigidBody: {}}
- {name: Limb, at: [2, 1, 0], layer: BodyPart, SphereCollider: {}, RigidBody: {}}
- {name: Ignored, at: [4, 1, 0], SphereCollider: {}, RigidBody: {}}
- name: Table
  at: [8, 2, 0]
  RigidBody: {}
  children:
    - {name: Top, BoxCollider: {Size: [2, 0.2, 2]}}
    - {name: Foot, at: [0, -1, 0], BoxCollider: {Size: [2, 0.2, 2]}})");
    // At 60 m/s the ball covers 1 m in a 60th of a second, while the board is 0.02 thick. Checking
    // its end positions alone would let it through.
    On<RigidBody>("Fast").SetVelocity({0, -60, 0});
    Physics::IgnorePair(On<Collider>("Board"), On<Collider>("Ignored"));
    RunSeconds(2);
    // The layers of Limb and Board do not meet, and the ignored pair stays silent. The table is
    // heard under the name of the child shape that touched.
    EXPECT_THAT(Heard("Board"), ElementsAre("bump Fast", "bump Foot"));
    EXPECT_GT(Named("Fast").Position().y, 0);
    EXPECT_LT(Named("Limb").Position().y, -5);
    // The foot hangs 1 below the body and is 0.1 thick from its centre, on a board whose top is at
    // 0.01.
    EXPECT_NEAR(Named("Table").Position().y, 1.11f, 0.03f);
}

TEST_F(Bodies, AShapeMovedByItsNodePushesASleeper) {
    LoadOnFloor(
        "- {name: Cube, at: [2, 0.5, 0], BoxCollider: {}, RigidBody: {}}\n"
        "- {name: Broom, at: [0, 0.5, 0], BoxCollider: {}}");
    RunSeconds(3);
    ASSERT_TRUE(On<RigidBody>("Cube").IsSleeping());
    // The broom has no body and ends at x = 3. Half of each cube lies between the two centres, so
    // the pushed one ends at 4.
    for (int frame = 0; frame < 100; ++frame, RunFrames()) Named("Broom").Move({0.03f, 0, 0});
    EXPECT_NEAR(Named("Cube").Position().x, 4, 0.2f);
}

TEST_F(Bodies, ARagdollKeepsItsLimitsAndHoldsTogetherWhenFlung) {
    LoadOnFloor(R"(
- name: Hip
  at: [0, 3, 0]
  scale: 2
  BoxCollider: {Size: 0.3}
  RigidBody: {IsKinematic: true, Mass: 10}
  children:
    - name: Thigh
      at: [0, 0, 0.15]
      CapsuleCollider: {Axis: Z, Radius: 0.08, Height: 0.4, Centre: [0, 0, 0.2]}
      RigidBody: {Mass: 3}
      RagdollJoint: {Low: [-60, -10, -10], High: [20, 10, 10]}
      children:
        - name: Shin
          at: [0, 0, 0.4]
          CapsuleCollider: {Axis: Z, Radius: 0.06, Height: 0.4, Centre: [0, 0, 0.2]}
          RigidBody: {}
          RagdollJoint: {Low: 0, High: [40, 0, 0]})");
    RunSeconds(3);
    // With the hip held still, gravity pulls each limb down until it rests against the High limit
    // of its joint.
    EXPECT_NEAR(Named("Thigh").LocalEuler().x, 20, 3);
    EXPECT_NEAR(Named("Shin").LocalEuler().x, 40, 3);
    On<RigidBody>("Hip").IsKinematic = false;
    On<RigidBody>("Shin").AddForce({6000, 4500, 0});
    for (int frame = 0; frame < 600; ++frame, RunFrames()) {
        // The joint is 0.4 from the thigh in local units, and in each of the 600 frames it may
        // stray by no more than 0.2.
        ASSERT_THAT(Named("Shin").LocalPosition(), IsNear(Vec3(0, 0, 0.4f), 0.2f)) << frame;
    }
    EXPECT_LT(Length(On<RigidBody>("Hip").Velocity()), 0.1f);
    EXPECT_NEAR(Named("Hip").Position().y, 0.4f, 0.3f);
}

}  // namespace
}  // namespace hoplark
