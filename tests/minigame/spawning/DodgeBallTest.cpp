/*
 * Throws pooled balls along a strip between two walls and checks what ends each flight: a wall,
 * the avatar, a ground pound or the clock. The fixture loads templates, pool, avatar and walls,
 * and tests spawn through the pool, step time until the ball reports its hit, then read score,
 * statistics and game state. Bounce balls also leave a pickup, which the test component records in
 * a static list. Game state matters at two moments, when a ball is spawned and when it meets
 * something, so the order of those steps is part of each test.
 */
#include "engine/physics/Collider.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/spawning/BounceBallPeers.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/spawning/TestSpawner.h"

namespace hoplark {
namespace {

/// The ball that a bounce leaves behind, keeping how it was sent off.
class TestPickup : public Component, public ReboundPickup {
public:
    Vec3 direction{0};
    float speed = 0;
    int rebounds = 0;
    static inline std::vector<Ref<TestPickup>> made;  ///< the copies, as they are made

    static void Describe(Schema<TestPickup>& type) { type.Base<Component>(); }
    // The template under the inactive Templates node adds no entry here, which is why the tests
    // can expect exactly one after a single bounce.
    void OnCreate() override { made.emplace_back(this); }
    void Rebound(Vec3 towards, float at) override {
        direction = towards;
        speed = at;
        // Counted because direction and speed are overwritten by each call, so a second one would
        // otherwise go unnoticed.
        ++rebounds;
    }
};

/// A game in play on a strip along +x: the throw spot at x -6, a stand-in avatar at the origin, a padded wall at x 6
/// and another behind the spot. Balls of 4 units a second with no spread, worth 10.
class DodgeBall : public MiniGameTest {
protected:
    // The type must be known before SetUp loads the scene that names it. The list is static and
    // outlives a test, so it is emptied for each one.
    DodgeBall() {
        TypeRegistry::Current().Add<TestPickup>();
        TestPickup::made.clear();
    }

    void SetUp() override {
        // Balls have radius 0.25, which fixes where they stop. The far wall's face is at 6.5 - 0.5
        // = 6, so the centre stops at 5.75; the back wall's face is at -8, giving -7.75; the
        // avatar's sphere reaches -0.5, giving -0.75. Moving or resizing anything here changes
        // those expected positions.
        LoadGame("{TimingType: StopWatch}", "", R"(
- name: Templates
  active: false
  children:
    - name: Ball
      layer: Ball
      SpawnerBall: {Kind: Medium, Speed: 4, SpeedVariation: 0, ScoreIncrease: 10, TargetOffset: [0, 0, 0], BallObject: ./Look}
      SphereCollider: {Radius: 0.25, IsTrigger: true}
      RigidBody: {IsKinematic: true}
      children: [{name: Look}]
    - name: Bouncy
      layer: Ball
      SpawnerBounceBall: {Kind: Hard, Speed: 4, SpeedVariation: 0, TargetOffset: [0, 0, 0], BallObject: ./Look, bounceBall: Pickup}
      SphereCollider: {Radius: 0.25, IsTrigger: true}
      RigidBody: {IsKinematic: true}
      children: [{name: Look}]
    - {name: Pickup, TestPickup: {}}
- {name: Pool, SpawnersCollection: {Spawners: [Templates/Ball, Templates/Bouncy]}}
- {name: Avatar, layer: Avatar, at: [0, 1, 0], SphereCollider: {Radius: 0.5, IsTrigger: true}, RigidBody: {IsKinematic: true}}
- {name: FarWall, layer: Walls, at: [6.5, 1, 0], BoxCollider: {Size: [1, 4, 4]}}
- {name: BackWall, layer: Walls, at: [-8.5, 1, 0], BoxCollider: {Size: [1, 4, 4]}}
- {name: Pound, active: false, tag: GroundPoundSphere, at: [-2, 1, 0], SphereCollider: {Radius: 0.5, IsTrigger: true}}
- {name: Stand, active: false, at: [-6, 1, 0], turn: [0, 90, 0], TestSpawner: {spawnersCollection: Pool}}
)");
        Reveal();
    }

