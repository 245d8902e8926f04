/*
 * Runs the dodge-ball game on the fixture's court, in test time, through to its end screen.
 * LoadZoveze returns with the game in Play, so the seconds a test runs count from there. Most
 * balls come from an order given straight to the thrower or from a spawn out of its pool, and the
 * outcome is read back from the game, the avatar, the pools and the stats. Tests of a knock-back
 * first let the avatar land, as its position at that moment is what the step is measured from.
 */
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/render/effects/Ribbons.h"
#include "games/zoveze/ZovezeCourtTest.h"
#include "minigame/items/PowerShard.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

// With no wave to raise the thrower count above 0, the balls in play are those a test orders
// itself.
constexpr const char* kNoWaves = "<waves/>";

TEST_F(ZovezeCourt, WavesTakeEffectAtTheirTimesAndKeepWhatALaterWaveLeavesOut) {
    LoadZoveze(R"(<waves>
      <wave><startTime>1</startTime><spawnInterval>4</spawnInterval><throwerCount>1</throwerCount>
        <ballsWeight><easy>2</easy><hard>1</hard></ballsWeight></wave>
      <note>skipped</note>
      <wave><startTime>3</startTime><throwerCount>2</throwerCount><ballsWeight><cannon>1</cannon></ballsWeight></wave>
    </waves>)");
    // The three runs end at 0.5, 1.1 and 3.1 s, each just short of or just past the start times of
    // 1 and 3 s.
    RunSeconds(0.5f);
    EXPECT_EQ(Zoveze().BallThrowersCount, 0) << "no throws before the first wave";
    EXPECT_EQ(Stats().wave, 0);

    RunSeconds(0.6f);
    EXPECT_EQ(Zoveze().BallThrowersCount, 1);
    EXPECT_EQ(Zoveze().SpawnInterval, 4);
    // The sum of the weights: 2 easy and 1 hard. The next wave names only a cannon weight of 1, so
    // the sum becomes 2 + 1 + 1 = 4.
    EXPECT_EQ(Zoveze()._ballsWeight, 3);
    EXPECT_EQ(Stats().wave, 1);

    RunSeconds(2);
    // The count is the wave's own figure, even though the scene holds a single thrower.
    EXPECT_EQ(Zoveze().BallThrowersCount, 2);
    EXPECT_EQ(Zoveze().SpawnInterval, 4) << "kept from the wave before";
    EXPECT_EQ(Zoveze().EasyWeight, 2);
    EXPECT_EQ(Zoveze().HardWeight, 1);
    EXPECT_EQ(Zoveze().CannonWeight, 1);
    EXPECT_EQ(Zoveze()._ballsWeight, 4);
    EXPECT_EQ(Stats().wave, 2);

    // The first volley comes 4 s into play and orders the one thrower.
    EXPECT_FALSE(Thrower().isBusy);
    // Play stands at 3.1 s and the volley is due at 4, so 2 s are enough. The kind is drawn at
    // random and may be a cannon ball, so a busy thrower and one on its way to an interaction both
    // count as ordered.
    ASSERT_TRUE(RunUntil([] { return Thrower().isBusy || Thrower().State == BaseCharacter::eState::interact; }, 2));
}

TEST_F(ZovezeCourt, TheTimeMultiplierGrowsWithPlayButNotWhilePaused) {
    LoadZoveze(kNoWaves);
    // Just past ten seconds of play, which lifts the multiplier from 2 to 2.1. The 15 s of pause
    // would be enough for another step if they counted; the ten after it bring play to 20.1 s and
    // the multiplier to 2.2.
    RunSeconds(10.1f);
    EXPECT_FLOAT_EQ(Zoveze().CurrentTimeMultiplier, 2.1f);
    Zoveze().SetPaused(true);
    RunSeconds(15);
    EXPECT_FLOAT_EQ(Zoveze().CurrentTimeMultiplier, 2.1f);
    Zoveze().SetPaused(false);
    RunSeconds(10);
    EXPECT_FLOAT_EQ(Zoveze().CurrentTimeMultiplier, 2.2f);
    EXPECT_FLOAT_EQ(Zoveze().CurrentMultiplier(), 2.2f) << "the easy game has no multiplier of its own";
}

