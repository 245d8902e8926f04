/*
 * Puts spectators into a game and checks when they cheer, where they look and where they walk. A
 * cheer starts as a request, through DoCheer or the game's CheerDistibutor; a running frame then
 * takes the request, waits and fires the animator. Tests that look at requests alone run no frames
 * between asking and checking, while the others let time pass. Facing and walking are measured
 * against the StandIn node, which the tests move about.
 */
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "minigame/crowd/CheerCharacter.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/spawning/Waypoint.h"

namespace hoplark {
namespace {

/// A game with spectators round a stand-in for the avatar, who stands at (6, 0, 0). Their animator has the parameters
/// of a spectator's and no clips.
class Spectators : public MiniGameTest {
protected:
    // `more` lands inside the braces of CheerCharacter and so must start with a comma. Both ends
    // of WaitRange are 0.5, which fixes the delay before a cheer and lets the tests count frames.
    static std::string Spectator(const std::string& name, const std::string& at, const std::string& more = "") {
        return fmt::format(R"(
- name: {}
  at: {}
  Animator:
    Controller: {{floats: [Speed, RandomIdle], ints: [CheerID, RandomID], bools: {{isCheering: false, isStrafe: true}},
                 states: {{Stand: }}}}
  CheerCharacter: {{Avatar: StandIn, WaitRange: [0.5, 0.5]{}}}
)",
                           name, at, more);
    }

    // The fans stand in a row 1 apart at z = -4. `meter` is pasted into the braces of CheerMeter
    // and needs a leading comma too.
    void LoadCrowd(int count, const std::string& meter = "") {
        std::string scene = "- {name: StandIn, at: [6, 0, 0]}\n";
        std::string list;
        for (int i = 0; i < count; ++i) {
            scene += Spectator(fmt::format("Fan{}", i), fmt::format("[{}, 0, -4]", i));
            list += fmt::format("{}Fan{}", i ? ", " : "", i);
        }
        LoadGame("{StartTime: 100}",
                 "CheerMeter: {UseCheerMeter: true, UseCheerNPS: true, CheerNPCs: [" + list + "]" + meter + "}", scene);
    }

    static CheerCharacter& Fan(int i) { return On<CheerCharacter>(fmt::format("Fan{}", i)); }
    static Animator& Moves(int i) { return On<Animator>(fmt::format("Fan{}", i)); }
};

TEST_F(Spectators, TheMeterSetsHowManyAreToldToCheer) {
    LoadCrowd(4);
    Reveal();
    const struct {
        float fill;
        int told;
    } cases[] = {{0, 0}, {10, 0}, {12.5f, 0}, {13, 1}, {50, 2}, {60, 2}, {70, 3}, {99, 4}, {100, 4}};
    for (const auto& c : cases) {
        // Cleared on each pass, so that requests from the case before are not counted again. No
        // frame runs in between, as that would let the fans take their requests.
        for (int i = 0; i < 4; ++i) Fan(i).isDirectedToCheer = false;
        Game().CheerMeter.SuccessProcentage = c.fill;
        Game().CheerDistibutor();
        int told = 0;
        for (int i = 0; i < 4; ++i) told += Fan(i).isDirectedToCheer;
        EXPECT_EQ(told, c.told) << c.fill << " per cent";
    }
}

TEST_F(Spectators, AFullerMeterMeansAWilderCheer) {
    LoadCrowd(1);
    const struct {
        float fill;
        int intensity;
        bool cheers;
    } cases[] = {{0, 0, false},    {12.5f, 0, true}, {13, 1, true},    {37.5f, 2, true},
                 {62.5f, 2, true}, {63, 3, true},    {87.5f, 4, true}, {100, 4, true}};
    for (const auto& c : cases) {
        Fan(0).isDirectedToCheer = false;
        Fan(0).DoCheer(c.fill);
        EXPECT_EQ(Fan(0).CheerIntensity, c.intensity) << c.fill;
        EXPECT_EQ(Fan(0).isDirectedToCheer, c.cheers) << c.fill;
    }
}

TEST_F(Spectators, ACheerBeginsAfterItsDelayAndLastsItsTime) {
    LoadCrowd(1);
    Reveal();
    Fan(0).DoCheer(100);
    RunFrames(1);
    EXPECT_TRUE(Fan(0).isBusy);
    EXPECT_FALSE(Fan(0).isDirectedToCheer) << "the request is taken";
    int cheerFrames = 0, firstFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        if (Moves(0).GetBool("isCheering")) {
            ++cheerFrames;
            if (firstFrame < 0) firstFrame = frame;
        }
    }
    EXPECT_EQ(cheerFrames, 1) << "one frame of the trigger";
    // The delay of 0.5 seconds is 30 frames, and one of them ran before the loop, which leaves 29.
    EXPECT_NEAR(firstFrame, 29, 1) << "half a second late";
    EXPECT_EQ(Moves(0).GetInteger("CheerID"), 4);