    static SpawnersCollection& Pool() { return On<SpawnersCollection>("Pool"); }
    // The kind is written hoplark::DodgeBall because the fixture has the same name and hides the
    // enumeration inside this class.
    static Ref<SpawnerBall> Throw(Vec3 target = {0, 1, 0}) {
        return Pool().Spawn<SpawnerBall>({-6, 1, 0}, target, hoplark::DodgeBall::Medium);
    }
    // Five units to the side in z, well clear of balls that fly along z 0.
    static void MoveAvatarAside() { Named("Avatar").SetPosition({0, 1, 5}); }
};

TEST_F(DodgeBall, FliesStraightAtItsAimAndScoresOnceAsDodgedWhereItMeetsAWall) {
    MoveAvatarAside();
    int harvests = 0;
    Pool().OnSpawnerHarvested.Connect(Game(), [&](SpawnersCollection&, SpawnerBase&) { ++harvests; });
    const Ref<SpawnerBall> ball = Throw();
    // throwDirection points against the flight: a ball flying along +x holds (-1, 0, 0). A ball
    // thrown back towards -x therefore reads (1, 0, 0) in the tests below.
    EXPECT_THAT(ball->throwDirection, IsNear(Vec3(-1, 0, 0)));
    RunSeconds(1);
    EXPECT_THAT(ball->Owner().Position(), IsNear(Vec3(-2, 1, 0), 0.05f)) << "4 units a second, along +x";

    // The way from -6 to 5.75 takes about 2.9 seconds at 4 units a second, so 8 is only an upper
    // limit.
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 8));
    EXPECT_NEAR(ball->Owner().Position().x, 5.75f, 0.2f) << "stopped by the far wall";
    EXPECT_EQ(Stats().ballsDodged, 1);
    EXPECT_EQ(Game().Scoring._scoreCounter, 1);
    EXPECT_EQ(Game().GlobalScore(), 10);
    EXPECT_EQ(harvests, 1);
    // The ball returns to the pool in the frames after its hit, so IsHit and the position have to
    // be read before this.
    RunFrames(2);
    EXPECT_FALSE(ball->Owner().IsActiveSelf()) << "back in the pool";
    EXPECT_EQ(Pool().RecycleCount(), 1);
    EXPECT_EQ(Pool().ActiveCount(), 0);
    EXPECT_EQ(Game().GlobalScore(), 10);

    // Used again, it flies and scores afresh.
    const Ref<SpawnerBall> again = Throw();
    EXPECT_TRUE(again.Is(ball.Get()));
    EXPECT_FALSE(again->IsHit);
    ASSERT_TRUE(RunUntil([&] { return again->IsHit; }, 8));
    EXPECT_EQ(Game().GlobalScore(), 20);
}

TEST_F(DodgeBall, MeetingTheAvatarInPlayEndsTheGameAndIsNoDodge) {
    const Ref<SpawnerBall> ball = Throw();
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 5));
    EXPECT_NEAR(ball->Owner().Position().x, -0.75f, 0.1f);
    EXPECT_NE(Game().GameState, MiniGame::eGameStates::Play) << "over, and on to its ending";
    EXPECT_EQ(Stats().ballHit, hoplark::DodgeBall::Medium);
    EXPECT_EQ(Stats().ballsDodged, 0);
    EXPECT_EQ(Game().GlobalScore(), 0);
}

TEST_F(DodgeBall, InGodModeTheBallAtTheAvatarIsFinishedButThePlayGoesOn) {
    Game().isGodMode = true;
    const Ref<SpawnerBall> ball = Throw();
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 5));
    EXPECT_NEAR(ball->Owner().Position().x, -0.75f, 0.1f);
    EXPECT_EQ(Game().GameState, MiniGame::eGameStates::Play);
    EXPECT_EQ(Stats().ballsDodged, 0);
}

TEST_F(DodgeBall, OutOfPlayABallPassesTheAvatarAndEndsAtTheWall) {
    const Ref<SpawnerBall> ball = Throw();
    // Set after the throw, because the pool copies no template out of play and there would be no
    // ball to follow.
    Game().GameState = MiniGame::eGameStates::EndState;
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 8));
    EXPECT_NEAR(ball->Owner().Position().x, 5.75f, 0.2f);
    EXPECT_EQ(Game().GameState, MiniGame::eGameStates::EndState);
}

