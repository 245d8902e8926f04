/*
 * Checks how a pool hands out projectiles: by copying a template or reusing a recycled one,
 * matched by class and kind, with a fallback when the kind is missing. Small test classes stand in
 * for real balls, so that only the pool's own work is seen: placing, readying, parenting and
 * counting. Further tests cover which templates a season puts in the pool, where the god mode
 * badge sits and how the debug switch rules the game's flag.
 */
#include "core/audio/SeasonSource.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/spawning/DebugGodMode.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace hoplark {
namespace {

/// A projectile that counts its readyings and notes whether it was inactive then.
class TestBall : public SpawnerBase {
public:
    int resets = 0;
    bool activeAtReset = true;

    static void Describe(Schema<TestBall>& type) { type.Base<SpawnerBase>(); }
    // Records the active flag at the moment of the call, since by the time Spawn returns the node
    // is active and the order could no longer be told.
    void Reset() override {
        ++resets;
        activeAtReset = Owner().IsActiveSelf();
    }
};

/// Another kind of projectile, so that the pool must tell classes apart.
class TestBounce : public TestBall {
public:
    static void Describe(Schema<TestBounce>& type) { type.Base<TestBall>(); }
};

/// A pool with a ball of each kind Normal and Hard and a bounce ball of kind Medium, in a game in play.
class SpawnerPool : public MiniGameTest {
protected:
    SpawnerPool() { TypeRegistry::Current().Add<TestBall, TestBounce>(); }

    void SetUp() override {
        LoadGame("{StartTime: 100}", "", R"(
- name: Templates
  active: false
  children:
    - {name: Normal, TestBall: {Kind: Normal}}
    - {name: Hard, TestBall: {Kind: Hard}}
    - {name: Bouncy, TestBounce: {Kind: Medium}}
- {name: Pool, at: [0, 0, 5], SpawnersCollection: {Spawners: [Normal, Hard, Bouncy]}}
)");
        Reveal();
    }

    static SpawnersCollection& Pool() { return On<SpawnersCollection>("Pool"); }
};

TEST_F(SpawnerPool, ACopyOfTheTemplateIsPlacedAimedAndActive) {
    const Ref<TestBall> ball = Pool().Spawn<TestBall>({1, 2, 3}, {0, 0, 9}, DodgeBall::Hard);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->Kind, DodgeBall::Hard);
    EXPECT_FALSE(ball.Is(On<TestBall>("Hard").As<TestBall>())) << "a copy, not the template";
    // The pool stands at z 5 and becomes the parent, so a position taken as local would put the
    // ball at (1, 2, 8). Spawn takes world coordinates.
    EXPECT_THAT(ball->Owner().Position(), IsNear(Vec3(1, 2, 3)));
    EXPECT_THAT(ball->Target, IsNear(Vec3(0, 0, 9)));
    EXPECT_TRUE(ball->Owner().Parent().Is(&Named("Pool")));
    EXPECT_TRUE(ball->Owner().IsActive());
    EXPECT_EQ(ball->resets, 1);
    EXPECT_FALSE(ball->activeAtReset) << "readied while still inactive";
    EXPECT_TRUE(ball->Pool().Is(&Pool()));
    EXPECT_EQ(Pool().ActiveCount(), 1);
    EXPECT_EQ(Pool().GetActiveCount(DodgeBall::Hard), 1);
    EXPECT_EQ(Pool().GetActiveCount(DodgeBall::Normal), 0);
}

TEST_F(SpawnerPool, ARecycledProjectileIsUsedAgainOnlyForItsOwnClassAndKind) {
    const Ref<TestBall> normal = Pool().Spawn<TestBall>({}, {}, DodgeBall::Normal);
    const Ref<TestBounce> bounce = Pool().Spawn<TestBounce>({}, {}, DodgeBall::Medium);
    normal->Recycle();
    bounce->Recycle();
    EXPECT_FALSE(normal->Owner().IsActiveSelf());
    EXPECT_FALSE(normal->Owner().Parent()) << "a recycled ball hangs under nothing";
    EXPECT_EQ(Pool().RecycleCount(), 2);
    EXPECT_EQ(Pool().ActiveCount(), 0);

    EXPECT_FALSE(Pool().Spawn<TestBall>({}, {}, DodgeBall::Hard).Is(normal.Get())) << "another kind is copied anew";
    // TestBounce derives from TestBall, so a test for the base class would accept the recycled
    // bounce ball. The pool must match the exact class; with no plain ball of kind Medium, it
    // falls back to copying another ball template.
    EXPECT_FALSE(Pool().Spawn<TestBall>({}, {}, DodgeBall::Medium).Is(bounce.Get())) << "another class too";
    const Ref<TestBall> again = Pool().Spawn<TestBall>({4, 0, 0}, {}, DodgeBall::Normal);
    EXPECT_TRUE(again.Is(normal.Get()));
    EXPECT_EQ(again->resets, 2);
    EXPECT_TRUE(again->Owner().IsActive());
    EXPECT_THAT(again->Owner().Position(), IsNear(Vec3(4, 0, 0)));
    // Only the bounce ball is still waiting. The three active ones are the two fresh copies and
    // the reused Normal ball.
    EXPECT_EQ(Pool().RecycleCount(), 1);
    EXPECT_EQ(Pool().ActiveCount(), 3);

    // Out of play no template is copied, but what was recycled still comes back.
    Game().GameState = MiniGame::eGameStates::GameOver;
    EXPECT_TRUE(Pool().Spawn<TestBounce>({}, {}, DodgeBall::Medium).Is(bounce.Get()));
    // The one recycled bounce ball has just gone out again and no copy may be made, so Spawn gives
    // an empty reference. Callers have to allow for that.
    EXPECT_FALSE(Pool().Spawn<TestBounce>({}, {}, DodgeBall::Medium));
}