    // Asked again twice while busy: once more after the cool-down, as wildly as the last request said.
    Fan(0).DoCheer(100);
    // A newer request replaces the waiting one: 40 / 25 is 1.6, so the next CheerID is 2, not 4.
    Fan(0).DoCheer(40);
    RunSeconds(1.5f);
    EXPECT_TRUE(Fan(0).isBusy);
    EXPECT_TRUE(Fan(0).isDirectedToCheer) << "waiting for the cheer to end";
    // About 3.3 seconds after the first cheer began, its time is over and the waiting request is
    // taken.
    RunSeconds(0.8f);
    EXPECT_FALSE(Fan(0).isDirectedToCheer);
    // Covers the half-second delay of the second cheer, after which its CheerID is set.
    RunSeconds(0.6f);
    EXPECT_EQ(Moves(0).GetInteger("CheerID"), 2);
    RunSeconds(2.5f);
    EXPECT_FALSE(Fan(0).isBusy);
}

// The cheer's routine ends with the spectator's object; brought back, the spectator is free to cheer again.
TEST_F(Spectators, ASpectatorPutAwayMidCheerCheersAgainWhenBack) {
    LoadCrowd(1);
    Reveal();
    Fan(0).DoCheer(100);
    RunFrames(1);
    ASSERT_TRUE(Fan(0).isBusy);
    // Only one frame has passed, so the routine is still waiting out its delay and can no longer
    // clear isBusy itself. Left set, the flag would block later requests.
    Named("Fan0").SetActive(false);
    RunFrames(1);
    Named("Fan0").SetActive(true);
    // Checked before another frame runs: switching the object on is enough to free the spectator.
    EXPECT_FALSE(Fan(0).isBusy);
    Fan(0).DoCheer(100);
    RunSeconds(1);
    EXPECT_TRUE(Fan(0).isBusy) << "the new request is taken";
    EXPECT_FALSE(Fan(0).isDirectedToCheer);
}

TEST_F(Spectators, TheyTurnToTheAvatarAtTheirOwnPace) {
    LoadCrowd(1);
    Reveal();
    Node& fan = Named("Fan0");
    const Vec3 toAvatar = Normalized(Vec3(6, 0, 4));
    const float before = Angle(fan.Forward(), toAvatar);
    RunFrames(1);
    const float turned = before - Angle(fan.Forward(), toAvatar);
    // At 60 frames a second one frame turns it 2.5 / 60 radians, about 2.39 degrees.
    EXPECT_NEAR(turned, Degrees(2.5f / 60), 0.05f) << "2.5 radians a second";
    // 1.5 seconds allow 3.75 radians, more than a half turn, so the fan gets round from any
    // starting direction.
    RunSeconds(1.5f);
    EXPECT_LT(Angle(fan.Forward(), toAvatar), 1);
    Named("StandIn").SetPosition({-6, 0, 0});
    RunSeconds(2);
    EXPECT_LT(Angle(fan.Forward(), Normalized(Vec3(-6, 0, 4))), 1) << "and follow it";
    EXPECT_NEAR(fan.Forward().y, 0, 1e-4f) << "upright";
}

TEST_F(Spectators, APauseOrAFreezeHoldsThemStill) {
    LoadCrowd(1);
    Reveal();
    Node& fan = Named("Fan0");
    for (const bool pause : {true, false}) {
        // The avatar changes sides on each pass, so there is a turn to make once the hold ends.
        // Without that, a still fan would prove nothing.
        Named("StandIn").SetPosition(pause ? Vec3(-6, 0, 0) : Vec3(6, 0, 0));
        if (pause)
            Game().SetPaused(true);
        else
            Game().SetFrozen(true);
        const Quat facing = fan.Rotation();
        RunSeconds(1);
        EXPECT_EQ(Moves(0).Speed, 0) << pause;
        EXPECT_LT(Angle(fan.Rotation(), facing), 1e-3f) << pause;
        if (pause)
            Game().SetPaused(false);
        else
            Game().SetFrozen(false);
        // Two frames turn the fan by just under 5 degrees, well over the 0.1 asked for.
        RunFrames(2);
        EXPECT_EQ(Moves(0).Speed, 1) << "the animation goes on as it was";
        EXPECT_GT(Angle(fan.Rotation(), facing), 0.1f);
    }
}

