/*
 * Loads small scenes with the components that switch, remove and report on objects, lets time pass
 * and checks what is on, off or gone. The trigger cases move a player's shapes in and out of a
 * zone and watch a Lamp switched by events and a Near flag on an animator below the zone. Two of
 * them use a player of two shapes, since leaving counts only when both are out and the leave delay
 * has passed. Positions are set directly, so frames must run before a contact is noticed.
 */
#include "../CoreTest.h"
#include "core/motion/Shakes.h"
#include "core/objects/ContactRelays.h"
#include "core/objects/Removers.h"
#include "core/objects/Switches.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace hoplark {
namespace {

using ObjectBehaviours = CoreTest;

TEST_F(ObjectBehaviours, DelayedSwitchesRunSideBySide) {
    Load(R"(
- {name: Board, EnableDisableObjects: {EnableObjects: [Lamp, Flash], DisableObjects: [Lamp]}}
- {name: Lamp, active: false}
- {name: Flash, active: false, DeActivateAfterTime: {Delay: 0.5}})");
    auto& board = On<EnableDisableObjects>("Board");
    // Ordered before the earlier switch on purpose: the second call must not cancel or hold up the
    // first.
    board.DisableObjWithDelay(2);
    board.EnableObjWithDelay(1);
    // Lamp and Flash came on at 1 second. Flash turns itself off half a second later, at 1.5, and
    // Lamp goes off at 2, so both are on at 1.4 and both off at 2.1.
    RunSeconds(1.4f);
    EXPECT_TRUE(Named("Lamp").IsActive() && Named("Flash").IsActive());
    RunSeconds(0.7f);
    EXPECT_FALSE(Named("Lamp").IsActive() || Named("Flash").IsActive());
    board.EnableAndDisableOBJ();
    RunFrames();
    // Lamp is in both lists and ends up off, so enabling comes before disabling.
    EXPECT_TRUE(!Named("Lamp").IsActive() && Named("Flash").IsActive());
}

TEST_F(ObjectBehaviours, WhatHasServedIsClearedAway) {
    Load(R"(
- {name: Top, DeleteOnCreate: {}}
- {name: Holder, children: [{name: Guide, DeleteOnCreate: {}}]}
- {name: List, DeleteChildrenAtRuntime: {}, children: [{name: Sample}]}
- {name: Pad, DisableMobileContent: {}, children: [{name: Stick, active: false, PlatformDisable: {}}]}
- {name: Tilt, PlatformDisable: {disableOnPlatform: Desktop}}
- {name: Fountain, ParticleEffect: {Loop: true, Rate: 5}, AutoDestruct: {}}
- {name: Spent, AutoDestruct: {}})");
    RunSeconds(0.4f);
    // Top has no parent: it is switched off and loses the component, but the node remains. Guide,
    // which has a parent, is removed altogether.
    EXPECT_FALSE(Named("Top").IsActive() || Named("Top").Get<DeleteOnCreate>() || Named("Tilt").IsActive());
    EXPECT_EQ(Named("Holder").ChildCount() + Named("List").ChildCount(), 0);
    // Stick starts switched off and is on by now. Spent has no effect to wait for, yet it is still
    // there at 0.4 seconds and goes before 0.6.
    EXPECT_TRUE(Named("Stick").IsActive() && Scenes::FindNamed("Spent"));
    RunSeconds(0.2f);
    EXPECT_FALSE(Scenes::FindNamed("Spent"));
    // A looping effect never finishes, so its node is kept.
    EXPECT_TRUE(Scenes::FindNamed("Fountain"));
}

// The two markers only name what a node is; for all its name, the second hides nothing.
TEST_F(ObjectBehaviours, MarkersLeaveWhatTheyMarkAsItIs) {
    Load(R"(
- name: Cushion
  SoftBody: {}
  DisableChilderensRenders: {}
  MeshRenderer: {Model: {sphere: 0.5}}
  children: [{name: Cover, MeshRenderer: {Model: {sphere: 0.6}}}])");
    RunFrames();
    EXPECT_TRUE(Named("Cushion").Get<SoftBody>() && Named("Cushion").Get<DisableChilderensRenders>());
    EXPECT_TRUE(On<MeshRenderer>("Cushion").IsEnabled() && On<MeshRenderer>("Cover").IsEnabled());
    EXPECT_TRUE(Named("Cover").IsActive());
}

TEST_F(ObjectBehaviours, RelaysAnswerOnlyToTheirTags) {
    Load(R"(
- name: Zone
  BoxCollider: {IsTrigger: true}
  CollisionChecker: {tagList: [Ball]}
  MessageTrigger: {LeaveDelay: 0}
  ExecuteEventOnTrigger:
    events: {on: Lamp, call: SetActive, with: true}
    onExitEvents: {on: Lamp, call: SetActive, with: false}
  children: [{name: Door, Animator: {Controller: {bools: Near, states: {Rest: }}}}]
- {name: Lamp, active: false}
- {name: Kid, tag: Player, at: [5, 0, 0], SphereCollider: {}}
- {name: Ball, tag: Ball, at: [5, 0, 0], SphereCollider: {}})");
    RunFrames();
    for (const std::string visitor : {"Kid", "Ball"}) {
        for (const bool inside : {true, false}) {
            // Vec3(5) sets all three coordinates, which is well clear of the zone. Each visitor
            // leaves before the next one comes, so the two tags are tested apart.
            Named(visitor).SetPosition(Vec3(inside ? 0 : 5));
            RunFrames();
            // The message and event triggers answer to the Player tag by default; the checker
            // listens only for the tag in its list.
            EXPECT_EQ(Named("Lamp").IsActive(), inside && visitor == "Kid");
            EXPECT_EQ(On<Animator>("Door").GetBool("Near"), inside && visitor == "Kid");
            EXPECT_EQ(On<CollisionChecker>("Zone").colliding, inside && visitor == "Ball");
        }
    }
}

TEST_F(ObjectBehaviours, APlayerGrazingTheEdgeOfAMessageTriggerStaysNearUntilAllOfItHasBeenGoneAWhile) {
    Load(R"(
- name: Zone
  SphereCollider: {Radius: 2, IsTrigger: true}
  MessageTrigger: {LeaveDelay: 0.4}
  children: [{name: Board, Animator: {Controller: {bools: Near, states: {Rest: }}}}]
- name: Kid
  tag: Player
  at: [5, 0, 0]
  SphereCollider: {Radius: 0.3}
  children: [{name: Hand, tag: Player, at: [0.5, 0, 0], SphereCollider: {Radius: 0.2}}])");
    RunFrames();
    const auto near = [] { return On<Animator>("Board").GetBool("Near"); };
    // The zone reaches 2 from the origin, so the body of radius 0.3 touches it up to 2.3 and the
    // hand of 0.2 up to 2.2. With the body at -2 the hand is at -1.5.
    Named("Kid").SetPosition({-2, 0, 0});  // both shapes inside
    RunFrames();
    ASSERT_TRUE(near());
    // The body steps out while the hand is in, then back: never gone.
    for (const float x : {-2.4f, -2.f, -2.4f, -2.f}) {
        Named("Kid").SetPosition({x, 0, 0});
        RunFrames();
        EXPECT_TRUE(near()) << x;
    }
    // At -2.9 the hand is at -2.4, past its 2.2, so nothing touches the zone. Six frames are a
    // tenth of a second, well below the delay of 0.4.
    Named("Kid").SetPosition({-2.9f, 0, 0});  // both out for a moment, then the hand again
    RunFrames(6);
    Named("Kid").SetPosition({-2.4f, 0, 0});
    // A full second is longer than the delay, so a leave still pending from the short absence
    // would show here. Coming back has to cancel it.
    RunSeconds(1);
    EXPECT_TRUE(near());
    Named("Kid").SetPosition({-9, 0, 0});
    // The wait after the last exit is checked from both sides: still near at 0.3 seconds, gone at
    // 0.5.
    RunSeconds(0.3f);
    EXPECT_TRUE(near());
    RunSeconds(0.2f);
    EXPECT_FALSE(near());
}

TEST_F(ObjectBehaviours, ATriggerWithALeaveDelayCallsOnceForAWalkAlongItsEdge) {
    Load(R"(
- name: Zone
  SphereCollider: {Radius: 2, IsTrigger: true}
  ExecuteEventOnTrigger:
    LeaveDelay: 0.4
    events: {on: Lamp, call: SetActive, with: true}
    onExitEvents: {on: Lamp, call: SetActive, with: false}
- {name: Lamp, active: false}
- name: Kid
  tag: Player
  at: [5, 0, 0]
  SphereCollider: {Radius: 0.3}
  children: [{name: Hand, tag: Player, at: [0.5, 0, 0], SphereCollider: {Radius: 0.2}}])");
    RunFrames();
    const auto lit = [] { return Named("Lamp").IsActive(); };
    Named("Kid").SetPosition({-2, 0, 0});
    RunFrames();
    ASSERT_TRUE(lit());
    // Along the edge: the body in and out with the hand in, then all of it out for a moment and back.
    for (const float x : {-2.4f, -2.f, -2.4f, -2.9f, -2.9f, -2.4f, -2.f}) {
        Named("Kid").SetPosition({x, 0, 0});
        RunFrames(4);
        EXPECT_TRUE(lit()) << x;
    }
    // Now the player is gone for good, and the exit events follow once the delay is over.
    Named("Kid").SetPosition({-9, 0, 0});
    RunSeconds(0.3f);
    EXPECT_TRUE(lit());
    RunSeconds(0.2f);
    EXPECT_FALSE(lit());
}

TEST_F(ObjectBehaviours, APlayerShapeSwitchedOffOrDestroyedInsideATriggerCountsAsGone) {
    // In none of these cases does the shape move out of the zone, so the triggers have to notice
    // its disappearance. Otherwise Lamp and Near would stay on for good.
    const std::pair<const char*, void (*)(Node&)> ends[] = {
        {"switched off", [](Node& kid) { kid.Get<Collider>()->SetEnabled(false); }},
        {"node switched off", [](Node& kid) { kid.SetActive(false); }},
        {"destroyed", [](Node& kid) { kid.Get<Collider>()->DestroyNow(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Load(R"(
- name: Zone
  SphereCollider: {Radius: 2, IsTrigger: true}
  MessageTrigger: {}
  ExecuteEventOnTrigger:
    LeaveDelay: 0.4
    events: {on: Lamp, call: SetActive, with: true}
    onExitEvents: {on: Lamp, call: SetActive, with: false}
  children: [{name: Board, Animator: {Controller: {bools: Near, states: {Rest: }}}}]
- {name: Lamp, active: false}
- {name: Kid, tag: Player, at: [5, 0, 0], SphereCollider: {Radius: 0.3}})");
        RunFrames();
        Named("Kid").SetPosition(Vec3(0));
        RunFrames();
        // Both signs must be on before the shape goes, or finding them off afterwards would prove
        // nothing.
        ASSERT_TRUE(On<Animator>("Board").GetBool("Near"));
        ASSERT_TRUE(Named("Lamp").IsActive());
        end(Named("Kid"));
        // Half a second covers the event trigger's delay of 0.4 and also the delay that
        // MessageTrigger has by default.
        RunSeconds(0.5f);
        EXPECT_FALSE(On<Animator>("Board").GetBool("Near"));
        EXPECT_FALSE(Named("Lamp").IsActive());
    }
}

}  // namespace
}  // namespace hoplark
