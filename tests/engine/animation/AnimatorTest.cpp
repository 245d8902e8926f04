/*
 * Runs animation controllers written as YAML on a small figure and checks what they do to its
 * nodes and fields. A test builds the scene, sets parameters or asks for a state, lets frames pass
 * and then reads the arm's pose, the lamp's record of events or the animator's state. The cases
 * cover keyed tracks, events in both directions, transitions, blending, layers, models replaced
 * while playing and mistakes caught on loading. The expected numbers rest on 60 frames a second.
 */
#include "engine/animation/Animator.h"

#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Stands in for a game component: tracks write its fields, and events call its two actions. Hear
// records its arguments as one word, such as a1, and React runs whatever a test has put into
// reaction.
struct Lamp : Component {
    Color Glow = Color::Black();
    std::string Word = "off";
    // Has two elements from the start, so that a track can address Weights.1.
    std::vector<float> Weights{0, 0};
    std::vector<std::string> heard;
    // Does nothing by default, so it can be called before a test sets it.
    std::function<void()> reaction = [] {};

    // Tracks and events find fields and actions by the names given here; a name that is not
    // registered stops the load.
    static void Describe(Schema<Lamp>& type) {
        type.Field("Glow", &Lamp::Glow).Field("Word", &Lamp::Word).Field("Weights", &Lamp::Weights);
        type.Action(
            "Hear",
            +[](Lamp& lamp, std::string text, int number) { lamp.heard.push_back(text + std::to_string(number)); });
        type.Action(
            "React", +[](Lamp& lamp) { lamp.reaction(); });
    }
};

struct Animation : WorldTest {
    Animation() {
        Register<Lamp>();
        // Move is the starting state and blends two clips by Forward. HighJump is a group that
        // enters Split if Trick is 1 and Spin otherwise. Hit leads to Ouch from any state, and the
        // Wave layer is mixed in at half weight.
        content.Provide("animations/test/Figure.yaml", R"(
floats: [Forward]
ints: [Trick]
bools: [Jumping]
triggers: [Hit]
states:
  Move:
    tag: Idle
    blendBy: Forward
    clips:
      0: {length: 1, loop: true, tracks: {Arm: {at.x: 0}}}
      4: {length: 0.5, loop: true, travel: [0, 0, 2], tracks: {Arm: {at.x: 8}}}
    transitions: {to: HighJump, when: Jumping, fade: 0.5}
  Ouch: {clip: {length: 0.5, tracks: {Arm: {turn.z: 90}}}, transitions: {to: Move}}
  HighJump:
    entry: {to: Split, when: Trick == 1}
    states:
      Spin: {clip: {length: 2, tracks: {Arm: {at.x: 10}}}, tag: Trick}
      Split: {clip: {length: 2, tracks: {Arm: {at.x: -10}}}, tag: Trick}
any: {to: Ouch, when: Hit}
layers:
  Wave: {weight: 0.5, states: {Still: , Waving: {clip: {length: 1, tracks: {Arm: {at.y: 3}}}}}}
)");
    }

    // The controller's text is pasted in last, so it can be a name or a whole inline definition
    // over several lines. The arm rests at (0, 1, 0), which is where the y of 1 in later checks
    // comes from. A test may call this repeatedly, and each call loads a new scene.
    Animator& Make(const std::string& controller) {
        Load(
            "- name: Holder\n  Lamp:\n  children: [{name: Model, children: [{name: Arm, at: [0, 1, 0]}]}]\n"
            "  Animator:\n    Controller: " +
            controller);
        return On<Animator>("Holder");
    }
    Vec3 Arm() { return Named("Arm").LocalPosition(); }
};