TEST_F(DodgeBall, AGroundPoundThrowsItBackForDoublePointsOnceAndTheWallBehindFinishesIt) {
    const Ref<SpawnerBall> ball = Throw();
    Named("Pound").SetActive(true);
    // The pound sphere spans x -2.5 to -1.5, so the ball meets it at about -2.75, before it can
    // reach the avatar. gotScore marks this contact, while IsHit waits for the wall behind.
    ASSERT_TRUE(RunUntil([&] { return ball->gotScore; }, 5));
    EXPECT_EQ(Game().GlobalScore(), 20) << "10 times 2";
    EXPECT_THAT(ball->throwDirection, IsNear(Vec3(1, 0, 0))) << "off the wall behind the thrower, straight back";
    Named("Pound").SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 8));
    EXPECT_NEAR(ball->Owner().Position().x, -7.75f, 0.2f) << "finished at the wall behind";
    EXPECT_EQ(Game().GlobalScore(), 20) << "no second score";
    EXPECT_EQ(Stats().ballsDodged, 1);
    EXPECT_EQ(Game().GameState, MiniGame::eGameStates::Play);
}

TEST_F(DodgeBall, WhileTheAvatarPoundsEvenTheAvatarThrowsItBack) {
    // With this flag set, touching the avatar counts as the pound does: the ball turns round and
    // the game stays in play.
    Game().isDoingAction = true;
    const Ref<SpawnerBall> ball = Throw();
    ASSERT_TRUE(RunUntil([&] { return ball->gotScore; }, 5));
    EXPECT_EQ(Game().GameState, MiniGame::eGameStates::Play);
    EXPECT_THAT(ball->throwDirection, IsNear(Vec3(1, 0, 0)));
}

TEST_F(DodgeBall, OneThatMeetsNothingIsDodgedAfterFourSecondsOfUnpausedFlight) {
    MoveAvatarAside();
    // Flies along -z at x -6. Both walls reach only from z -2 to 2 and lie far to either side in
    // x, so nothing but the clock can end this flight.
    const Ref<SpawnerBall> ball = Pool().Spawn<SpawnerBall>({-6, 1, 0}, {-6, 1, -10}, hoplark::DodgeBall::Medium);
    RunSeconds(1);
    Game().SetPaused(true);
    RunSeconds(5);
    EXPECT_FALSE(ball->IsHit) << "paused time does not count";
    EXPECT_THAT(ball->Owner().Position(), IsNear(Vec3(-6, 1, -4), 0.05f)) << "and a paused ball stands still";
    Game().SetPaused(false);
    // 1 + 2.9 = 3.9 seconds of flight, just short of four; the 0.2 that follow make 4.1. The five
    // paused seconds are left out of the sum.
    RunSeconds(2.9f);
    EXPECT_FALSE(ball->IsHit);
    RunSeconds(0.2f);
    EXPECT_TRUE(ball->IsHit);
    EXPECT_EQ(Stats().ballsDodged, 1);
    EXPECT_EQ(Game().GlobalScore(), 10);
}

TEST_F(DodgeBall, ItsHitAngleIsTheWayItFliesFromPlusXTowardsPlusZ) {
    MoveAvatarAside();
    const Ref<SpawnerBall> ball = Throw();
    EXPECT_NEAR(ball->HitAngle(), 0, 1e-3f) << "thrown along +x";
    // However the ball flies on, and wherever it was aimed: the aim point lies behind a ball that has passed it.
    ball->Target = {-20, 1, 0};
    for (const auto& [flight, angle] : std::vector<std::pair<Vec3, float>>{
             {{1, 0, 0}, 0}, {{0, 0, 1}, 90}, {{-1, 0, 0}, 180}, {{0, -0.3f, -1}, -90}, {{1, 0, 1}, 45}}) {
        // Negated because throwDirection is the reverse of the flight. The angle comes from x and
        // z alone: (0, -0.3, -1) gives -90 despite its drop, and (1, 0, 1) gives 45.
        ball->throwDirection = -Normalized(flight);
        EXPECT_NEAR(ball->HitAngle(), angle, 1e-3f) << flight.x << ", " << flight.z;
    }
}

TEST_F(DodgeBall, ABounceBallBouncesOffTheWallBehindAndLeavesABallToPickUp) {
    MoveAvatarAside();
    const Ref<SpawnerBounceBall> ball =
        Pool().Spawn<SpawnerBounceBall>({-6, 1, 0}, {6, 1, 0}, hoplark::DodgeBall::Hard);
    ASSERT_TRUE(ball);
    ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 8));
    EXPECT_EQ(Stats().ballsDodged, 1) << "the far wall counts it";
    // The Bouncy template sets no ScoreIncrease, so the expected score is read from the ball
    // instead of written as a number.
    EXPECT_EQ(Game().GlobalScore(), static_cast<float>(ball->ScoreIncrease)) << "and it scores its points";
    const std::vector<Ref<TestPickup>>& pickups = TestPickup::made;
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->rebounds, 1);
    EXPECT_FLOAT_EQ(pickups[0]->speed, 9) << "a hard ball's";
    EXPECT_THAT(pickups[0]->direction, IsNear(Vec3(1, 0, 0)));
    // The pickup is already there when the ball hits the far wall, but at the other end of the
    // strip: one unit in front of the back wall's face at -8.
    EXPECT_THAT(pickups[0]->Owner().Position(), IsNear(Vec3(-7, 1, 0), 0.1f)) << "off the wall behind the thrower";
    EXPECT_FLOAT_EQ(SpawnerBounceBall::ReboundSpeed(hoplark::DodgeBall::Medium), 6);
    EXPECT_FLOAT_EQ(SpawnerBounceBall::ReboundSpeed(hoplark::DodgeBall::Normal), 3);
}

