/*
 * Tests collision shapes in three ways: rays and overlap queries, triggers that tell their nodes
 * who came and went, and a capsule that moves by sweeps rather than forces. Queries are asked
 * straight after a change, without a frame between, while trigger reports need frames to run. The
 * three fixture names are aliases of PhysicsTest that merely group the tests.
 */
#include "PhysicsTest.h"
#include "engine/mesh/Mesh.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Rays = PhysicsTest;
using Triggers = PhysicsTest;
using Mover = PhysicsTest;

TEST_F(Rays, HitEachKindOfShapeFromOutsideOnly) {
    // Each number is where the shape begins on the ray, with its node at z = 10. The turned box is
    // 4 * 0.5 = 2 long, so it starts at 9. The sphere's centre moves to 10 - 0.5 = 9.5 and its
    // radius grows by the largest scale to 2, which gives 7.5. The last capsule lies along the ray
    // and is 4 long, so it starts at 8, and a ray hits it although it is a trigger.
    const std::pair<std::string, float> cases[] = {
        {"BoxCollider: {Size: [1, 1, 4]}", 8},
        {"BoxCollider: {Size: [4, 1, 1]}, turn: [0, 90, 0], scale: [-0.5, 1, 1]", 9},
        {"SphereCollider: {Radius: 1, Centre: [0, 0, 0.25]}, scale: [1, 1, -2]", 7.5f},
        {"CapsuleCollider: {Height: 4}", 9.5f},
        {"CapsuleCollider: {Height: 4, Axis: Z, IsTrigger: true}", 8},
    };
    for (const auto& [shape, distance] : cases) {
        SCOPED_TRACE(shape);
        Load("- {name: Thing, at: [0, 0, 10], " + shape + "}");
        // The direction is 5 long on purpose: distances must still be in metres.
        const auto hit = Physics::CastRay({Vec3(0), {0, 0, 5}});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->Distance, distance, 1e-4);
        EXPECT_THAT(hit->Normal, IsNear(-kForward));
        EXPECT_FALSE(Physics::CastRay({Vec3(0), kForward}, distance - 0.01f));
        EXPECT_FALSE(Physics::CastRay({Vec3(0), -kForward}));
        // A ray that starts on the surface or inside the shape, as in the next line, does not hit
        // it.
        EXPECT_FALSE(Physics::CastRay({hit->Point, kForward}));
        EXPECT_FALSE(Physics::CastRay({{0, 0, 10}, kForward}));
    }
}

TEST_F(Rays, SeeThisFramesChangesAndKeepToTheirLayers) {
    Load(R"(
- {name: Far, at: [0, 0, 9], layer: Walls, BoxCollider: {}}
- {name: Near, at: [5, 0, 3], BoxCollider: {}}
- {name: Ghost, at: [0, 0, 1], layer: Ignore Raycast, BoxCollider: {}})");
    const auto names = [](LayerMask layers) {
        std::string all;
        for (const RayHit& hit : Physics::CastRayThrough({}, 20, layers)) all += hit.Other->Owner().Name();
        return all;
    };
    EXPECT_EQ(names(Physics::UsualLayers()), "Far");
    // Near is centred at x = 5, so a width of 11 takes it to x = -0.5 and across the ray. No frame
    // runs before the query.
    On<BoxCollider>("Near").Size.x = 11;
    EXPECT_EQ(names(Physics::UsualLayers()), "NearFar");
    Named("Near").Copy({0, 0, 6}, kNoRotation)->SetName("Copy");
    Named("Near").Move({0, 0, 9});
    // The hits come in order of distance: 1, 6, 9 and, after the move, 12.
    EXPECT_EQ(names(LayerMask::All()), "GhostCopyFarNear");
    EXPECT_EQ(names(LayerMask::Of({"Walls"})), "Far");
    // The nearest edge of the box is at (0.5, 0.5), which is sqrt(0.32) = 0.57 away. The box
    // around a sphere of 0.5 would touch it already, but the sphere does not.
    EXPECT_THAT(Physics::OverlapSphere({0.9f, 0.9f, 9}, 0.5f), IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({0.9f, 0.9f, 9}, 0.6f), ElementsAre(Named("Far").Get<Collider>()));
}

TEST_F(Rays, AMirroredMeshKeepsItsOutsideAndCarriesABall) {
    Load(
        "- {name: Ground, scale: [-9, 1, 9], MeshCollider: {}}\n"
        "- {name: Ball, at: [2, 2, -2], SphereCollider: {}, RigidBody: {}, ContactDiary: {}}");
    const auto mesh = On<MeshCollider>("Ground").Model = std::make_shared<Mesh>();
    // The triangle faces up. The scale of -9 reverses its winding, yet its outside must stay on
    // top: the ray from above hits and the one from below passes through.
    mesh->Positions = {{-1, 0, -1}, {0, 0, 1}, {1, 0, -1}};
    mesh->SubMeshes = {{{0, 1, 2}}};
    EXPECT_NEAR(Physics::CastRay({{0, 3, 0}, -kUp}).value().Distance, 3, 1e-3);
    EXPECT_FALSE(Physics::CastRay({{0, -3, 0}, kUp}));
    RunSeconds(2);
    EXPECT_NEAR(Named("Ball").Position().y, 0.5f, 0.05f);
    EXPECT_THAT(Heard("Ball"), ElementsAre("bump Ground"));
}