TEST_F(Animation, ClipsKeyPlacesSwitchesAndFields) {
    Make(R"({length: 1, ease: linear, tracks: {
      Arm: {move.x: {0: 0, 1: 4}, turn.y: {0: 0, 100%: 720}, scale: {0: 1, 0.5 step: 3}}, Model: {active: {0: true, 0.5: false}},
      .: {Lamp.Glow: {0: black, 1: white}, Lamp.Word: {0: a, 0.5: b}, Lamp.Weights.1: {0: 0, 1: 100}}}})");
    // Fifteen frames are a quarter of the clip: x has moved by 1 of 4, and 720 degrees have become
    // 180, so the arm faces backwards. The stepped scale holds its first value until 0.5.
    RunFrames(15);
    EXPECT_THAT(Arm(), IsNear(Vec3(1, 1, 0)));
    EXPECT_THAT(Named("Arm").Forward(), IsNear(-kForward));
    EXPECT_EQ(Named("Arm").LocalScale(), Vec3(1));
    EXPECT_EQ(On<Lamp>("Holder").Word, "a");
    RunFrames(15);
    EXPECT_EQ(Named("Arm").LocalScale(), Vec3(3));
    EXPECT_FALSE(Named("Model").IsActive());
    EXPECT_EQ(On<Lamp>("Holder").Word, "b");
    EXPECT_NEAR(On<Lamp>("Holder").Glow.g, 0.5f, 1e-3);
    EXPECT_NEAR(On<Lamp>("Holder").Weights[1], 50, 1e-2);
}

TEST_F(Animation, ASmoothLoopHasNoSeamAndStaysBetweenItsKeys) {
    // No key lies at 0 or 1, so the curve has to run from 0.85 across the end of the loop to 0.1.
    // 130 frames cross that seam twice.
    Make("{length: 1, loop: true, tracks: {Arm: {at.x: {0.1: 0, 0.35: 1, 0.6: 0, 0.85: -1}}}}");
    RunFrames();
    for (int frame = 0; frame < 130; ++frame) {
        const float before = Arm().x;
        RunFrames();
        ASSERT_LT(std::abs(Arm().x - before), 0.1f) << frame;
        // The small allowance is for rounding only; a curve that overshot its keys would fail.
        ASSERT_LE(std::abs(Arm().x), 1.0001f);
    }
}

TEST_F(Animation, EventsAreRaisedOncePerPassAtAnySpeed) {
    for (const bool loop : {false, true}) {
        for (const float speed : {0.25f, 1.f, 7.3f, 150.f}) {
            // The events are listed out of order on purpose for the check: they must come in order
            // of time, not of writing.
            Animator& animator =
                Make(fmt::format(R"({{length: 1, loop: {}, events: [{{at: 1, call: Hear, with: [c, 3]}},
                {{at: 0, call: Hear, with: [a, 1]}}, {{at: 0.5, call: Lamp.Hear, with: [b, 2]}}]}})",
                                 loop));
            animator.Speed = speed;
            while (animator.CurrentState().NormalizedTime < 2.1f) RunFrames();
            const auto& heard = On<Lamp>("Holder").heard;
            // Two passes raise six events and the start of the third raises a again, which makes
            // 7. At speed 150 one frame covers 2.5 seconds and also reaches b in the third pass,
            // which makes 8.
            ASSERT_EQ(heard.size(), !loop ? 3u : speed < 100 ? 7u : 8u) << speed;
            for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], (std::array{"a1", "b2", "c3"}[i % 3]));
        }
    }
}

TEST_F(Animation, AReversedStateRaisesItsEventsInReverseAndItsTimeStillGrows) {
    for (const bool loop : {false, true}) {
        for (const float speed : {0.25f, 7.3f, 130.f}) {
            Animator& animator =
                Make(fmt::format(R"({{states: {{Back: {{speed: -1, clip: {{length: 1, loop: {}, ease: linear,
                tracks: {{Arm: {{at.x: {{0: 0, 1: 1}}}}}}, events: [{{at: 0, call: Hear, with: [a, 1]}},
                {{at: 0.5, call: Hear, with: [b, 2]}}, {{at: 1, call: Hear, with: [c, 3]}}]}}}}}}}})",
                                 loop));
            animator.Speed = 0;
            RunFrames(2);
            animator.Speed = speed;
            ASSERT_TRUE(RunUntil([&] { return animator.CurrentState().NormalizedTime > 2.1f; }));
            // Backwards, a pass begins at c and ends at a. At speed 130 a single frame covers
            // about 2.17 passes and must still raise all seven events in order.
            EXPECT_EQ(fmt::format("{}", fmt::join(On<Lamp>("Holder").heard, "")), loop ? "c3b2a1c3b2a1c3" : "c3b2a1")
                << speed;
            // In the third backward pass x falls from 1 as the time grows from 2, hence 3 minus
            // the time. Without a loop the clip rests at its first key.
            EXPECT_NEAR(Arm().x, loop ? 3 - animator.CurrentState().NormalizedTime : 0, 1e-3);
        }
    }
}

