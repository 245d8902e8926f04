/*
 * Loads small scenes of probes, which note each hook as Name.Hook, and compares the notes with the
 * order expected from loading, frames, destruction and scene changes. Heard() returns the notes
 * gathered since its last call and empties them, even when given a filter, so a bare call drops
 * the notes of the setup. Functions put in a probe's `on` map run inside the hook they are named
 * for, which lets a test change the tree in the middle of a walk.
 */
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Probe.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Lifecycle = ProbeTest;

constexpr const char* kFamily = "[{name: A, Probe: , children: [{name: Kid, Probe: }]}, {name: B, Probe: }]";

TEST_F(Lifecycle, HooksRunInSceneOrderStageByStage) {
    Load(kFamily);
    EXPECT_EQ(Heard(), "A.Create Kid.Create B.Create A.Enable Kid.Enable B.Enable A.Loaded Kid.Loaded B.Loaded");
    // Kid goes before its first frame, so neither Start nor any later frame hook may reach it.
    Named("Kid").DestroyNow();
    Heard();
    RunFrames();
    EXPECT_EQ(Heard(), "A.Start B.Start A.Step B.Step A.Frame B.Frame A.Late B.Late A.Gui B.Gui");
    Named("B").SetSiblingIndex(0);
    RunFrames();
    EXPECT_EQ(Heard("Frame"), "B.Frame A.Frame");
}

TEST_F(Lifecycle, ADisabledComponentIsCreatedAndFoundAndAnInactiveOneIsNeither) {
    Load("[{name: Off, Probe: {Enabled: false}}, {name: Asleep, active: false, Probe: }]");
    RunFrames(2);
    EXPECT_EQ(Heard(), "Off.Create");
    EXPECT_EQ(Scenes::FindAll<Probe>().size(), 1u);
    EXPECT_EQ(Scenes::FindAll<Probe>(Include::Inactive).size(), 2u);

    ProbeOn("Off").SetEnabled(true);
    // The copy is inactive like its original and gets Create only on activation, directly followed
    // by Enable.
    Named("Asleep").Copy()->SetActive(true);
    Node::Create("New")->Attach<Probe>();
    EXPECT_EQ(Heard(), "Off.Enable Asleep.Create Asleep.Enable New.Create New.Enable");
    RunFrames(2);
    EXPECT_EQ(Heard("Start"), "Off.Start Asleep.Start New.Start");
    // This finds the original, not the active copy. It was never created, so its end calls no
    // hook.
    Named("Asleep").DestroyNow();
    EXPECT_EQ(Heard(), "");
}

TEST_F(Lifecycle, TheFirstOnCreateFindsTheEnginesComponentsAtWork) {
    Load(R"(
- name: Hall
  active: false
  Probe:
  children:
    - {name: Eye, tag: MainCamera, Camera: , SoundSource: {Clip: ui/Click}, ParticleEffect: {PlayOnEnable: true}}
    - {name: Floor, at: [0, -2, 0], BoxCollider: })");
    // Hall is inactive, so the function is in place before any hook runs. Its probe comes first in
    // scene order, yet the components below it must already answer, and the Play and Stop made
    // here must outlast the rest of the activation, PlayOnEnable included.
    ProbeOn("Hall").on["Create"] = [] {
        EXPECT_TRUE(Camera::Main());
        EXPECT_TRUE(Physics::CastRay({Vec3(0), -kUp}));
        On<SoundSource>("Eye").Play();
        On<ParticleEffect>("Eye").Stop();
    };
    Named("Hall").SetActive(true);
    EXPECT_TRUE(On<SoundSource>("Eye").IsPlaying());
    EXPECT_FALSE(On<ParticleEffect>("Eye").IsPlaying());
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndThenReferencesNotice) {
    Load(kFamily);
    const Ref<Probe> kid = ProbeOn("Kid");
    bool kidWasThere = false;
    // The request comes in the middle of Frame, but A and Kid still get Late and Gui before they
    // are disabled.
    ProbeOn("B").on["Frame"] = [&] { Named("A").Destroy(); };
    // A's Destroy runs before Kid's, and a reference to Kid must still hold at that moment.
    ProbeOn("A").on["Destroy"] = [&] { kidWasThere = static_cast<bool>(kid); };
    RunFrames();
    EXPECT_THAT(Heard(), testing::EndsWith("Kid.Gui B.Gui A.Disable Kid.Disable A.Destroy Kid.Destroy"));
    EXPECT_TRUE(kidWasThere);
    EXPECT_FALSE(kid);
    EXPECT_THAT([&] { kid->Note("x"); }, testing::ThrowsMessage<DeadReference>(HasSubstr("Probe 'Kid'")));

    // B's function looks up A in every frame, and A is gone by now.
    ProbeOn("B").on.clear();
    const Ref<Node> later = Named("B");
    later->Destroy(0.5f);
    // A frame lasts 1/60 s, so 0.5 s is 30 frames: B lives through 29 and goes in the next.
    RunFrames(29);
    EXPECT_TRUE(later);
    RunFrames();
    EXPECT_FALSE(later);
}