TEST_F(ZovezeCourt, TheWeightsGiveEachKindItsBand) {
    struct Case {
        int cannon, easy, medium, hard;
        DodgeBall only;
    };
    LoadZoveze(kNoWaves);
    // With a single weight above 0 the draw has one possible result. The last row sets no weight
    // at all, and Hard is what a draw then falls back to.
    for (const Case& c : {Case{1, 0, 0, 0, DodgeBall::Cannon}, Case{0, 3, 0, 0, DodgeBall::Normal},
                          Case{0, 0, 2, 0, DodgeBall::Medium}, Case{0, 0, 0, 0, DodgeBall::Hard}}) {
        ZovezeGame& game = Zoveze();
        // The temp fields only stage the weights; PushValues has to follow before a draw goes by
        // them. Each row sets all four, so nothing is left over from the row before.
        game.tempCannon = c.cannon, game.tempEasyBall = c.easy, game.tempMediumBall = c.medium;
        game.tempHardBall = c.hard;
        game.PushValues();
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(game.GetBallKind(), c.only);
    }
    Zoveze().tempCannon = 1, Zoveze().tempEasyBall = 1, Zoveze().tempMediumBall = 1, Zoveze().tempHardBall = 1;
    Zoveze().PushValues();
    std::set<DodgeBall> drawn;
    // With four equal weights the chance that 200 draws miss a given kind is 0.75 to the power of
    // 200, far too small to make this test flicker.
    for (int draw = 0; draw < 200; ++draw) drawn.insert(Zoveze().GetBallKind());
    EXPECT_EQ(drawn.size(), 4u) << "every kind has its turn";
}