TEST_F(Animation, TurningRoundOnAnEventDoesNotRaiseItAgain) {
    Animator& animator = Make(
        "{length: 1, loop: true, events: [{at: 0.5, call: Hear, with: [b, 2]}, {at: 0.25, call: Hear, with: [a, 1]}]}");
    // Stops exactly on b, which is raised on arrival. Going back 1.1 seconds passes a, wraps round
    // and meets b once more, so a third b would mean that the turn itself had raised it.
    RunSeconds(0.5f);
    animator.Speed = -1;
    RunSeconds(1.1f);
    EXPECT_THAT(On<Lamp>("Holder").heard, ElementsAre("a1", "b2", "a1", "b2"));
}

TEST_F(Animation, AnEventMayDoAnythingToItsAnimator) {
    // The number is how often Hear is heard after React has done the deed at the same moment.
    // Destroying or deactivating the animator drops the remaining event, while changing its
    // controller or losing the model does not.
    const std::pair<std::function<void(Animator&)>, size_t> cases[] = {
        {[](Animator& animator) { animator.Owner().DestroyNow(); }, 0},
        {[](Animator& animator) { animator.DestroyNow(); }, 0},
        {[](Animator& animator) { animator.Owner().SetActive(false), animator.Play("Play"); }, 0},
        {[](Animator& animator) { animator.Controller = nullptr, animator.CurrentState(); }, 1},
        {[&](Animator& animator) {
             animator.Controller = content.Get<AnimatorController>("test/Figure"), animator.Advance(0);
         },
         1},
        {[](Animator&) { Named("Model").DestroyNow(); }, 1},
    };
    for (const auto& [deed, expected] : cases) {
        Animator& animator = Make(
            "{length: 1, tracks: {Arm: {at.x: 1}}, events: [{at: 0, call: React}, {at: 0, call: Hear, with: [a, 1]}]}");
        const Ref<Lamp> lamp = On<Lamp>("Holder");
        lamp->reaction = [&] { deed(animator); };
        RunFrames(3);
        // The reference is empty if the deed destroyed the lamp with its node.
        EXPECT_EQ(lamp ? lamp->heard.size() : 0, expected);
    }
}

TEST_F(Animation, AClipThatSwitchesItsOwnNodeOffIsHeardToItsEnd) {
    Make("{length: 0.5, tracks: {.: {active: {0: true, 0.5: false}}}, events: {at: 0.5, call: Hear, with: [done, 1]}}");
    // Switching the node on again plays the clip afresh, so the event is heard once more per
    // showing, although it falls on the very moment at which the node goes off.
    for (const size_t showings : {1, 2}) {
        Named("Holder").SetActive(true);
        RunSeconds(1);
        EXPECT_FALSE(Named("Holder").IsActive());
        EXPECT_EQ(On<Lamp>("Holder").heard.size(), showings);
    }
}

TEST_F(Animation, EveryLayerAndAGroupsEntrySeeATrigger) {
    Animator& animator = Make(R"({triggers: [Hit],
      states: {Idle: {transitions: {to: Hurt, when: Hit}}, Hurt: {entry: {to: Fall, when: Hit}, states: {Limp: , Fall: }}},
      layers: {Face: {states: {Calm: {transitions: {to: Wince, when: Hit}}, Wince: }}}})");
    // One trigger has to serve the transition to Hurt, the choice of Fall inside that group and
    // the second layer, all in one frame. Clearing it at its first use would leave Limp or Calm.
    animator.SetTrigger("Hit");
    RunFrames();
    EXPECT_EQ(animator.CurrentState(0).Name(), "Fall");
    EXPECT_EQ(animator.CurrentState(1).Name(), "Wince");
    EXPECT_FALSE(animator.GetBool("Hit"));
}

