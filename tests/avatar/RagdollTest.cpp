/*
 * Tests a figure that goes limp, is dragged, shot or moved, and then gets up, along with a ball
 * that bounces on cells. The manager's `MakeRagdoll` and `MakeStatic` flags are requests that it
 * takes up during a frame, so frames must run between raising one and checking its effect. While
 * limp, the bones belong to physics; getting up places the root by the hip and blends the bones
 * back into the animation. The figures are a full avatar, one in a costume, and a two-bone body
 * whose results can be worked out by hand.
 */
#include "avatar/AvatarTest.h"
#include "avatar/ragdoll/BodyPartManagerAbstract.h"
#include "avatar/ragdoll/RagdollBounceBall.h"
#include "avatar/ragdoll/RagdollFollow.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"

namespace hoplark {
namespace {

/// A floor whose top is at height 0, on the layer that a figure getting up looks for.
constexpr const char* kFloor = "\n- {name: Floor, at: [0, -0.5, 0], BoxCollider: {Size: [200, 1, 200]}}";

/// The dressed avatar's own ragdoll, dragged about by a handle as a finger would drag it.
class AvatarRagdoll : public AvatarTest {
protected:
    void SetUp() override {
        Load(std::string(R"(
- {name: Kid, template: figures/RagdollAvatar, turn: [0, 90, 0]}
- name: Handle
  at: [0, 1.25, 0]
  RagdollFollow: {ragdoll: Kid, ragdollRoot: Kid/Holder/Model/Skeleton/Hip_joint, speed: 12})") +
             kFloor);
        // The rest lengths are the measure for every later stretch, so they must be taken while
        // the figure still stands and no joint has been pulled.
        RunFrames(2);
        for (const Ref<BodyPartAbstract>& part : Manager().bodyParts)
            rest[part->Owner().Name()] = Length(part->Owner().LocalPosition());
    }

    static BodyPartManagerAbstract& Manager() { return On<BodyPartManagerAbstract>("Kid"); }
    static RagdollFollow& Follower() { return On<RagdollFollow>("Handle"); }

    /// The largest amount by which a bone has come away from the one above it. The hip hangs on nothing.
    float WorstStretch() {
        float worst = 0;
        for (const Ref<BodyPartAbstract>& part : Manager().bodyParts) {
            if (!part->myCharacterJoint) continue;
            // The length of a bone's local position stays the same when a joint merely turns, so
            // bending does not count as stretch.
            worst = std::max(worst, std::abs(Length(part->Owner().LocalPosition()) - rest[part->Owner().Name()]));
        }
        return worst;
    }

    // Takes the maximum, since one bone flung off is enough to show an unstable simulation.
    static float FastestBone() {
        float fastest = 0;
        for (const Ref<BodyPartAbstract>& part : Manager().bodyParts) {
            fastest = std::max(fastest, Length(part->myRigidBody->Velocity()));
        }
        return fastest;
    }