TEST_F(ZovezeCourt, ThreeShardsOfAKindInARowGiveItsPowerAndAnInstantKindGivesItsAtOnce) {
    struct Case {
        const char* name;
        bool remember;
        std::vector<Shard> shards;
        bool shield;
        // What the game should show one second after the last shard; a speed factor of 1 means the
        // balls are not slowed.
        float score, multiplier, ballSpeed;
    };
    // The first two cases pick up the same four shards. Without RememberInbetween the Multiplier
    // shard breaks the run, and the last Shield counts as 1; with it the Shield count goes on from
    // 2 to 3 and gives the power.
    const std::vector<Case> cases{
        {"a change of kind starts the run again",
         false,
         {Shard::Shield, Shard::Shield, Shard::Multiplier, Shard::Shield},
         false,
         0,
         2,
         1},
        {"counts kept per kind", true, {Shard::Shield, Shard::Shield, Shard::Multiplier, Shard::Shield}, true, 0, 2, 1},
        {"an instant boost", false, {Shard::ScoreBoost}, false, 20000, 2, 1},
        {"the multiplier power doubles the time multiplier of 2",
         false,
         {Shard::Multiplier, Shard::Multiplier, Shard::Multiplier},
         false,
         0,
         4,
         1},
        {"slow balls ease down", false, {Shard::SlowBalls, Shard::SlowBalls, Shard::SlowBalls}, false, 0, 2, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line break and four spaces inside the string keep VisualPickups at the depth of the
        // game's other fields in the YAML.
        LoadZoveze(kNoWaves, fmt::format("RememberInbetween: {}\n    VisualPickups: [{{Type: Shield, Duration: 5}}, "
                                         "{{Type: Multiplier, Duration: 5}}, {{Type: ScoreBoost, ImmediateReward: "
                                         "true, Duration: 1}}, {{Type: SlowBalls, Duration: 5}}]",
                                         c.remember));
        for (const Shard kind : c.shards) {
            const Ref<Node> gem = Node::Create("Gem");
            gem->Attach<PowerShard>([kind](PowerShard& shard) { shard.ShardType = kind; });
            Zoveze().PlayerHitObject(gem);
            RunFrames(1);
        }
        // Long enough for the balls to ease from 1 down to 0.3, yet short of the 5 s that the
        // powers last and of the first rise of the time multiplier at ten seconds.
        RunSeconds(1);
        EXPECT_EQ(Zoveze().isGodMode, c.shield);
        EXPECT_FLOAT_EQ(Zoveze().GlobalScore(), c.score) << "10000 times the time multiplier of 2";
        EXPECT_FLOAT_EQ(Zoveze().CurrentMultiplier(), c.multiplier);
        EXPECT_FLOAT_EQ(Zoveze().ObjectSpecificSpeed, c.ballSpeed) << "0.7 of the speed factor takes 0.7 s";
        // Shards of a broken run are counted too: the first case expects 3 Shields though it gives
        // no power.
        EXPECT_EQ(Stats().shardCount[static_cast<int>(c.shards.back())],
                  std::count(c.shards.begin(), c.shards.end(), c.shards.back()))
            << "every shard counts";
    }
}

TEST_F(ZovezeCourt, AnOutfitsSpeedPutsTheTrailUnderTheHipAsItIs) {
    // The trail starts with an offset, a turn and a scale of its own, and the hip is turned as
    // well, so a transform kept from before the move would show in the checks below.
    LoadZoveze(kNoWaves, "TrailObject: Trail",
               "- {name: Trail, at: [1, 2, 3], turn: [0, 90, 0], scale: 2, TrailRenderer: {}}\n"
               "- {name: Hip, at: [0, 1, 0], turn: [10, 20, 0]}\n");
    // Both the joint and the speed value must be in place before SetItemStats, which hangs the
    // trail under the joint.
    Player().HipJoint = Ref<Node>(&Named("Hip"));
    Zoveze().SpeedStatValue = 50;
    Zoveze().SetItemStats();
    RunFrames(2);
    const Node& trail = Named("Trail");
    EXPECT_EQ(trail.Parent().Get(), &Named("Hip"));
    EXPECT_THAT(trail.LocalPosition(), IsNear(Vec3(0)));
    EXPECT_LT(Angle(trail.LocalRotation(), Quat(1, 0, 0, 0)), 0.01f) << "no turn of its own";
    EXPECT_THAT(trail.LocalScale(), IsNear(Vec3(1)));
    EXPECT_TRUE(trail.Get<TrailRenderer>()->Emitting);
}

TEST_F(ZovezeCourt, AThrowLightsItsAuraUntilTheReleaseAndOverAnObstacleIsAJumpThrow) {
    struct Case {
        const char* name;
        const char* scenery;
        float release;
    };
    // The wall reaches from the floor to 6 high and from -10 to 10 along z at x = -7. That puts it
    // between the path at x = -10.4 and the nearest cells at x = -6, wherever on the path the
    // thrower stands. The 0.2 used below merely tells the two release times apart.
    for (const Case& c :
         {Case{"a clear view", "", 0.4f},
          Case{"a wall in the way", "- {name: Wall, at: [-7, 3, 0], BoxCollider: {Size: [0.5, 6, 20]}}\n", 0.13f}}) {
        SCOPED_TRACE(c.name);
        LoadZoveze(kNoWaves, "", c.scenery);
        Thrower().ThrowPush(Ref<ZovezeGame>(&Zoveze()), DodgeBall::Normal);
        ASSERT_TRUE(Thrower().tempAuraObject);
        EXPECT_EQ(Thrower()._isSomeThingInfront, c.release < 0.2f);
        EXPECT_NEAR(SecondsToTheFirstBall(Pool()), c.release, 0.05f);
        EXPECT_FALSE(Thrower().tempAuraObject) << "gone with the ball";
        EXPECT_TRUE(Thrower().Animation->CurrentState().IsName(c.release < 0.2f ? "Smash" : "Throw"))
            << Thrower().Animation->CurrentState().Name();
        EXPECT_EQ(Pool().ActiveSpawners().front()->Kind, DodgeBall::Normal);
        EXPECT_TRUE(Thrower().isBusy) << "until the throw's rest is over";
    }
}

TEST_F(ZovezeCourt, ABallThatGetsThroughKnocksTheAvatarOnTheWayItFlewAndEndsTheGame) {
    LoadZoveze(kNoWaves);
    ASSERT_TRUE(RunToLanding());
    const Vec3 from = Player().Owner().Position();
    Thrower().ThrowPush(Ref<ZovezeGame>(&Zoveze()), DodgeBall::Hard);
    ASSERT_TRUE(RunUntil([] { return Zoveze().GameState != GameState::Play; }, 6)) << "the ball hits";
    EXPECT_EQ(Stats().ballHit, DodgeBall::Hard);
    EXPECT_TRUE(Thrower().isForcedStoped);
    ASSERT_TRUE(RunUntil([] { return Zoveze().GameState == GameState::None; }, 6)) << "the end, once landed";
    EXPECT_TRUE(Player().EndPosition);
    EXPECT_TRUE(Zoveze().ResultFinal());
    // The ball came from the thrower on the left: one cell on along +x.
    EXPECT_NEAR(Player().Owner().Position().x, from.x + 3, 0.3f);
    // A cell is 3 wide, so a margin of 1 still rules out a step sideways.
    EXPECT_NEAR(Player().Owner().Position().z, from.z, 1);
}

TEST_F(ZovezeCourt, FromEverySideTheAvatarIsKnockedOnAlongTheFlightAndTurnsSideOnToIt) {
    // Step is the expected move of one cell, and heading the avatar's yaw at the end. Opposite
    // flights give headings half a turn apart: 0 and 180 along x, -90 and 90 along z.
    struct Case {
        const char* name;
        Vec3 from, aim;
        Vec3 step;
        float heading;
    };
    for (const Case& c : {Case{"from the left", {-10, 1.6f, 0}, {0, 0, 0}, {3, 0, 0}, 0},
                          Case{"from the right", {10, 1.6f, 0}, {0, 0, 0}, {-3, 0, 0}, 180},
                          Case{"from the front", {0, 1.6f, -10}, {0, 0, 0}, {0, 0, 3}, -90},
                          Case{"from the back", {0, 1.6f, 10}, {0, 0, 0}, {0, 0, -3}, 90},
                          // The avatar has bounced on since the throw: the ball meets it past the point it was aimed
                          // at, and the way back to that point leads to the thrower.
                          Case{"past its aim", {-10, 1.6f, 0}, {-6, 0, 0}, {3, 0, 0}, 0}}) {
        SCOPED_TRACE(c.name);
        LoadZoveze(kNoWaves);
        ASSERT_TRUE(RunToLanding());
        const Vec3 from = Player().Owner().Position();
        // Spawning straight from the pool fixes the line of flight, which a thrower walking its
        // path would not.
        ASSERT_TRUE(Pool().Spawn<SpawnerBall>(c.from, c.aim, DodgeBall::Hard));
        ASSERT_TRUE(RunUntil([] { return Zoveze().GameState != GameState::Play; }, 4)) << "the ball hits";
        // The hit only starts the knock-back; position and heading are settled once the end
        // position is reached.
        ASSERT_TRUE(RunUntil([] { return Player().EndPosition; }, 6));
        EXPECT_THAT(Player().Owner().Position() - from, IsNear(c.step, 0.3f));
        // DeltaAngle takes the short way round, so 180 and -180 count as the same heading.
        EXPECT_NEAR(DeltaAngle(Player().Avatar->Euler().y, c.heading), 0, 1);
    }
}

TEST_F(ZovezeCourt, ACountDownThatRunsOutTakesTheAvatarToItsEndJumpAndTheEndScreen) {
    LoadZoveze(kNoWaves, "", "", "{TimingType: CountDown, StartTime: 2}");
    ASSERT_TRUE(RunUntil([] { return Zoveze().GameState == GameState::None; }, 8))
        << "the end waits for the avatar at its end position, which only an end jump brings it to";
    EXPECT_TRUE(Player().EndPosition);
    EXPECT_TRUE(Zoveze().ResultFinal());
    // Five cells to a row: row 2, column 2 is 2 * 5 + 2 = 12, at x = 6 - 2 * 3 = 0 and z = 2 * 3 -
    // 6 = 0.
    EXPECT_EQ(Player().CellIndex, 12) << "on the middle cell";
}

TEST_F(ZovezeCourt, ACannonShotAsTheThrowersFirstOrderFiresAtTheAvatar) {
    LoadZoveze(kNoWaves);
    ASSERT_TRUE(Thrower()._canFireCannon);
    RunSeconds(0.5f);
    EXPECT_TRUE(Thrower().Animation->CurrentState().IsName("Strafe")) << "side-steps along its path, facing the avatar";
    Thrower().CannonPush(Ref<ZovezeGame>(&Zoveze()));
    RunSeconds(0.5f);
    EXPECT_TRUE(Thrower().Animation->CurrentState().IsName("Walk")) << "walks to the cannon";
    EXPECT_GT(Thrower().Animation->GetFloat("Speed"), 0);
    // Called for its wait; the time it returns does not matter here, as it depends on the walk.
    SecondsToTheFirstBall(CannonPool());
    // An assertion rather than an expectation, since front() below needs a ball in the list.
    ASSERT_EQ(CannonPool().ActiveCount(), 1);
    EXPECT_TRUE(Thrower().Animation->CurrentState().IsName("Lever"));
    const SpawnerBall& ball = *CannonPool().ActiveSpawners().front()->As<SpawnerBall>();
    EXPECT_EQ(ball.Kind, DodgeBall::Cannon);
    const Vec3 towards = Player().AvatarCentre() - ball.Owner().Position();
    // The throw direction points from the target back to the cannon, hence the minus. Height is
    // left out, and 0.95 allows about 18 degrees either way.
    EXPECT_GT(Dot(Normalized(Vec3(towards.x, 0, towards.z)), -ball.throwDirection), 0.95f) << "aimed at the avatar";
    ASSERT_TRUE(RunUntil([] { return !Thrower().isBusy; }, 3));
    EXPECT_EQ(Thrower().State, BaseCharacter::eState::walk) << "back to keeping level with the avatar";
}

}  // namespace
}  // namespace hoplark
