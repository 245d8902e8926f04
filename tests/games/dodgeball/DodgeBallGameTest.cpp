/*
 * Plays a small dodge-ball scene frame by frame and checks the avatar's catch and throw, the end
 * of the game and the ball machine. A test loads the scene, which runs on until the game is in
 * Play, and hands the avatar a ball through PickupBall; posted finger events then make the swipe
 * that sends a ball out of ThrowPool. The machine fires from a pool of its own, so counts of
 * thrown and of fired balls do not mix. The tests share no state beyond the fixture, and each
 * loads its scene before it touches a node.
 */
#include <fmt/format.h>

#include "engine/input/InputSystem.h"
#include "games/dodgeball/BallLauncher.h"
#include "games/dodgeball/DodgeBallGame.h"
#include "games/dodgeball/DodgeBallPickup.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/throwing/PlayerThrowController.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

/// The dodge-ball game on the hall's 5 x 5 court, of no kind of its own, with the avatar's jump and throw
/// controllers, a pool of the avatar's throws, and a ball machine by the left side that a test may switch on. The
/// screen is 1280 x 720.
struct DodgeBallCourt : PlayerTest {
    DodgeBallCourt() { Register<DodgeBallGame, DodgeBallPickup, BallLauncher>(); }

    // The text goes through fmt, so each brace of the scene is doubled and the three single pairs
    // take the timing, the court and the avatar's settings, in that order. Balls stays inactive
    // because its children serve as patterns for the two pools, and Machine stays inactive so that
    // it fires in no test that has not switched it on.
    void LoadDodgeBall(const std::string& timing = "{TimingType: CountDown, StartTime: 60}") {
        Load(fmt::format(R"(
- name: Game
  PlayerStats: {{gameType: Nb}}
  DodgeBallGame: {{AvatarController: Player, Timing: {}}}
{}- name: Hud
  Canvas: {{}}
  children:
    - {{name: Stick, template: ui/Joystick}}
- name: Player
  PlayerController: {{Joystick: Stick, {}}}
  PlayerThrowController: {{spawnersCollection: ThrowPool, handBall: Hand, aimCamera: Aim}}
  AvatarHitCalculator: {{}}
  children:
    - {{name: Shape, layer: Avatar, CapsuleCollider: {{Radius: 0.4, Height: 1.9, Centre: [0, 1, 0]}}, RigidBody: {{IsKinematic: true}}}}
    - {{name: Hand, active: false}}
    - {{name: Aim, at: [0, 4, -6]}}
- name: Balls
  active: false
  children:
    - {{name: Throw, template: dodgeball/BounceBall, with: {{kind: Hard, speed: 16, score: 30, fixedHeight: false, lift: 0}}}}
    - {{name: Normal, template: dodgeball/BounceBall, with: {{kind: Normal}}}}
    - {{name: Medium, template: dodgeball/BounceBall, with: {{kind: Medium}}}}
- {{name: ThrowPool, SpawnersCollection: {{Spawners: [/Balls/Throw]}}}}
- {{name: Pool, SpawnersCollection: {{Spawners: [/Balls/Normal, /Balls/Medium]}}}}
- name: Machine
  active: false
  at: [-8.9, 1.6, 0]
  BallLauncher: {{Pool: /Pool, Kinds: [Normal, Medium], FirstShot: 1, Interval: 2, WarnSeconds: 0.5, Lamp: ./Lamp}}
  children:
    - {{name: Lamp, active: false}}
)",
                         timing, Court(), kPlayable));
        // The game is told that the fade is over, then gets up to 10 seconds to reach Play. A
        // failed assertion here leaves this helper but not the test that called it.
        Dodge().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Dodge().GameState == GameState::Play; }, 10));
    }

    static DodgeBallGame& Dodge() { return On<DodgeBallGame>("Game"); }
    static PlayerThrowController& Thrower() { return On<PlayerThrowController>("Player"); }
    static SpawnersCollection& Throws() { return On<SpawnersCollection>("ThrowPool"); }

    void Finger(InputEvent::Kind kind, Vec2 at, int finger = 0) {
        world.Service<InputSystem>().Post({.kind = kind, .position = at, .finger = finger});
    }
    /// A finger from `from` to `to` (pixels from the bottom left) in so many seconds, and off.
    void Swipe(Vec2 from, Vec2 to, float seconds) {
        Finger(InputEvent::Kind::FingerDown, from);
        // A frame between press and move lets the controller see where the swipe began before the
        // finger is elsewhere.
        RunFrames(1);
        Finger(InputEvent::Kind::FingerMove, to);
        // The finger rests at its end point for this time, so the swipe lasts the given seconds
        // and the frame above.
        RunSeconds(seconds);
        Finger(InputEvent::Kind::FingerUp, to);
        RunFrames(3);
    }
};