TEST_F(Animation, AModelThatReplacesItsNamesakeIsPosedInTheSameFrame) {
    Animator& animator = Make("{length: 1, loop: true, tracks: {Model/Arm: {at.x: 4}}}");
    RunFrames();
    Named("Model").Destroy();
    const Ref<Node> arm = Node::Create("Arm", Node::Create("Model", Named("Holder")));
    // Model/Arm must now lead to the new node and not to the destroyed one of the same name, and
    // there is a single frame to get there.
    animator.Rebind();
    RunFrames();
    EXPECT_EQ(arm->LocalPosition().x, 4);
}

TEST_F(Animation, DuringATransitionTheCurrentStateIsTheSource) {
    Animator& animator = Make("test/Figure");
    animator.SetInteger("Trick", 1);
    animator.SetBool("Jumping", true);
    // The fade takes 30 frames and is half done here, so x lies midway between Move's 0 and
    // Split's -10.
    RunFrames(16);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_TRUE(animator.CurrentState().IsTag("Idle"));
    EXPECT_NEAR(Arm().x, -5, 1e-2);
    RunFrames(15);
    const AnimatorStateInfo state = animator.CurrentState();
    // A state answers to its own name and to its path with or without the groups and the layer,
    // but only by whole parts, so plit fails.
    for (const char* name : {"Split", "HighJump.Split", "Base Layer.Split"}) EXPECT_TRUE(state.IsName(name)) << name;
    EXPECT_FALSE(state.IsName("plit"));
    EXPECT_EQ(state.FullPathId(), AnimationId("Base Layer.HighJump.Split"));
    EXPECT_EQ(state.Length, 2);
    RunSeconds(2.5f);
    // Split's time already ran during the half-second fade: 0.5 + 2.5 seconds over a length of 2
    // make 1.5. The time goes on past 1 although the clip does not loop.
    EXPECT_NEAR(animator.CurrentState().NormalizedTime, 1.5f, 1e-3);
}

TEST_F(Animation, PlayRestartsOnlyWithATimeAndRepeatedFadesStillArrive) {
    Animator& animator = Make("test/Figure");
    animator.Play("Spin");
    RunSeconds(1);
    // Without a time, playing the current state changes nothing, and neither does an empty name;
    // the time stays at 1 of 2 seconds.
    animator.Play("Spin");
    animator.Play("");
    EXPECT_NEAR(animator.CurrentState().NormalizedTime, 0.5f, 1e-3);
    animator.Play("Spin", 0, 0);
    animator.Speed = 0;
    RunFrames(5);
    EXPECT_EQ(animator.CurrentState().NormalizedTime, 0);

    animator.Speed = 1;
    // The fade's 0.1 is a share of Spin's 2 seconds, so it lasts 12 frames. Asking again each
    // frame must not restart it, or it would never arrive.
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_TRUE(animator.CurrentState().IsName("Spin"));
        animator.CrossFade("Split", 0.1f);
        RunFrames();
    }
    EXPECT_TRUE(animator.CurrentState().IsName("Split"));
    animator.CrossFadeSeconds("Spin", 1);
    RunSeconds(0.5f);
    // Playing the target of a running fade ends the fade but keeps the target's time, 0.5 of 2
    // seconds.
    animator.Play("Spin");
    EXPECT_NEAR(animator.CurrentState().NormalizedTime, 0.25f, 1e-3);
    animator.Play("Juggle");
    // A wrong name at run time is reported as a fault and does not throw.
    EXPECT_THAT(world.TakeFaults(), ElementsAre(HasSubstr("unknown animation state 'Juggle'")));
}