// Whatever a hook does to the tree, nothing destroyed is called again, and each created probe is destroyed exactly
// once.
TEST_F(Lifecycle, AnyHookMayDestroyAnything) {
    for (const char* hook : {"Enable", "Start", "Step", "Frame", "Late", "Gui", "Disable", "Destroy"}) {
        for (const char* actor : {"A", "Kid", "B"}) {
            for (const char* victim : {"A", "Kid", "B"}) {
                for (const bool wholeNode : {true, false}) {
                    SCOPED_TRACE(fmt::format("{}.{} destroys {} {}", actor, hook, victim, wholeNode));
                    Load(kFamily);
                    // The hook can fire again after its victim has gone, so it holds a reference
                    // and tests it before use.
                    ProbeOn(actor).on[hook] = [wholeNode, probe = Ref<Probe>(ProbeOn(victim))] {
                        if (probe) wholeNode ? probe->Owner().DestroyNow() : probe->DestroyNow();
                    };
                    const Ref<Node> switched = Named(actor);
                    RunFrames(2);
                    // Enable ran during Load, before the function was set. Switching the node off
                    // and on gives Disable and Enable their turn, provided the actor outlived the
                    // frames.
                    for (const bool active : {false, true}) {
                        if (switched) switched->SetActive(active);
                    }
                    // Unloading destroys the survivors, so from here each of the three probes must
                    // have its Destroy note.
                    Load("[]");

                    // The added space lets the last note match a search such as "A.Destroy " as
                    // well.
                    const std::string heard = Heard() + " ";
                    for (const std::string name : {"A", "Kid", "B"}) {
                        const size_t destroyed = heard.find(name + ".Destroy ");
                        ASSERT_NE(destroyed, std::string::npos) << heard;
                        // If the first Destroy note is also the probe's last note of any kind, it
                        // was destroyed once and never called again.
                        ASSERT_EQ(heard.rfind(name + "."), destroyed) << heard;
                    }
                }
            }
        }
    }
}

TEST_F(Lifecycle, AChildCanBeRescuedAndListsSurviveChangesUnderAWalk) {
    Load(kFamily);
    // Kid moves to B while A is already being destroyed, and must escape both Disable and Destroy.
    ProbeOn("A").on["Disable"] = [&] { Named("Kid").SetParent(Named("B")); };
    Named("A").DestroyNow();
    EXPECT_EQ(Named("Kid").Path(), "B/Kid");
    EXPECT_TRUE(ProbeOn("Kid").IsLive());

    Node& parent = Named("B");
    for (int i = 0; i < 3; ++i) Node::Create("More", parent);
    int visited = 0;
    // B holds Kid and three More nodes. Visiting Kid destroys the third More, visiting the first
    // More destroys the second, and the two dead references left in the walk are skipped, which
    // makes two visits.
    for (const Ref<Node>& child : parent.Children()) {
        if (!child) continue;
        ++visited;
        parent.Child(parent.ChildCount() - 1)->DestroyNow();
    }
    EXPECT_EQ(visited, 2);
}

TEST_F(Lifecycle, ANodeThatLeavesInItsOnDestroyLeavesThatComponentBehind) {
    Load(kFamily);
    const Ref<Probe> kid = ProbeOn("Kid");
    // The node leaves A in time to survive, but its probe is already in its own Destroy and cannot
    // be saved.
    kid->on["Destroy"] = [&] { kid->Owner().SetParent({}); };
    Named("A").DestroyNow();
    EXPECT_TRUE(Named("Kid").IsActive());
    EXPECT_FALSE(kid || Named("Kid").Get<Probe>());
}

TEST_F(Lifecycle, SearchesRunDepthFirstInSiblingOrder) {
    Load(R"(
- {name: Shut, active: false, tag: Door, children: [{name: Door0, tag: Door, Probe: }]}
- {name: Hall, children: [{name: Wing, children: [{name: Door1, tag: Door, Probe: }]}, {name: Door2, tag: Door, Probe: }]}
- {name: Door3, tag: Door, Probe: })");
    // Shut is inactive and hides Door0 beneath it. Door1 lies deeper than Door2 but comes first,
    // because Wing is searched to the bottom before its sibling.
    EXPECT_EQ(Scenes::FindNameContaining("oor")->Name(), "Door1");
    EXPECT_EQ(Scenes::FindNameContaining("oor", Include::Inactive)->Name(), "Door0");
    EXPECT_EQ(Scenes::FindTagged("Door")->Name(), "Door1");
    EXPECT_EQ(Scenes::FindAllTagged("Door", Include::Inactive).size(), 5u);
    EXPECT_FALSE(Scenes::FindNamed("Door0"));
    Named("Door2").SetSiblingIndex(0);
    EXPECT_EQ(Named("Hall").Find<Probe>()->Owner().Name(), "Door2");
}