    // Distance of each bone from its parent before any fall, keyed by node name, so two bones of
    // the same name would share one entry.
    std::map<std::string, float> rest;
};

TEST_F(AvatarRagdoll, HasABodyOnEachBoneWithTheHipFirst) {
    const auto& parts = Manager().bodyParts;
    // Fatal, because `parts[0]` is read next and must exist.
    ASSERT_EQ(parts.size(), 11u);
    EXPECT_EQ(parts[0]->Owner().Name(), "Hip_joint");
    EXPECT_EQ(parts[0]->bodyPart, BodyParts::Hip);
    for (const Ref<BodyPartAbstract>& part : parts) {
        EXPECT_TRUE(part->myRigidBody->IsKinematic) << part->Owner().Name();
        EXPECT_EQ(part->Owner().Layer(), LayerIndex("BodyPart")) << part->Owner().Name();
        // Holds both ways: the first part must have no joint, and the others must each have one.
        EXPECT_EQ(part->myCharacterJoint.Get() == nullptr, part == parts[0]) << part->Owner().Name();
    }
    EXPECT_TRUE(Named("Kid").FindNamed("HeadwearRoot")->IsUnder(parts[0]->Owner())) << "the hat rides on the bones";
}

TEST_F(AvatarRagdoll, IsDraggedWeightlessAndGetsUpWithoutExplodingOrSinking) {
    Node& hip = Manager().bodyParts[0]->Owner();
    // The grab hands back the hip's node, the one that is dragged. An empty result means that
    // there is nothing to take hold of.
    EXPECT_TRUE(Follower().MakeRagdoll().Is(&hip));
    EXPECT_FALSE(Follower().MakeRagdoll()) << "a second grab while dragging gets nothing";
    RunFrames();
    ASSERT_TRUE(Manager().isRagdoll);

    // Round in a loop, down into the floor and up high, and then held still in the air.
    Node& handle = Named("Handle");
    // 240 frames at 3 degrees make two full rounds. The height swings twice per round between 1.1
    // - 1.2 = -0.1 and 2.3, so the handle itself dips below the floor. At frame 45 the turn is 135
    // degrees, which puts it at x 1.41 and y -0.1, and the hip must still stay above 0.1.
    for (int frame = 0; frame < 240; ++frame) {
        const float turn = static_cast<float>(frame) * 3;
        handle.SetPosition({2 * std::sin(Radians(turn)), 1.1f + std::sin(Radians(turn * 2)) * 1.2f, 0});
        RunFrames();
        ASSERT_LT(WorstStretch(), 0.05f) << "frame " << frame << ": the joints hold";
        ASSERT_LT(FastestBone(), 25.f) << "frame " << frame;
        ASSERT_GT(hip.Position().y, 0.1f) << "frame " << frame << ": the hip stays above the floor";
    }
    handle.SetPosition({1, 2.5f, 1});
    RunSeconds(3.5f);
    EXPECT_THAT(hip.Position(), IsNear(Vec3(1, 2.5f, 1), 0.1f)) << "the hip hangs where it is held";
    EXPECT_LT(FastestBone(), 0.5f) << "and comes to rest there, with nothing to pull it down";

    // `Reset` does its work over several frames, so it is handed to `Start`. The figure is first
    // placed on the floor under the hip, and a little later the figure and the handle return to
    // their starting places.
    Follower().Start(Follower().Reset());
    RunFrames(2);
    EXPECT_FALSE(Manager().isRagdoll);
    EXPECT_TRUE(Manager().blendingToAnim);
    EXPECT_THAT(Named("Kid").Position(), IsNear(Vec3(1, 0, 1), 0.01f)) << "on the floor under the hip";
    RunSeconds(0.2f);
    EXPECT_THAT(Named("Kid").Position(), IsNear(Vec3(0), 1e-3f)) << "and then back where it started";
    EXPECT_THAT(handle.Position(), IsNear(Vec3(0, 1.25f, 0), 1e-3f));
    // Outlasts the blend. Only then does the animation alone place the bones, so that they can be
    // held against their rest lengths with a tight tolerance.
    RunSeconds(1);
    EXPECT_FALSE(Manager().blendingToAnim);
    EXPECT_NEAR(Named("Kid").Euler().y, 90, 0.01f) << "facing as it did";
    EXPECT_LT(WorstStretch(), 1e-3f) << "every bone back in its socket";
    EXPECT_GT(hip.Position().y, 0.5f) << "standing";
    EXPECT_GT(Named("Kid").FindNamed("Head_joint")->Position().y, hip.Position().y + 0.4f);
}

using CostumedRagdoll = AvatarTest;

// A costume is a model of its own, bones and all; the ragdoll moves onto its bones.
TEST_F(CostumedRagdoll, GoesOntoTheBonesOfTheCostume) {
    Load(R"(
- {template: services/Products}
- {template: services/Customizer}
- {name: Dressed, tag: Player, template: figures/RagdollAvatar}
- name: Grip
  RagdollFollow: {ragdoll: Dressed, ragdollRoot: Dressed/Holder/Model/Skeleton/Hip_joint})");
    Settle();
    Customizer().StartAndLoadCustomPlayer();
    Wear({"BW_Dino"});
    RunFrames(2);
    ASSERT_THAT(Worn("Dressed"), testing::StartsWith("BW_Dino"));

    BodyPartManagerAbstract& manager = On<BodyPartManagerAbstract>("Dressed");
    ASSERT_EQ(manager.bodyParts.size(), 11u);
    // Looked up after dressing, because the costume brings its own bones under the same path. A
    // node kept from before would belong to the old skeleton.
    Node& hip = *Named("Dressed").At("Holder/Model/Skeleton/Hip_joint");
    EXPECT_EQ(&manager.bodyParts[0]->Owner(), &hip);
    EXPECT_TRUE(hip.Get<RigidBody>()->IsKinematic);
    EXPECT_EQ(hip.Layer(), LayerIndex("BodyPart"));
    EXPECT_TRUE(Named("Dressed").FindNamed("Shin_L")->Get<RagdollJoint>());

    // `Grip` was set up before the costume was put on, and its grab must still end on the new hip.
    EXPECT_TRUE(On<RagdollFollow>("Grip").MakeRagdoll().Is(&hip));
    Named("Grip").SetPosition({1, 2, 0});
    RunSeconds(1);
    EXPECT_TRUE(manager.isRagdoll);
    EXPECT_LT(Distance(hip.Position(), Vec3(1, 2, 0)), 0.2f) << "the costume's hip is dragged";
}

/// A body of two bones and a state machine with two ways of getting up and a flinch, standing on a floor.
class Ragdoll : public AvatarTest {
protected:
    // Hides the `Stage` of the base class. Doubled braces are literal ones for `fmt::format`. Each
    // call loads the scene afresh, so one test can run several cases. The hip sits 1 above the
    // root and the chest 0.4 above the hip, with the same body settings for both.
    void Stage(const std::string& getUps, Vec3 at = Vec3(0), float heading = 0) {
        Load(fmt::format(R"(
- name: Body
  at: [{}, {}, {}]
  turn: [0, {}, 0]
  Animator:
    Controller: {{states: {{Stand: {{}}, GetUpLeft: {{}}, GetUpRight: {{}}, Flinch: {{}}}}}}
  BodyPartManagerAbstract: {{bodyAnimation: ., getUpAnimations: {}, forceMultiplier: 2}}
  children:
    - name: Hip
      at: [0, 1, 0]
      RigidBody: {{}}
      SphereCollider: {{Radius: 0.2}}
      BodyPartAbstract: {{bodyPart: Hip}}
      children:
        - name: Chest
          at: [0, 0.4, 0]
          RigidBody: {{}}
          SphereCollider: {{Radius: 0.2}}
          RagdollJoint: {{}}
          BodyPartAbstract: {{}}
)",
                         at.x, at.y, at.z, heading, getUps) +
             kFloor);
        RunFrames(2);
    }
    static BodyPartManagerAbstract& Manager() { return On<BodyPartManagerAbstract>("Body"); }
    static std::string Playing() {
        Animator& animator = On<Animator>("Body");
        // Must list every state of the controller above; a state left out would be reported as
        // `?`.
        for (const char* state : {"Stand", "GetUpLeft", "GetUpRight", "Flinch"}) {
            if (animator.CurrentState().IsName(state)) return state;
        }
        return "?";
    }
    /// Goes limp, lies the hip down this way and gets up.
    void FallAndGetUp(Vec3 hipEuler) {
        Manager().MakeRagdoll = true;
        // The flag is taken up during this frame, so the body is already limp when its hip is
        // turned. `GetUpAfterRagdoll` then acts within the call.
        RunFrames();
        Named("Hip").SetEuler(hipEuler);
        Manager().GetUpAfterRagdoll();
    }
};

TEST_F(Ragdoll, AGetUpAskedForWhileStandingWaitsForTheNextFall) {
    Stage("[GetUpLeft]");
    Manager().MakeStatic = true;
    RunFrames(3);
    // The request is neither carried out nor dropped while the body stands. It stays raised and is
    // used up one frame after the fall begins.
    EXPECT_TRUE(Manager().MakeStatic) << "nothing to get up from";
    EXPECT_FALSE(Manager().isRagdoll);
    Manager().MakeRagdoll = true;
    RunFrames();
    EXPECT_TRUE(Manager().isRagdoll);
    // While limp, the animator is off and the bodies are not kinematic, so physics alone moves the
    // bones.
    EXPECT_FALSE(On<Animator>("Body").IsEnabled());
    EXPECT_FALSE(On<RigidBody>("Chest").IsKinematic);
    RunFrames();
    EXPECT_FALSE(Manager().isRagdoll) << "limp for a single frame";
    EXPECT_FALSE(Manager().MakeStatic);
    EXPECT_TRUE(Manager().blendingToAnim);
    EXPECT_TRUE(On<RigidBody>("Chest").IsKinematic);
}

TEST_F(Ragdoll, GetsUpByTheWayItsHipFaces) {
    // The first entry serves a hip whose +x points up, the second one whose +x points down. At z =
    // -90 the second is wanted, so a list with a single entry plays nothing and the body stays in
    // `Stand`.
    struct Case {
        const char* getUps;
        Vec3 hip;  ///< Euler angles
        const char* played;
    };
    // Rolled 90 about z, the hip's -x points down and the world's up lies along its +x.
    const Case cases[] = {
        {"[GetUpLeft, GetUpRight]", {0, 0, 90}, "GetUpLeft"},
        {"[GetUpLeft, GetUpRight]", {0, 0, -90}, "GetUpRight"},
        {"[GetUpLeft]", {0, 0, -90}, "Stand"},
        {"[]", {0, 0, 90}, "Stand"},
    };
    for (const Case& test : cases) {
        Stage(test.getUps);
        FallAndGetUp(test.hip);
        RunFrames();
        EXPECT_EQ(Playing(), test.played) << test.getUps << " lying at " << test.hip.z;
        EXPECT_TRUE(Manager().blendingToAnim) << "the blend runs without a get-up animation too";
    }
}

TEST_F(Ragdoll, StandsUpOnTheFloorUnderItsHipFacingItsOldHeading) {
    Stage("[GetUpLeft, GetUpRight]", Vec3(0), 30);
    Manager().MakeRagdoll = true;
    RunFrames();
    Named("Hip").SetPosition({2, 0.2f, -1});
    Named("Hip").SetEuler({20, 70, 80});
    Manager().GetUpAfterRagdoll();
    // The root takes x and z from the hip and its height from the floor, so a hip at (2, 0.2, -1)
    // gives (2, 0, -1). Nothing is taken from the hip's own tilt and turn: the heading of 30 from
    // before the fall is kept.
    EXPECT_THAT(Named("Body").Position(), IsNear(Vec3(2, 0, -1)));
    EXPECT_THAT(Named("Body").Euler(), IsNear(Vec3(0, 30, 0), 0.01f));

    // Its limbs ease from the fall into the animation.
    const Quat fell = On<BodyPartAbstract>("Chest").savedRotation;
    RunFrames();
    // The amount runs down from 1, the pose of the fall, as the animation takes over. A single
    // frame may use up less than a tenth of it.
    EXPECT_LT(Manager().ragdollBlendAmount, 1);
    EXPECT_GT(Manager().ragdollBlendAmount, 0.9f);
    // The dot product of two rotations is the cosine of half the angle between them, so 0.99
    // allows about 16 degrees.
    EXPECT_GT(glm::dot(Named("Chest").Rotation(), fell), 0.99f);
    RunSeconds(0.6f);
    EXPECT_FALSE(Manager().blendingToAnim);
    EXPECT_THAT(Named("Chest").LocalEuler(), IsNear(Vec3(0), 0.01f));
}

TEST_F(Ragdoll, WithNoFloorInReachStandsAtTheHeightOfItsHip) {
    // The root stands at 20 with the hip 1 above it, at 21. The floor's top at 0 is too far down
    // to be found, so the root takes the hip's height.
    Stage("[]", Vec3(0, 20, 0));
    FallAndGetUp(Vec3(0));
    EXPECT_NEAR(Named("Body").Position().y, 21, 1e-3f);
}

TEST_F(Ragdoll, AShotPushesThePartAndFlinchesOnlyWithFlinches) {
    Stage("[]");
    Manager().MakeRagdoll = true;
    RunFrames();
    On<BodyPartAbstract>("Chest").isShot(30, {1, 0, 0}, {5, 5, 5});
    RunFrames();
    // The push of 30 x 2 = 60 acts for one step of 1/60 s and gives 1 in all. Adding both
    // velocities gives that sum however much of it the joint has passed on to the hip.
    const float pushed = On<RigidBody>("Chest").Velocity().x + On<RigidBody>("Hip").Velocity().x;
    EXPECT_NEAR(pushed, 30.f * 2 / 60, 0.01f) << "force x multiplier, for one step, shared through the joint";
    EXPECT_EQ(Playing(), "Stand");

    // With an empty list the first shot left the state alone; the same force with an entry here
    // plays that state.
    Manager().flinchAnimations = {"Flinch"};
    On<BodyPartAbstract>("Chest").isShot(30, {1, 0, 0}, {});
    RunFrames();
    EXPECT_EQ(Playing(), "Flinch");
}

TEST_F(Ragdoll, AResetStandsItWhereItIsAtOnce) {
    Stage("[GetUpLeft]");
    Manager().MakeRagdoll = true;
    RunFrames();
    Named("Hip").SetPosition({3, 0.2f, 0});
    // Raised right before the reset, so that there is a waiting request for it to clear as well.
    Manager().MakeStatic = true;
    Manager().Reset();
    // No frame runs in between, so the reset must finish within the call. The hip was at x = 3,
    // yet the root stays at 0 and the hip comes back to it.
    EXPECT_FALSE(Manager().isRagdoll || Manager().blendingToAnim || Manager().MakeStatic);
    EXPECT_THAT(Named("Body").Position(), IsNear(Vec3(0))) << "no ground search";
    EXPECT_THAT(Named("Hip").LocalPosition(), IsNear(Vec3(0, 1, 0))) << "the bones back in place";
    EXPECT_TRUE(On<RigidBody>("Hip").IsKinematic);
}

/// A ball that the ragdoll's body rides, landing on cells.
class BounceBall : public AvatarTest {
protected:
    void SetUp() override {
        // Gravity is off, so vertical speed comes from the bounces alone. The cells lie 9 below
        // the doll and serve only by their names and colliders.
        Load(R"(
- name: Doll
  RigidBody: {UseGravity: false}
  SphereCollider: {Radius: 0.2, IsTrigger: true, Enabled: false}
  RagdollBounceBall: {TargetRigidBody: Doll, KineticEnergy: 100, Friction: 40}
- {name: Cell_x1_y2, at: [0, -9, 0], BoxCollider: {}}
- {name: Cell, at: [3, -9, 0], BoxCollider: {}}
- {name: Cellar_x1, at: [6, -9, 0], BoxCollider: {}}
- {name: Wall, at: [9, -9, 0], BoxCollider: {}})");
        RunFrames();
    }
    static RagdollBounceBall& Ball() { return On<RagdollBounceBall>("Doll"); }
    /// The speed up that landing on this gives.
    float Bounce(std::string_view on) {
        RigidBody& body = On<RigidBody>("Doll");
        // Starting from zero keeps one landing out of the next reading, and the landing is
        // reported by a direct call. The frame applies the push for 1/60 s, so multiplying by 60
        // gives it back: a push of 100 leaves a speed of about 1.67.
        body.SetVelocity(Vec3(0));
        Ball().OnTriggerEnter(*Named(on).Get<Collider>());
        RunFrames();
        return body.Velocity().y * 60;
    }
};

TEST_F(BounceBall, EachLandingOnACellBouncesLessUntilItIsWokenAgain) {
    EXPECT_EQ(Bounce("Cell_x1_y2"), 0) << "asleep";
    Ball().WakeUp();
    EXPECT_TRUE(Named("Doll").Get<Collider>()->IsEnabled());
    std::vector<float> pushes;
    // From `KineticEnergy` 100 each landing takes off the `Friction` of 40: 100, 60, 20, and then
    // 0 rather than -20. Rounding removes the small error of the speed times 60.
    for (int landing = 0; landing < 4; ++landing) pushes.push_back(RoundToInt(Bounce("Cell_x1_y2")));
    EXPECT_THAT(pushes, testing::ElementsAre(100, 60, 20, 0));
    EXPECT_TRUE(Ball().LastCell.Is(&Named("Cell_x1_y2")));
    // Waking restores the full energy, without which the next landing would give 0 whatever the
    // name.
    Ball().WakeUp();
    EXPECT_NEAR(Bounce("Cell"), 100, 0.5f) << "a name with no separator is a cell as it stands";
    // One bounce since waking leaves 60 to give, so a zero here comes from the name and not from
    // spent energy. The piece before the first separator has to be exactly `Cell`.
    EXPECT_NEAR(Bounce("Cellar_x1"), 0, 1e-3f) << "but a longer first piece is not";
    EXPECT_NEAR(Bounce("Wall"), 0, 1e-3f);
    Ball().GotoSleep();
    EXPECT_FALSE(Named("Doll").Get<Collider>()->IsEnabled());
    // The full 100 is held here even though a bounce has been spent since the last waking.
    EXPECT_EQ(Ball()._intKineticEnergy, 100);
}

}  // namespace
}  // namespace hoplark
