/*
 * Steers the PlayerController by keys through its whole cycle: intro, jumps in place, hops from
 * cell to cell, the charge at the top and the pound. A move starts at a landing and takes the
 * stick as it is then, so the tests press a direction before the landing and let go once the hop
 * has begun. WaitForIdle is true while a move runs, State tells a hop from a jump in place, and
 * the game's list of pounds shows what came of a charge. The cells are 3 apart, with the avatar
 * starting on 12 at the origin.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/Ribbons.h"
#include "minigame/player/PlayerTest.h"

namespace hoplark {
namespace {

struct PlayerControl : PlayerTest {};

TEST_F(PlayerControl, StartsOnTheMiddleCellAndWaitsForPlay) {
    LoadPlayer();
    RunFrames(2);
    EXPECT_EQ(Player().CellIndex, 12);
    EXPECT_EQ(Player().CellPos, Vec2(2, 2));
    EXPECT_EQ(Player().State, States::Idle);
    EXPECT_THAT(Player().Owner().Position(), IsNear(Vec3(0, 0.66f, 0)));
    // Reveal() ends the intro: until then the avatar stays Idle, and from here on it jumps and
    // takes input.
    Reveal();
    EXPECT_EQ(Player().State, States::Jump);
    EXPECT_TRUE(Player().ControllerEnabled);
    EXPECT_FALSE(Player().LockControls);
}

TEST_F(PlayerControl, ThroughTheIntroTheFollowersShapeStandsInForTheAvatarsOwn) {
    // UseMainShape decides just what follows the intro: the avatar's own capsule comes back on or
    // stays off. During the intro it is off in both cases.
    for (const bool mainShape : {true, false}) {
        SCOPED_TRACE(mainShape);
        LoadPlayer(std::string(kPlayable) +
                       ", AvatarBase_IntroShape: IntroShape, UseMainShape: " + (mainShape ? "true" : "false"),
                   "", "{TimingType: CountDown, StartTime: 60}",
                   "  CapsuleCollider: {}\n"
                   "- {name: IntroShape, active: false, FollowTarget: {offset: 0, UseLerp: false}, "
                   "CapsuleCollider: {}}\n");
        RunFrames(2);
        Node& follower = Named("IntroShape");
        EXPECT_TRUE(follower.IsActive());
        EXPECT_FALSE(Player().Owner().Get<CapsuleCollider>()->IsEnabled());
        // With an offset of 0 and no lerp the follower is due at exactly this position after a
        // single frame.
        Player().Owner().SetPosition({1, 2, 3});
        RunFrames(1);
        EXPECT_THAT(follower.Position(), IsNear(Vec3(1, 2, 3))) << "it follows the avatar, which has no hips here";
        Reveal();
        RunFrames(1);
        EXPECT_FALSE(follower.IsActive());
        EXPECT_EQ(Player().Owner().Get<CapsuleCollider>()->IsEnabled(), mainShape);
    }
}

TEST_F(PlayerControl, OnePushOfTheStickIsOneHopAndEveryLandingStartsExactlyOneMove) {
    LoadPlayer();
    Reveal();
    ASSERT_TRUE(RunToLanding());
    // Waiting for the descent first means the key is already down when the avatar lands, which is
    // when the next move is chosen.
    ASSERT_TRUE(RunToDescent());
    Key(Key::Right, true);
    ASSERT_TRUE(RunToLanding());
    // Released right after the landing that used it; held on, it would start another hop at the
    // next one.
    Key(Key::Right, false);
    RunFrames(1);
    EXPECT_EQ(Player().State, States::Hop);
    EXPECT_EQ(Player().CellIndex, 13) << "the hop goes one cell right";

    // Jumps in place follow, one per landing: count the starts of moves against the landings.
    int starts = 0;
    bool waiting = Player().WaitForIdle;
    const int landedBefore = Stats().jumped;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        // Counts the frames where WaitForIdle turns true, so a move that lasts many frames counts
        // once.
        if (Player().WaitForIdle && !waiting) ++starts;
        waiting = Player().WaitForIdle;
    }
    EXPECT_EQ(Player().CellIndex, 13) << "no further hop without a push";
    EXPECT_GE(starts, 3);
    // One apart is allowed because the 300 frames may begin or end between a landing and the start
    // of its move.
    EXPECT_NEAR(starts, Stats().jumped - landedBefore, 1);
}

TEST_F(PlayerControl, TheStickSnapsToEightStepsAndKeepsItsDeadZone) {
    LoadPlayer();
    RunFrames(1);
    PlayerController& p = Player();
    // Builds a stick position from degrees clockwise from straight up: 0 is (0, 1) and 90 is (1,
    // 0). The steps have y the other way round, so a push up gives {0, -1}, one row less.
    const auto at = [](float degrees, float length = 1) {
        return Vec2(std::sin(Radians(degrees)), std::cos(Radians(degrees))) * length;
    };
    struct Case {
        Vec2 stick;
        Vec2 step;
    };
    // The eight directions are 45 degrees wide with edges halfway: 22.4 is still straight up,
    // while 22.5 already belongs to the diagonal. A push of length 0.4 counts as no push, and 0.41
    // is enough.
    const Case cases[] = {{at(0), {0, -1}},      {at(90), {1, 0}},       {at(180), {0, 1}},    {at(-90), {-1, 0}},
                          {at(45), {1, -1}},     {at(225), {-1, 1}},     {at(22.5f), {1, -1}}, {at(22.4f), {0, -1}},
                          {at(0, 0.4f), {0, 0}}, {at(0, 0.41f), {0, -1}}};
    for (const Case& c : cases) EXPECT_EQ(p.SnapStick(c.stick), c.step) << c.stick.x << ", " << c.stick.y;
    // The angle is added to the stick's: straight up at 0 plus 90 comes out as a push to the
    // right.
    p.ControlsAngle = 90;
    EXPECT_EQ(p.SnapStick(at(0)), Vec2(1, 0)) << "a court turned a quarter steers turned";
}

TEST_F(PlayerControl, APauseHoldsAHopInTheAirAndItLandsAfterwards) {
    LoadPlayer();
    Reveal();
    ASSERT_TRUE(RunToLanding());
    ASSERT_TRUE(RunToDescent());
    Key(Key::Up, true);
    ASSERT_TRUE(RunUntil([] { return Player().State == States::Hop; }));
    Key(Key::Up, false);
    // Eight frames take the avatar off the bed, so the pause catches it in mid-hop.
    RunFrames(8);
    Game().SetPaused(true);
    const Vec3 held = Player().Owner().Position();
    RunSeconds(2);
    EXPECT_THAT(Player().Owner().Position(), IsNear(held));
    EXPECT_TRUE(Player().WaitForIdle);
    Game().SetPaused(false);
    // The hop goes on from where it was held and ends one row up: from 12 to 7, 3 units along z.
    ASSERT_TRUE(RunUntil([] { return !Player().WaitForIdle; }, 3));
    EXPECT_EQ(Player().CellIndex, 7);
    EXPECT_THAT(Player().Owner().Position(), IsNear(Vec3(0, 0.66f, 3)));
}

TEST_F(PlayerControl, APressRaisesTheNextJumpsAndAFullChargeAtTheTopPoundsTheGame) {
    LoadPlayer();
    Reveal();
    ASSERT_TRUE(RunToLanding());
    // Gravity 40 over a pull of 40 / 13: 13 m/s; the highest up force of 11 leaves a pull of 29 / 13.
    EXPECT_NEAR(Player().LaunchSpeed(), 13, 0.01f);
    // Ten frames after the landing the avatar is still low, where a press sets the height of the
    // next jump and does not start a charge.
    RunFrames(10);
    Key(Key::Space, true);
    RunFrames(1);
    Key(Key::Space, false);
    EXPECT_EQ(Player().UpForce(), Player().JumpPower2th) << "a press while low gives the highest next jump";
    EXPECT_EQ(Stats().actions, 1);
    ASSERT_TRUE(RunToLanding());
    RunFrames(1);
    // 40 over 29 / 13 is about 17.9 m/s, against 13 before. The press changes the launch after the
    // next landing, not the jump it was made in.
    EXPECT_NEAR(Player().LaunchSpeed(), 40 / (29 / 13.f), 0.01f);

    // At the top of the high jump, hold: the avatar hangs while the charge builds, then slams down.
    ASSERT_TRUE(RunUntil([] { return Player().DistanceBetweenFloor >= 4.3f; }, 3));
    Key(Key::Space, true);
    RunFrames(2);
    EXPECT_TRUE(Player().ActionCharge);
    const Vec3 hanging = Player().Owner().Position();
    RunSeconds(0.3f);
    EXPECT_THAT(Player().Owner().Position(), IsNear(hanging));
    EXPECT_GT(Player().ActionPower, 0.2f);
    // The key is still down here, so the charge ends by filling up and not by being let go.
    ASSERT_TRUE(RunUntil([] { return !Player().ActionCharge; }, 2));
    Key(Key::Space, false);
    EXPECT_TRUE(Player().GroundPoundActivated);
    EXPECT_TRUE(Player().LockControls);
    ASSERT_TRUE(RunUntil([] { return !Game().pounds.empty(); }, 3));
    // One pound arrived, with a value of 1, and the locked jump that follows must not add a
    // second.
    EXPECT_EQ(Game().pounds, std::vector<float>{1});
    // One more locked jump in place, whose landing frees the stick.
    ASSERT_TRUE(RunUntil([] { return !Player().LockControls; }, 3));
    EXPECT_EQ(Game().pounds.size(), 1u);
}

TEST_F(PlayerControl, TheButtonLightsOnlyWhereAPressStartsTheCharge) {
    LoadPlayer(std::string(kPlayable) + ", ActionButtonAnimation: Light", "", "{TimingType: CountDown, StartTime: 60}",
               "- {name: Light, UiRect: {}, UiGroup: {}, Animator: {Controller: minigame/ActionButton}, children: "
               "[{name: Glow}]}\n");
    Reveal();
    ASSERT_TRUE(RunToLanding());
    RunFrames(10);
    // This first press is spent on raising the next jump, since an ordinary one does not light the
    // button.
    Key(Key::Space, true);
    RunFrames(1);
    Key(Key::Space, false);
    ASSERT_TRUE(RunToLanding());
    const auto lit = [] { return On<Animator>("Light").GetBool("HeightReached"); };
    ASSERT_TRUE(RunUntil(lit, 3)) << "the highest jump lights the button";
    // Pressed the moment it lights, the one press of this jump is not wasted.
    Key(Key::Space, true);
    RunFrames(2);
    EXPECT_TRUE(Player().ActionCharge);
    Key(Key::Space, false);
}

TEST_F(PlayerControl, AChargeLetGoEarlyLandsWithoutAPound) {
    LoadPlayer();
    Reveal();
    ASSERT_TRUE(RunToLanding());
    ASSERT_TRUE(HoldActionAtTheTop());
    // Short of a full charge: in the pound test above the avatar still hangs after 0.3 s.
    RunSeconds(0.2f);
    Key(Key::Space, false);
    ASSERT_TRUE(RunUntil([] { return !Player().ActionCharge; }, 1));
    EXPECT_FALSE(Player().GroundPoundActivated);
    // The stick has to come free without a pound too, or the avatar could not be steered after a
    // broken charge.
    ASSERT_TRUE(RunUntil([] { return !Player().LockControls; }, 3));
    EXPECT_TRUE(Game().pounds.empty());
}

TEST_F(PlayerControl, AnInstantChargeDuringAHopFallsStraightOntoItsCellAndLands) {
    LoadPlayer("DownForce: 60, RounchDownForce: 40, HighChargeZone: 1.5, UseInstantAction: true, ChargeSpeed: 800");
    Reveal();
    ASSERT_TRUE(RunToLanding());
    ASSERT_TRUE(RunToDescent());
    Key(Key::Right, true);
    ASSERT_TRUE(RunUntil([] { return Player().State == States::Hop; }));
    Key(Key::Right, false);
    // Waits until the feet are a little above the HighChargeZone of 1.5 set for this test, while
    // the hop is still on its way across.
    ASSERT_TRUE(RunUntil([] { return Player().FeetAboveBed() >= 1.6f; }, 2));
    Key(Key::Space, true);
    RunFrames(2);
    EXPECT_TRUE(Player().ActionCharge);
    ASSERT_TRUE(RunUntil([] { return !Player().ActionCharge; }, 2));
    Key(Key::Space, false);
    ASSERT_TRUE(RunUntil([] { return !Player().WaitForIdle; }, 3)) << "the cut hop must land";
    EXPECT_EQ(Player().CellIndex, 13);
    // The charge stops the hop between two cells, yet the avatar must come down on the centre of
    // the target, 3 along x, and not where it was stopped.
    EXPECT_THAT(Player().Owner().Position(), IsNear(Vec3(3, 0.66f, 0), 1e-2f));
    EXPECT_EQ(Game().pounds, std::vector<float>{1});
}

TEST_F(PlayerControl, TheStreakBehindTheAvatarShowsOnlyHighInAHop) {
    LoadPlayer(std::string(kPlayable) + ", ActionButtonAnimation: Light, TrailControl: Streak", "",
               "{TimingType: CountDown, StartTime: 60}",
               "- {name: Light, UiRect: {}, UiGroup: {}, Animator: {Controller: minigame/ActionButton}, children: "
               "[{name: Glow}]}\n- {name: Streak, TrailRenderer: {}}\n");
    Reveal();
    const auto streaking = [] { return On<TrailRenderer>("Streak").Emitting; };
    ASSERT_TRUE(RunToLanding());
    bool inPlace = false;
    // 90 frames are 1.5 s of jumping in place, and a single streaking frame among them is
    // remembered.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        inPlace = inPlace || streaking();
    }
    EXPECT_FALSE(inPlace) << "a jump in place leaves no streak";
    ASSERT_TRUE(RunToLanding());
    Key(Key::Right, true);
    ASSERT_TRUE(RunUntil([] { return Player().State == States::Hop; }));
    Key(Key::Right, false);
    bool high = false, low = false;
    // Watches this one hop to its end, with 300 frames as a stop should it not land. Both flags
    // must be set by then: the streak is on for part of the hop and off for another.
    for (int frame = 0; frame < 300 && Player().State == States::Hop; ++frame) {
        RunFrames(1);
        (streaking() ? high : low) = true;
        if (streaking()) {
            EXPECT_GE(Player().DistanceBetweenFloor, Player().TrailContactStopHeight);
        }
    }
    EXPECT_TRUE(high) << "the hop streaks once it is clear of the bed";
    EXPECT_TRUE(low) << "and not on its way off the bed";
}

}  // namespace
}  // namespace hoplark