TEST_F(Triggers, ReportTheChildShapeToBothNodesAndTheBody) {
    LoadOnFloor(R"(
- {name: Zone, BoxCollider: {Size: 2, IsTrigger: true}, ContactDiary: {}}
- name: Figure
  at: [5, 1, 0]
  RigidBody: {IsKinematic: true}
  ContactDiary: {}
  children: [{name: Hand, SphereCollider: {IsTrigger: true}, ContactDiary: {}}])");
    RunFrames();
    EXPECT_THAT(Heard("Zone"), IsEmpty()) << "scenery does not notice scenery";
    Named("Figure").SetPosition({1, 1, 0});
    RunFrames(3);
    // Of three frames the first brings the enter and the other two a stay each.
    EXPECT_EQ(On<ContactDiary>("Zone").Stays, 2);
    // The hand is now sqrt(0.32) = 0.57 from the corner of the zone at (1, 1), just beyond its
    // radius of 0.5.
    Named("Hand").SetPosition({1.4f, 1.4f, 0});
    RunFrames();
    EXPECT_THAT(Heard("Zone"), ElementsAre("enter Hand", "exit Hand"));
    EXPECT_THAT(Heard("Hand"), ElementsAre("enter Zone", "exit Zone"));
    // The figure has no shape of its own. It hears of the contact because its body carries the
    // hand.
    EXPECT_THAT(Heard("Figure"), ElementsAre("enter Zone", "exit Zone"));
}

TEST_F(Triggers, AHookMayEndEitherSide) {
    for (const bool destroy : {false, true}) {
        Load(R"(
- {name: Coin, at: [9, 0, 0], SphereCollider: {IsTrigger: true}, ContactDiary: {}}
- {name: First, BoxCollider: {}, ContactDiary: {}}
- {name: Second, BoxCollider: {}, ContactDiary: {}})");
        int collected = 0;
        On<ContactDiary>("Coin").Reaction = [&](Collider&) {
            ++collected;
            destroy ? Named("Coin").DestroyNow() : Named("Coin").SetActive(false);
        };
        RunFrames();
        // The coin now touches both boxes at once, but its hook ends it at the first.
        Named("Coin").SetPosition(Vec3(0));
        RunFrames(3);
        EXPECT_EQ(collected, 1);
        // A destroyed coin can no longer be reported to the box, whereas one that was switched off
        // still is. Neither way does the second box hear anything.
        EXPECT_EQ(Heard("First").size(), destroy ? 0u : 1u);
        EXPECT_THAT(Heard("Second"), IsEmpty());
    }
}

TEST_F(Mover, ClimbsStepsAndGentleSlopesButNotWalls) {
    struct Case {
        std::string obstacle;
        Vec3 end;
    };
    // The moves add up to (2, -1, 4), and the downward part keeps the capsule on the ground. A
    // step of 0.25 is climbed, while one of 0.6 stops the capsule a radius of 0.5 before it, still
    // sliding along x. On the slope of 20 degrees the ground at z = 4 is 2 * tan(20) = 0.728 high;
    // the round foot and the thickness of the plate add 0.037. The slope of 70 degrees acts as a
    // wall, and the trigger as nothing.
    const Case cases[] = {
        {"at: [0, 0, 7], BoxCollider: {Size: [20, 0.5, 10]}", {2, 0.25f, 4}},
        {"at: [0, 0, 7], BoxCollider: {Size: [20, 1.2, 10]}", {2, 0, 1.5f}},
        {"at: [0, 0, 2], BoxCollider: {Size: [20, 9, 0.02]}", {2, 0, 1.49f}},
        {"at: [0, 0, 2], turn: [-20, 0, 0], BoxCollider: {Size: [20, 0.01, 20]}", {2, 0.765f, 4}},
        {"at: [0, 0, 2], turn: [-70, 0, 0], BoxCollider: {Size: [20, 0.01, 20]}", {2, 0, 1.645f}},
        {"at: [0, 0, 2], BoxCollider: {Size: [20, 9, 1], IsTrigger: true}", {2, 0, 4}},
    };
    for (const auto& [obstacle, end] : cases) {
        SCOPED_TRACE(obstacle);
        LoadOnFloor("- {name: Kid, CapsuleMover: {Centre: [0, 1, 0]}}\n- {name: Thing, " + obstacle + "}");
        auto& mover = On<CapsuleMover>("Kid");
        for (int step = 0; step < 60; ++step) {
            mover.Move(Vec3(2, -1, 4) / 60.f);
            ASSERT_TRUE(mover.IsGrounded()) << step;
        }
        EXPECT_THAT(Named("Kid").Position(), IsNear(end, 0.03f));
    }
}

TEST_F(Mover, LandsFromAnySpeedAndSaysWhatItHit) {
    LoadOnFloor("- {name: Kid, at: [0, 5, 0], CapsuleMover: {Centre: [0, 1, 0]}, ContactDiary: {}}");
    auto& mover = On<CapsuleMover>("Kid");
    mover.Move(-kUp);
    EXPECT_FALSE(mover.IsGrounded());
    // One move of 50 must be stopped at the floor 4 below, not carried through it.
    mover.Move(-kUp * 50.f);
    EXPECT_THAT(Named("Kid").Position(), IsNear(Vec3(0)));
    EXPECT_THAT(Heard("Kid"), ElementsAre("hit Floor"));
    // A level move has no downward part, and the capsule must still know that it stands.
    mover.Move(kForward);
    EXPECT_TRUE(mover.IsGrounded());
}

}  // namespace
}  // namespace hoplark