TEST_F(Spectators, AWalkerFollowsTheAvatarAlongItsWaypointsAndMovesItsLegs) {
    std::string scene = "- {name: StandIn, at: [4, 0, 6]}\n- name: Path\n  children:\n";
    // Five waypoints in a line at x = -4, -2, 0, 2 and 4, each linked to its neighbours by
    // relative paths. The two ends have one link, hence the checks on `i`.
    for (int i = 0; i < 5; ++i) {
        std::string links;
        if (i > 0) links += fmt::format("../W{}", i - 1);
        if (i < 4) links += fmt::format("{}../W{}", links.empty() ? "" : ", ", i + 1);
        scene +=
            fmt::format("    - {{name: W{}, at: [{}, 0, 10], Waypoint: {{Connections: [{}]}}}}\n", i, i * 2 - 4, links);
    }
    scene += Spectator("Fan0", "[0, 5, 0]", ", UseWaypointSystem: W0, State: walk, CharacterInfo: {MaxSpeed: 3}");
    LoadGame("{StartTime: 100}", "", scene);
    Reveal();
    Node& fan = Named("Fan0");
    EXPECT_THAT(fan.Position(), IsNear(Vec3(-4, 0, 10), 0.05f)) << "put on its first waypoint";
    float fastest = 0;
    // The path is 8 long and the top speed is 3, so 8 seconds leave ample time to arrive and stop.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        RunFrames(1);
        fastest = std::max(fastest, std::abs(Moves(0).GetFloat("Speed")));
    }
    EXPECT_THAT(fan.Position(), IsNear(Vec3(4, 0, 10), 0.05f)) << "at the waypoint nearest the avatar";
    EXPECT_GT(fastest, 0.9f) << "its legs walked at nearly its top speed";
    EXPECT_EQ(Moves(0).GetFloat("Speed"), 0) << "and stand still now";

    // W1 at x = -2 and W2 at x = 0 are equally far from x = -1. Coming from W4 the walker reaches
    // W2 first and stays, since going on would bring it no nearer.
    Named("StandIn").SetPosition({-1, 0, 6});
    RunSeconds(6);
    EXPECT_THAT(fan.Position(), IsNear(Vec3(0, 0, 10), 0.05f)) << "back to the middle, not past it";
}

TEST_F(Spectators, AThrowerGoesToTheInteractableNearestTheAvatarAndOneWhoStaysStandsOnWhatIsUnderIt) {
    const std::string pool = R"(
- {name: StandIn, at: [6, 0, 0]}
- name: Spots
  children:
    - {name: Start, at: [0, 0, 8], Waypoint: {}}
    - {name: West, at: [-6, 0, 8], Waypoint: {Type: interactable}}
    - {name: East, at: [5, 0, 8], Waypoint: {Type: interactable}}
- {name: Bench, at: [-5, 0.5, -4], BoxCollider: {Size: [2, 1, 2]}}
)";
    LoadGame("{StartTime: 100}", "",
             pool + Spectator("Fan0", "[0, 0, 0]", ", UseWaypointSystem: Start, State: interact") +
                 Spectator("Fan1", "[-5, 3, -4]", ", StayAtPlace: true"));
    EXPECT_TRUE(Fan(0).hasFoundInteractable);
    // East is about 8.1 from the avatar and West about 14.4.
    EXPECT_EQ(Fan(0).TargetWaypoint()->Owner().Name(), "East");
    // The bench is 1 high with its centre at 0.5, so its top is at 1. The fan was placed at 3 and
    // has been set down on it.
    EXPECT_NEAR(Named("Fan1").Position().y, 1, 1e-4f) << "on the bench's top";

    // Neither is nearer the avatar than where the thrower stands: it stays.
    Named("StandIn").SetPosition({0, 0, 9});
    Named("Fan0").SetPosition({0, 0, 8});
    // The flag is still set from the first search and must be cleared to show what this call does.
    // The thrower is 1 from the avatar, East about 5.1 and West about 6.1, so no spot is an
    // improvement.
    Fan(0).hasFoundInteractable = false;
    Fan(0).FindInteractable();
    EXPECT_FALSE(Fan(0).hasFoundInteractable);
}

// At its spot a thrower faces along the spot's own forward axis; the spot lies at its feet, half its height below its
// centre, and it still stands upright.
TEST_F(Spectators, AThrowerAtItsSpotTurnsAlongItAndStaysUpright) {
    LoadGame("{StartTime: 100}", "", R"(
- {name: StandIn, at: [6, 0, 0]}
- name: Spots
  children:
    - {name: Start, at: [0, 0, 8], Waypoint: {}}
    - {name: East, at: [5, 0, 8], turn: [0, 90, 0], Waypoint: {Type: interactable}}
)" + Spectator("Fan0", "[0, 0, 0]", ", UseWaypointSystem: Start, State: interact, CharacterInfo: {Height: 2}"));
    Node& thrower = Named("Fan0");
    // With a Height of 2 the thrower's centre stops 1 above the spot, hence y = 1.
    ASSERT_TRUE(RunUntil([&] { return Distance(thrower.Position(), Vec3(5, 1, 8)) < 0.01f; }, 10));
    Fan(0).isInteractableReached = true;
    RunSeconds(1);
    // A forward vector without any y also shows that the thrower does not tilt towards the spot at
    // its feet.
    EXPECT_THAT(thrower.Forward(), IsNear(Vec3(1, 0, 0), 1e-3f));
}

}  // namespace
}  // namespace hoplark