TEST_F(Lifecycle, WhatHooksMakeWhileASceneGoesGoesWithIt) {
    Load(kFamily);
    // Puff is made while the old scene is being unloaded; it must not leak into the next one.
    ProbeOn("B").on["Destroy"] = [] { Node::Create("Puff")->Attach<Probe>(); };
    Heard();
    Load("[]");
    EXPECT_EQ(Heard("Puff"), "Puff.Create Puff.Enable Puff.Disable Puff.Destroy");
    EXPECT_TRUE(Scenes::Active().Roots().empty());
}

TEST_F(Lifecycle, FocusPauseAndQuitReachLiveComponents) {
    Load("[{name: A, Probe: }, {name: Off, Probe: {Enabled: false}}]");
    Heard();
    world.SetFocus(false);
    // Only real changes are told: the first false and the second true do nothing, which leaves one
    // Pause and one Resume.
    for (const bool paused : {false, true, true, false}) world.SetPaused(paused);
    world.Quit();
    // Off was created but never enabled, so it hears Destroy alone.
    EXPECT_EQ(Heard(), "A.Focus A.Pause A.Resume A.Quit A.Disable A.Destroy Off.Destroy");
}

TEST_F(Lifecycle, AnExceptionEndsOneHookAndIsReportedWithThePath) {
    Load(kFamily);
    ProbeOn("Kid").on["Frame"] = [] { throw std::runtime_error("oops"); };
    RunFrames();
    EXPECT_EQ(Heard("Frame"), "A.Frame Kid.Frame B.Frame");
    EXPECT_THAT(world.TakeFaults(), ElementsAre("OnFrame of Probe on 'A/Kid': oops"));
}

TEST_F(Lifecycle, OfTwoSingleLoadsTheLastWinsAndWhatIsKeptSurvives) {
    content.Provide("scenes/First.yaml", "[{name: One, Probe: }]");
    content.Provide("scenes/Second.yaml", "[{name: Two, Probe: }]");
    Load(kFamily);
    Named("B").KeepAcrossScenes();
    RunFrames();
    // Neither load has happened yet when the second is asked for. The names also show that case
    // does not matter.
    const SceneLoad first = Scenes::Load("first");
    SceneLoad second = Scenes::Load("SECOND");
    Heard();
    world.Settle();
    // One is never created, yet its load counts as done. B is kept, so it skips Disable and
    // Destroy and hears Loaded again with the new scene.
    EXPECT_EQ(Heard(), "A.Disable Kid.Disable A.Destroy Kid.Destroy Two.Create Two.Enable B.Loaded Two.Loaded");
    EXPECT_TRUE(first.IsDone() && second.IsDone());

    second = Scenes::Load("Test");
    // The held load does not block the additive one, which joins Second; once released, it
    // replaces both.
    second.AllowActivation(false);
    Scenes::Load("First", LoadMode::Additive);
    RunFrames(3);
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("Second", "First"));
    EXPECT_FALSE(second.IsDone());
    second.AllowActivation(true);
    RunFrames();
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("Test"));
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
    Load("[{name: A, Probe: }]");
    int steps = 0;
    // Counts only steps of exactly one frame's length: scale changes how many steps run, never how
    // long each is. At 0.1, 60 frames give 6 steps; at 2.5 they give 150.
    ProbeOn("A").on["Step"] = [&] { steps += Time::Delta() == kFrameSeconds; };
    for (const auto& [scale, expected] : {std::pair{1.f, 60}, {0.1f, 6}, {0.f, 0}, {2.5f, 150}}) {
        steps = 0;
        Time::SetScale(scale);
        RunFrames(60);
        EXPECT_EQ(steps, expected) << scale;
    }
    // Four runs of one second each: scaled time adds up to 1 + 0.1 + 0 + 2.5 = 3.6, real time to
    // 4.
    EXPECT_NEAR(Time::Now(), 3.6f, 1e-4);
    EXPECT_NEAR(Time::RealNow(), 4, 1e-4);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseEvenUnderAMirror) {
    Load("[{name: P, at: [1, 2, 3], turn: [0, 90, 0], scale: [-2, 2, 2]}, {name: N, at: [5, 0, 0], turn: [0, 90, 0]}]");
    Node& node = Named("N");
    node.SetParent(Named("P"));
    EXPECT_THAT(node.Position(), IsNear(Vec3(5, 0, 0)));
    EXPECT_THAT(node.WorldScale(), IsNear(Vec3(1)));
    EXPECT_THAT(node.PointToLocal(node.PointToWorld({1, 2, 3})), IsNear(Vec3(1, 2, 3)));
    Named("P").Move({0, 1, 0});
    EXPECT_THAT(node.Position(), IsNear(Vec3(5, 1, 0)));
    // N is now a child of P, so this would close a loop in the tree.
    EXPECT_THROW(Named("P").SetParent(node), std::logic_error);
}

}  // namespace
}  // namespace hoplark