TEST_F(DodgeBall, ABounceBallEndsTheGameAtTheAvatarOnlyInPlay) {
    for (const MiniGame::eGameStates state : {MiniGame::eGameStates::Play, MiniGame::eGameStates::None}) {
        SCOPED_TRACE(static_cast<int>(state));
        Game().GameState = state;
        const Ref<SpawnerBounceBall> ball =
            Pool().Spawn<SpawnerBounceBall>({-6, 1, 0}, {0, 1, 0}, hoplark::DodgeBall::Hard);
        ASSERT_TRUE(ball);
        ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 5));
        EXPECT_NEAR(ball->Owner().Position().x, -0.75f, 0.2f) << "it bounces off the avatar either way";
        if (state == MiniGame::eGameStates::Play) {
            EXPECT_NE(Game().GameState, MiniGame::eGameStates::Play) << "a hit";
        } else {
            EXPECT_EQ(Game().GameState, state) << "an ended game is left alone";
        }
        // Gives the ball time to return to the pool. The second pass spawns in state None, where
        // no template is copied, so it depends on this recycled ball.
        RunFrames(2);
    }
}

TEST_F(DodgeBall, ABounceBallThatReachesAWallOnceTheGameIsOverScoresNothing) {
    MoveAvatarAside();
    // Left play, as after a hit or the clock, while this ball is on its way and before the result is ranked.
    for (const MiniGame::eGameStates state : {MiniGame::eGameStates::EndState, MiniGame::eGameStates::None}) {
        SCOPED_TRACE(static_cast<int>(state));
        const Ref<SpawnerBounceBall> ball =
            Pool().Spawn<SpawnerBounceBall>({-6, 1, 0}, {6, 1, 0}, hoplark::DodgeBall::Hard);
        ASSERT_TRUE(ball);
        // Changed only once the ball is out. On the second pass the game is already out of play at
        // the spawn, which works because the first ball was recycled.
        Game().GameState = state;
        ASSERT_TRUE(RunUntil([&] { return ball->IsHit; }, 8));
        EXPECT_FALSE(Game().ResultFinal());
        EXPECT_EQ(Game().GlobalScore(), 0);
        EXPECT_EQ(TestPickup::made.size(), 1u) << "it still leaves a ball behind";
        // Emptied so that the next pass again expects exactly one pickup.
        TestPickup::made.clear();
        RunFrames(2);
    }
}

TEST_F(DodgeBall, TheTryingStandFiresABounceBallStraightAheadEveryTenSeconds) {
    MoveAvatarAside();
    Named("Stand").SetActive(true);
    // The stand starts its count when it is activated. The checks fall at 9.9, 10.1, 19.9 and 20.1
    // seconds, on both sides of the first two shots.
    RunSeconds(9.9f);
    EXPECT_EQ(Pool().ActiveCount(), 0) << "nothing in the first ten seconds";
    RunSeconds(0.2f);
    ASSERT_EQ(Pool().ActiveCount(), 1);
    const Ref<SpawnerBase> first = Pool().ActiveSpawners()[0];
    EXPECT_TRUE(first.As<SpawnerBounceBall>()) << "a bounce ball";
    // A turn of 90 degrees faces the stand along +x, so a hundred ahead of x -6 is x 94.
    EXPECT_THAT(first->Target, IsNear(Vec3(94, 1, 0))) << "aimed a hundred ahead of the stand";
    RunSeconds(9.8f);
    EXPECT_EQ(TestPickup::made.size(), 1u) << "it bounced off the far wall";
    EXPECT_EQ(Pool().ActiveCount(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Pool().ActiveCount(), 1) << "the next one ten seconds after the first";
}

}  // namespace
}  // namespace hoplark