TEST(PlayerThrow, MeasuresASwipeInHalfWidthsAndHeightsAndThrowsHarderTheQuickerItIs) {
    // On a phone 1080 wide, 50 pixels across fall short of the dead zone of 0.1 and 60 do not; an odd width halves
    // to the pixel below.
    EXPECT_NEAR(PlayerThrowController::NormalisedSwipe({50, 0, 0}, {1080, 1920}).x, 0.0926f, 1e-4f);
    // 60 / 540 = 0.111, just over the dead zone, where 50 / 540 = 0.093 was just under it.
    EXPECT_GT(Length(PlayerThrowController::NormalisedSwipe({60, 0, 0}, {1080, 1920})), 0.1f);
    EXPECT_FLOAT_EQ(PlayerThrowController::NormalisedSwipe({540, 0, 0}, {1081, 1920}).x, 1);
    // Height is not halved as width is: 96 / 1920 = 0.05, where half the height would give 0.1.
    EXPECT_FLOAT_EQ(PlayerThrowController::NormalisedSwipe({0, 96, 0}, {1081, 1920}).y, 0.05f);

    // Power is cut into thirds, and a value right on a border belongs to the band above it: 1/3 is
    // already Medium. No power at all gives Hard, so the quickest swipe throws the hardest ball.
    const std::pair<float, DodgeBall> kPowers[] = {{0, DodgeBall::Hard},         {0.33f, DodgeBall::Hard},
                                                   {1.f / 3, DodgeBall::Medium}, {0.66f, DodgeBall::Medium},
                                                   {2.f / 3, DodgeBall::Normal}, {1, DodgeBall::Normal}};
    for (const auto& [power, kind] : kPowers) EXPECT_EQ(PlayerThrowController::KindOfPower(power), kind) << power;
    const PlayerThrowController thrower;
    EXPECT_FLOAT_EQ(thrower.PowerFor(0.05f), 0) << "the first tenth of a second does not count";
    // 0.35 s less the idle 0.1 leaves 0.25 s, which is worth half the power; long swipes are held
    // at 1.
    EXPECT_FLOAT_EQ(thrower.PowerFor(0.35f), 0.5f);
    EXPECT_FLOAT_EQ(thrower.PowerFor(2), 1);
}