TEST_F(SpawnerPool, AMissingKindFallsBackToTheFirstTemplateOfTheClassAndAMissingClassToNothing) {
    const Ref<TestBall> cannon = Pool().Spawn<TestBall>({}, {}, DodgeBall::Cannon);
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->Kind, DodgeBall::Normal) << "a copy of the first ball template";
    // Leaves only the Hard ball as a template. The fallback crosses kinds but not classes, so a
    // bounce ball can't be had.
    Pool().Spawners = {Pool().Spawners[1]};
    EXPECT_FALSE(Pool().Spawn<TestBounce>({}, {}, DodgeBall::Medium)) << "no template of that class";
}

TEST_F(SpawnerPool, GoingItTakesTheProjectilesWithItAndLeavesTheirNodes) {
    const Ref<TestBall> flying = Pool().Spawn<TestBall>({}, {}, DodgeBall::Normal);
    const Ref<TestBall> recycled = Pool().Spawn<TestBall>({}, {}, DodgeBall::Hard);
    recycled->Recycle();
    // Taken while the component still exists, because the node can't be reached through `recycled`
    // once the pool is gone.
    const Ref<Node> loose = Ref<Node>(&recycled->Owner());
    Named("Pool").Destroy();
    // The references are read after a frame has passed, when the destruction has taken effect.
    // They then test false instead of dangling.
    RunFrames(1);
    EXPECT_FALSE(flying) << "under the pool, it went with it";
    EXPECT_FALSE(recycled);
    EXPECT_TRUE(loose) << "a recycled ball's node is the scene's";
}

/// A season source that names its season.
class TestSeason : public Component, public SeasonSource {
public:
    std::string season;

    static void Describe(Schema<TestSeason>& type) { type.Field("season", &TestSeason::season); }
    // Present but empty, as these tests look only at the season's name.
    std::optional<SeasonSounds> CurrentSeasonSounds() const override { return SeasonSounds{}; }
    std::string CurrentSeasonName() const override { return season; }
};

using SpawnerSeasons = MiniGameTest;

TEST_F(SpawnerSeasons, TheLastSetOfTheSeasonWinsAndOtherwiseThePoolKeepsItsOwn) {
    TypeRegistry::Current().Add<TestBall, TestSeason>();
    // Each pair is a season and the template expected in the pool. Halloween has two sets, Early
    // and then Late, and the later one wins; Christmas has none, so the pool's Own stays.
    for (const auto& [season, first] :
         std::vector<std::pair<std::string, std::string>>{{"Halloween", "Late"}, {"Christmas", "Own"}}) {
        SCOPED_TRACE(season);
        LoadGame("{StartTime: 100}", "",
                 R"(
- {name: Season, TestSeason: {season: )" +
                     season + R"(}}
- name: Templates
  active: false
  children: [{name: Own, TestBall: {}}, {name: Early, TestBall: {}}, {name: Late, TestBall: {}}]
- name: Pool
  SpawnersCollection:
    Spawners: [Templates/Own]
    seasonalLobby: Season
    spawnersSeasons: [{name: Halloween, spawners: [Templates/Early]}, {name: Summer, spawners: []},
                      {name: Halloween, spawners: [Templates/Late]}]
)");
        const auto& spawners = On<SpawnersCollection>("Pool").Spawners;
        // The size shows that a season's set replaces the pool's list and isn't added to it.
        ASSERT_EQ(spawners.size(), 1u);
        EXPECT_EQ(spawners[0]->Owner().Name(), first);
    }
}

TEST(GodModeBadge, SitsWhereItsShareOfTheScreenSays) {
    // The size passed is (10, 5), a hundredth of 1000 by 500, while the rectangle comes back at
    // full scale. Its centre lies at 0.8 * 1000 = 800 and 0.2 * 500 = 100.
    const Rect badge = DebugGodMode::BadgeRect(DebugGodMode::cDisplay{}, Vec2(1000, 500) / 100.f);
    EXPECT_FLOAT_EQ(badge.width, 100);
    EXPECT_FLOAT_EQ(badge.height, 100);
    EXPECT_FLOAT_EQ(badge.x + badge.width / 2, 800);
    EXPECT_FLOAT_EQ(badge.y + badge.height / 2, 100);
}

using GodMode = MiniGameTest;

TEST_F(GodMode, ItsSwitchWinsOverTheGamesOwnEveryFrame) {
    LoadGame("{StartTime: 100}", "", "- {name: Switch, DebugGodMode: {GodModeOn: true}}");
    RunFrames(1);
    EXPECT_TRUE(Game().isGodMode);
    Game().isGodMode = false;
    RunFrames(1);
    EXPECT_TRUE(Game().isGodMode);
    // Turning Enabled off doesn't hand the flag back to the game: the switch still writes each
    // frame, now false, even though GodModeOn remains true.
    On<DebugGodMode>("Switch").Enabled = false;
    Game().isGodMode = true;
    RunFrames(1);
    EXPECT_FALSE(Game().isGodMode);
}

}  // namespace
}  // namespace hoplark
