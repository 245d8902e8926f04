/*
 * Tests the small components that drive an animator or react to it. Each test builds one scene
 * with the component under test beside an animator, runs frames, and reads the animator's
 * parameters or the state of another node. Frame counts matter, since several of the helpers act
 * some frames late or hold a value for a while.
 */
#include "core/CoreTest.h"
#include "core/animation/AnimatorDrivers.h"
#include "core/animation/AnimatorSetup.h"
#include "core/animation/AnimatorWatchers.h"
#include "engine/physics/Collider.h"

namespace hoplark {
namespace {

struct AnimatorHelpers : CoreTest {
    // The text is spliced into the mapping of node A, so it has to consist of "Name: {...}" pairs
    // without outer braces. The controller has all the parameters and states that the tests use.
    Animator& Make(const std::string& components) {
        Load("- {name: Lamp, active: false}\n- {name: A, at: [0, 2, 0], " + components +
             ", Animator: {Controller: {floats: [Height, Speed, AngularSpeed], ints: Move, states: {Rest: , Open: , "
             "Both: }}}}");
        return On<Animator>("A");
    }
};

TEST_F(AnimatorHelpers, AWatchedStateSwitchesTheTargetUnlessItWasJustForced) {
    Animator& animator = Make(
        "EnableAtAnimation: {TargetObject: Lamp, TraceAnimator: ., EnableAtAnimations: [Base Layer.Open, Both], "
        "DisableAtAnimations: [Both]}");
    // Rest is in neither list and leaves the lamp as Open set it. Both is in the two lists, and
    // there switching off wins.
    for (const auto& [state, lit] : {std::pair{"Open", true}, {"Rest", true}, {"Both", false}}) {
        animator.Play(state);
        RunFrames(6);
        EXPECT_EQ(Named("Lamp").IsActive(), lit) << state;
    }
    On<EnableAtAnimation>("A").ForceObject(true);
    // The forced value holds for five frames. On the sixth the animator, still in Both, takes over
    // again.
    RunFrames(5);
    EXPECT_TRUE(Named("Lamp").IsActive());
    RunFrames();
    EXPECT_FALSE(Named("Lamp").IsActive());
}

TEST_F(AnimatorHelpers, SyncedMachinesWaitForTheDelay) {
    Animator& animator = Make("SyncAnimation: {delay: 1, animators: [.]}");
    // After exactly one second the machine still stands at its start, and the next frame sets it
    // going.
    RunSeconds(1);
    EXPECT_EQ(animator.CurrentState().NormalizedTime, 0);
    RunFrames();
    EXPECT_GT(animator.CurrentState().NormalizedTime, 0);
}

TEST_F(AnimatorHelpers, RandomMovesCoverTheirRangeWithoutRepeating) {
    Animator& animator = Make("RandomAnimatorInt: {MinValue: 1, MaxValue: 3, TimeInterval: 0}");
    // An interval of zero gives a new number each frame. Forty draws are plenty to see all three,
    // both ends included.
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        const int before = animator.GetInteger("Move");
        RunFrames();
        EXPECT_NE(animator.GetInteger("Move"), before);
        seen.insert(animator.GetInteger("Move"));
    }
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3));
}

TEST_F(AnimatorHelpers, ATriggerSetsItsParameterWhileItIsVisited) {
    Animator& animator = Make("AnimateOnTrigger: {}, SphereCollider: {IsTrigger: true}");
    const Ref<Node> visitor = Node::Create("Visitor");
    visitor->Attach<SphereCollider>();
    // A stands at height 2, so the visitor is out of reach at 9, right inside at 2, and out again.
    for (const auto& [height, move] : {std::pair{9.f, 0}, {2.f, 1}, {9.f, 0}}) {
        visitor->SetPosition({0, height, 0});
        RunFrames(2);
        EXPECT_EQ(animator.GetInteger("Move"), move) << height;
    }
}

TEST_F(AnimatorHelpers, ParametersFollowHeightSpeedAndBindings) {
    Animator& animator = Make("Animate: {animator: .}, HashIDs: , AnimatorParameterSetter: ");
    RunFrames();
    Named("A").Move({0, -1.5f, 0});
    AnimatorSetup setup(animator, On<HashIDs>("A"));
    setup.Setup(4, 60);
    // One call moves the speed just part of the way to its target, which is why the loop below
    // lets the damping settle.
    EXPECT_LT(animator.GetFloat("Speed"), 1);
    for (int frame = 0; frame < 600; ++frame) setup.Setup(4, 60);
    // The target parameter is named first because the second message carries just a value.
    Named("A").Send("SetTargetParameter", "Move");
    Named("A").Send("AnimatorSetInt", "7");
    RunFrames();
    // The move from 2 down by 1.5 leaves the node at 0.5, which reaches the parameter as 0.25.
    EXPECT_EQ(animator.GetFloat("Height"), 0.25f);
    EXPECT_NEAR(animator.GetFloat("AngularSpeed"), 100, 0.1);
    EXPECT_EQ(animator.GetInteger("Move"), 7);
}

}  // namespace
}  // namespace hoplark