TEST_F(DodgeBallCourt, ACatchStopsTheAvatarAndASwipeThrowsOneBallTheWayItWentThenItBouncesOn) {
    LoadDodgeBall();
    ASSERT_TRUE(Thrower().PickupBall());
    EXPECT_TRUE(Player().StopJumping);
    EXPECT_TRUE(Named("Hand").IsActiveSelf());

    // A swipe too short to count leaves the ball in hand.
    Swipe({640, 200}, {660, 210}, 0.1f);
    // 20 / 640 = 0.03 across and 10 / 720 = 0.01 up, both far below the dead zone of 0.1.
    EXPECT_EQ(Throws().ActiveCount(), 0);
    EXPECT_TRUE(Thrower().holdingBall);

    // A quick swipe up the screen and to the right; a second finger that comes down meanwhile is not followed.
    Finger(InputEvent::Kind::FingerDown, {640, 200});
    RunFrames(1);
    Finger(InputEvent::Kind::FingerDown, {100, 600}, 1);
    Finger(InputEvent::Kind::FingerMove, {880, 440});
    RunFrames(3);
    EXPECT_EQ(Thrower().fingerId, 0);
    // The second finger moves up and to the left just before the first one lifts. Were it
    // followed, the direction checked below would point the other way across.
    Finger(InputEvent::Kind::FingerMove, {60, 650}, 1);
    Finger(InputEvent::Kind::FingerUp, {880, 440});
    RunFrames(3);
    ASSERT_EQ(Throws().ActiveCount(), 1);
    const SpawnerBounceBall& ball = *Throws().ActiveSpawners().front()->As<SpawnerBounceBall>();
    EXPECT_EQ(ball.Kind, DodgeBall::Hard) << "a swipe of a twentieth of a second";
    const Node& avatar = *Player().Avatar;
    // The swipe is 240 pixels across and 240 up, so the throw goes midway between forward and
    // right. Divided by half width and height it would be 0.375 by 0.333 and lean to the right.
    const Vec3 expected = Normalized(avatar.Forward() * (240.f) + avatar.Right() * (240.f));
    // throwDirection points against the flight, hence the minus sign.
    EXPECT_THAT(-ball.throwDirection, IsNear(expected, 1e-3f)) << "as far across as up, in pixels";

    EXPECT_FALSE(Thrower().holdingBall) << "one throw a catch";
    EXPECT_FALSE(Named("Hand").IsActiveSelf());
    EXPECT_FALSE(Player().StopJumping);
    const int cell = Player().CellIndex;
    EXPECT_TRUE(RunToLanding()) << "it bounces on";
    EXPECT_EQ(Player().CellIndex, cell) << "where it stands, with the stick left alone";
}

TEST_F(DodgeBallCourt, ABallThrownBackOverTheShoulderLeavesFromBehindAndSparesItsThrower) {
    LoadDodgeBall();
    ASSERT_TRUE(Thrower().PickupBall());
    RunSeconds(1.5f);  // down on its bed
    // Straight down the screen by 300 pixels, which means a throw to the back.
    Swipe({640, 500}, {640, 200}, 0.05f);
    ASSERT_EQ(Throws().ActiveCount(), 1);
    const Node& avatar = *Player().Avatar;
    // Taken a few frames after the release, relative to the avatar, so a negative share along its
    // forward direction means that the ball is at its back.
    const Vec3 from = Throws().ActiveSpawners().front()->Owner().Position() - avatar.Position();
    EXPECT_LT(Dot(from, avatar.Forward()), -0.5f) << "behind";
    RunSeconds(1);
    // God mode is off and the machine is still inactive, so a hit by the avatar's own ball is what
    // this would show.
    EXPECT_EQ(Dodge().GameState, GameState::Play);
}

TEST_F(DodgeBallCourt, TheClockRunningOutTakesTheAvatarToItsEndJumpAndTheGameEnds) {
    LoadDodgeBall("{TimingType: CountDown, StartTime: 2}");
    ASSERT_TRUE(Thrower().PickupBall()) << "even with a ball in hand";
    // Two seconds of clock, then the end jump; the limit of 15 leaves room for both.
    ASSERT_TRUE(RunUntil([] { return Dodge().GameState == GameState::None; }, 15)) << "not left waiting in GameOver";
    EXPECT_TRUE(Player().EndPosition);
    EXPECT_GT(Dodge().endDateTime, 0) << "the end's time is stamped";
    EXPECT_GE(Dodge().endDateTime, Dodge().startDateTime);
    EXPECT_FALSE(Thrower().holdingBall);
    EXPECT_FALSE(Thrower().PickupBall()) << "no catch after the end";
    EXPECT_FALSE(Player().StopJumping);
    EXPECT_EQ(Stats().ranking, GameRanking::Failed) << "a game of no kind of its own earns no stars";
}

