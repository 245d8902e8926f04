/*
 * Checks how a standing prop turns into loose physics pieces and back. The fixture builds one
 * scene with a swaying pin and two idle pieces, and each test then drives the same state component
 * by a poke, by a state name or by writing the field directly. The change takes effect as frames
 * run, so tests step the world before they look at nodes, bodies, velocities and the hit event.
 */
#include "avatar/AvatarTypes.h"
#include "avatar/ragdoll/RagdollBounceBall.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/ragdoll/RagdollState.h"

namespace hoplark {
namespace {

using RDState = RagdollState::RDState;

/// A skittle by the court: a kinematic pin that an animation sways, which falls apart into a head and a body. A
/// bounce ball rides the body. The pushes are small enough to keep the pieces in sight.
class Skittle : public MiniGameTest {
protected:
    // The scene text names component types, so the avatar types have to be registered before Stage
    // loads it.
    Skittle() { RegisterAvatarTypes(TypeRegistry::Current()); }

    // The text before `fields` ends in a line break and four spaces, so its first line lands as a
    // field of RagdollState; further lines would need their own four spaces. As a plain method
    // rather than SetUp, it can be called twice in a test for a fresh scene.
    void Stage(const std::string& fields = "") {
        LoadGame(kCountDown, "", R"(
- {name: Floor, at: [0, -0.5, 0], BoxCollider: {Size: [100, 1, 100]}}
- name: Skittle
  RagdollState:
    State: Sleep
    Static_SceneObjects: [./Pin]
    Static_DisableAnimation: ./Pin
    Ragdoll_SceneObjects: [./Body, ./Head]
    HideWhenRagdoll: [./Pin]
    ForceRagdoll: {DirectionForce: 60, UpForce: 300, TorqueForce: 1, BounceBall: ./Body}
    )" + fields + R"(
  children:
    - name: Pin
      at: [0, 0.6, 0]
      RigidBody: {IsKinematic: true}
      CapsuleCollider: {Radius: 0.2, Height: 1.2}
      Animator: {Controller: {length: 2, loop: true, tracks: {.: {turn.z: {0: -5, 1: 5}}}}}
    - name: Body
      at: [0, 0.4, 0]
      RigidBody: {}
      SphereCollider: {Radius: 0.3}
      RagdollBounceBall: {TargetRigidBody: ., KineticEnergy: 50, Friction: 20}
    - name: Head
      at: [0, 1, 0]
      RigidBody: {}
      SphereCollider: {Radius: 0.2})");
        RunFrames(2);
    }

    static RagdollState& State() { return On<RagdollState>("Skittle"); }
    static RigidBody& Body(std::string_view name) { return On<RigidBody>(name); }
};

TEST_F(Skittle, StandsStillUntilPokedAndThenFallsApart) {
    Stage();
    for (const char* piece : {"Body", "Head"}) {
        EXPECT_TRUE(Body(piece).IsKinematic) << piece;
        EXPECT_FALSE(Body(piece).UseGravity) << piece;
        EXPECT_FALSE(Named(piece).Get<Collider>()->IsEnabled()) << piece;
    }
    RunSeconds(1);
    // Had gravity acted, a second of falling would have brought the head from y 1 down to the
    // floor.
    EXPECT_NEAR(Named("Head").Position().y, 1, 1e-3f) << "the loose pieces wait";
    EXPECT_TRUE(Named("Pin").IsActive());

    State().InjectRagdollInformation({1, 0, 0}, {0, 0, 1});
    // The direction (1, 0, 0) times DirectionForce 60 gives x 60, and UpForce supplies y 300. The
    // second argument leaves no trace in this vector.
    EXPECT_THAT(State().ForceDirection, IsNear(Vec3(60, 300, 0)));
    RunFrames(2);
    EXPECT_FALSE(Named("Pin").IsActive()) << "the standing pin gives way";
    EXPECT_FALSE(On<Animator>("Pin").IsEnabled());
    EXPECT_FALSE(Body("Pin").IsKinematic);
    EXPECT_TRUE(Body("Body").UseGravity);
    EXPECT_FALSE(Body("Body").IsKinematic);
    EXPECT_GT(Body("Body").Velocity().y, 0.5f) << "the one drawn of two is always the first, and it is pushed up";
    EXPECT_TRUE(On<RagdollBounceBall>("Body").isEnabled);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::RagdollHit), 1);

    RunSeconds(3);
    // The floor's top is at y 0 (-0.5 plus half its height of 1), so a resting sphere's centre is
    // at its radius: 0.2 for the head, 0.3 for the body.
    EXPECT_NEAR(Named("Head").Position().y, 0.2f, 0.05f) << "the head lies on the floor";
    EXPECT_NEAR(Named("Body").Position().y, 0.3f, 0.05f);
    EXPECT_GT(Named("Body").Position().x, 0.05f) << "pushed along the force";

    State().ChangeRigidState("sleep");
    EXPECT_EQ(State().State, RDState::Active) << "the names are written exactly";
    State().ChangeRigidState("Sleep");
    EXPECT_TRUE(Named("Pin").IsActive());
    EXPECT_TRUE(Body("Head").IsKinematic);
    EXPECT_FALSE(Named("Head").Get<Collider>()->IsEnabled());
}

TEST_F(Skittle, AStateSetByAClipOrABindingIsAppliedAtTheEndOfTheFrame) {
    Stage();
    // Written past ChangeRigidState, so only the comparison with `_lastState` during the frame can
    // bring the change about.
    State().State = RDState::Active;
    RunFrames();
    EXPECT_FALSE(Named("Pin").IsActive());
    EXPECT_EQ(State()._lastState, RDState::Active);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::RagdollHit), 1) << "once for one change";
}

TEST_F(Skittle, AChosenPieceTakesThePushAndAnOutOfRangeOneNone) {
    Stage("");
    State().ForceRagdoll.UseRandomItem = false;
    // The index counts into Ragdoll_SceneObjects, [./Body, ./Head], so 1 is the head. The body
    // gets no push and stays below 0.5.
    State().ForceRagdoll.RagdollItem = 1;
    State().InjectRagdollInformation({0, 0, 0}, {0, 0, 0});
    RunFrames(2);
    EXPECT_GT(Body("Head").Velocity().y, 0.5f);
    EXPECT_LT(Body("Body").Velocity().y, 0.5f);

    Stage("");
    State().ForceRagdoll.UseRandomItem = false;
    // Index 5 lies past the list of two, so no piece is pushed, yet the pin must still be hidden.
    State().ForceRagdoll.RagdollItem = 5;
    State().ChangeRigidState("Active");
    RunFrames();
    EXPECT_FALSE(Named("Pin").IsActive()) << "it falls all the same";
}

}  // namespace
}  // namespace hoplark