TEST_F(Animation, ATriggerIsUsedOnceAndWhatItsStateMovedGoesBackToRest) {
    Animator& animator = Make("test/Figure");
    animator.SetTrigger("Hit");
    RunFrames(2);
    EXPECT_FALSE(animator.GetBool("Hit"));
    EXPECT_NEAR(Named("Arm").LocalEuler().z, 90, 1e-2);
    // Ouch leaves by itself when its clip ends, as its transition has no condition. Move does not
    // key the turn, so the arm must return to rest and not keep the 90 degrees.
    RunSeconds(0.5f);
    EXPECT_TRUE(animator.CurrentState().IsName("Move"));
    EXPECT_EQ(Named("Arm").LocalEuler(), Vec3(0));
}

TEST_F(Animation, BlendsAndLayersMixAndReportTheirTravel) {
    Animator& animator = Make("test/Figure");
    Vec3 travelled(0);
    animator.Travelled.Connect(animator, [&](Vec3 step) { travelled += step; });
    animator.SetFloat("Forward", 1);
    animator.Play("Wave.Waving");
    RunFrames();
    // Forward 1 is a quarter of the way from 0 to 4, so x is a quarter of 8. The half-weight layer
    // takes y halfway from its rest of 1 to 3.
    EXPECT_THAT(Arm(), IsNear(Vec3(2, 2, 0)));

    travelled = Vec3(0);
    animator.SetFloat("Forward", 4);
    // At Forward 4 only the half-second clip counts; it passes twice in a second and travels 2
    // each time.
    RunSeconds(1);
    EXPECT_THAT(travelled, IsNear(Vec3(0, 0, 4)));
}

TEST_F(Animation, AReplacedModelIsAnimatedAndDeactivationStartsAfresh) {
    Animator& animator = Make("test/Figure");
    animator.Play("Spin");
    RunFrames();
    Named("Model").Destroy();
    const Ref<Node> arm = Node::Create("Arm", Node::Create("Costume", Named("Holder")));
    // There is no call to Rebind here: the animator finds the new arm by itself, even under a
    // model of another name.
    RunFrames(2);
    EXPECT_EQ(arm->LocalPosition().x, 10);

    // Disabling the component keeps the state, whereas deactivating its node returns the animator
    // to the starting state.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.CurrentState().IsName("Spin"));
    Named("Holder").SetActive(false);
    Named("Holder").SetActive(true);
    EXPECT_TRUE(animator.CurrentState().IsName("Move"));

    animator.Controller =
        content.Get<AnimatorController>(Value::Parse("{length: 1, tracks: {Arm: {at.z: 7}}}", "swap"));
    RunFrames();
    // The new clip does not key x, so Spin's 10 goes back to 0. This arm was created without a
    // position, so its y is 0 and not 1.
    EXPECT_EQ(arm->LocalPosition(), Vec3(0, 0, 7));
}

TEST_F(Animation, MistakesStopTheLoad) {
    const std::pair<const char*, const char*> cases[] = {
        {"Controller: test/Figure, StartState: Fly", "unknown animation state 'Fly'"},
        {"Controller: {states: {A: {transitions: {to: B}}}}", "unknown animation state 'B'"},
        {"Controller: {states: {A: {transitions: {to: A, when: Go}}}}", "unknown animation parameter 'Go'"},
        {"Controller: {length: 1, tracks: {Leg: {at.x: 1}}}", "unknown reference 'Leg'"},
        {"Controller: {length: 1, tracks: {.: {Lamp.Size: 1}}}", "unknown field 'Size'"},
        {"Controller: {length: 1, events: {at: 0, call: Shout}}", "unknown action 'Shout'"},
        {"Controller: {length: 1, events: {at: 0, call: Animator.Play, with: Fly}}", "unknown animation state 'Fly'"},
    };
    for (const auto& [fields, message] : cases) {
        EXPECT_THAT(
            LoadError(fmt::format("[{{name: A, Lamp: , Animator: {{{}}}, children: [{{name: Arm}}]}}]", fields)),
            HasSubstr(std::string("scenes/Test.yaml:1: ") + message));
    }
}

}  // namespace
}  // namespace hoplark