TEST_F(DodgeBallCourt, AtGameOverTheResultWaitsForTheAvatarsLanding) {
    LoadDodgeBall();
    // The state is set by hand, so nothing sends the avatar to its end jump and EndPosition stays
    // false until the test sets it.
    Dodge().GameState = GameState::GameOver;  // as a ball's hit leaves it, before its knock-back
    RunSeconds(3);
    EXPECT_EQ(Dodge().GameState, GameState::GameOver);
    EXPECT_FALSE(Dodge().ResultFinal());
    // The time of the end is stamped on entering GameOver, before the result is final.
    EXPECT_GT(Dodge().endDateTime, 0);
    Player().EndPosition = true;
    RunFrames(2);
    EXPECT_EQ(Dodge().GameState, GameState::None);
    EXPECT_TRUE(Dodge().ResultFinal());
}

TEST_F(DodgeBallCourt, ABallMachineLightsItsLampThenFiresAtTheAvatarItsKindsInTurnAndOnlyInPlay) {
    LoadDodgeBall();
    Named("Machine").SetActive(true);
    Dodge().isGodMode = true;  // the balls that reach the avatar leave the game in play
    BallLauncher& machine = On<BallLauncher>("Machine");
    // The machine's time runs from its activation: the lamp is due at 1 - 0.5 = 0.5 s and the shot
    // at 1 s. The checks fall at 0.4, 0.7 and 1.1 s, clear of both moments.
    RunSeconds(0.4f);
    EXPECT_FALSE(Named("Lamp").IsActiveSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(Named("Lamp").IsActiveSelf()) << "half a second before the shot";
    RunSeconds(0.4f);
    ASSERT_EQ(machine.Shots(), 1);
    EXPECT_FALSE(Named("Lamp").IsActiveSelf());
    SpawnersCollection& pool = On<SpawnersCollection>("Pool");
    ASSERT_EQ(pool.ActiveCount(), 1);
    const SpawnerBall& first = *pool.ActiveSpawners().front()->As<SpawnerBall>();
    EXPECT_EQ(first.Kind, DodgeBall::Normal);
    // The machine stands at x -8.9, so a shot into the court flies towards positive x.
    EXPECT_GT(-first.throwDirection.x, 0.9f) << "across the court at the avatar";
    // This brings the time to 3.1 s, just past the second shot at 1 + 2 = 3 s.
    RunSeconds(2);
    EXPECT_EQ(machine.Shots(), 2);
    // The first ball may be back in the pool by now, so the sum is compared with the active count
    // and not with 2.
    EXPECT_EQ(pool.GetActiveCount(DodgeBall::Medium) + pool.GetActiveCount(DodgeBall::Normal), pool.ActiveCount());

    Dodge().SetPaused(true);
    // Two whole intervals, enough for two more shots if the pause did not hold them.
    RunSeconds(4);
    EXPECT_EQ(machine.Shots(), 2) << "not while paused";
}

TEST_F(DodgeBallCourt, AMachineHoldsItsFireWhileTheAvatarAimsAndGivesItTimeAfterTheThrow) {
    LoadDodgeBall();
    Named("Machine").SetActive(true);
    Dodge().isGodMode = true;
    BallLauncher& machine = On<BallLauncher>("Machine");
    ASSERT_TRUE(Thrower().PickupBall());
    // Without a ball in hand, shots would have come at 1 and 3 s.
    RunSeconds(4);
    EXPECT_EQ(machine.Shots(), 0) << "not while a ball is in hand";
    EXPECT_FALSE(Named("Lamp").IsActiveSelf());
    Swipe({640, 200}, {640, 500}, 0.05f);
    ASSERT_FALSE(Thrower().holdingBall);
    // Swipe has already run three frames since the release; the 0.2 s on either side of AfterThrow
    // absorbs them.
    RunSeconds(machine.AfterThrow - 0.2f);
    EXPECT_EQ(machine.Shots(), 0) << "the thrower gets time to bounce on";
    RunSeconds(0.4f);
    EXPECT_EQ(machine.Shots(), 1);
}

}  // namespace
}  // namespace hoplark
