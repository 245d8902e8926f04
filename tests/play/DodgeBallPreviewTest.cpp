/*
 * Plays the practice scene through the driver twice, once to lose and once to score. In the first
 * play nobody touches the controls, so a thrown ball ends the game; in the second a bot pounds
 * until a ball has scored. Both read the game's state and its pool of balls from the one component
 * that Practice() looks up, so both must launch the scene before they call it.
 */
#include "app/showroom/DodgeBallPractice.h"
#include "minigame/spawning/SpawnerBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/stats/PlayerStats.h"
#include "play/CourtBot.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using DodgeBallPreview = CourtGameTest;

constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

// Looks the node up afresh on each call, inactive or not, so no reference is kept from one scene
// to the next. The result is dereferenced unchecked.
DodgeBallPractice& Practice() {
    return *Scenes::FindNamed("Game", Include::Inactive)->Get<DodgeBallPractice>();
}

/// The first ball in the air, once it has been thrown.
Ref<SpawnerBall> FirstBall(Driver& game) {
    SpawnersCollection& pool = *Practice().Pool;
    game.WaitUntil([&] { return pool.ActiveCount() > 0; }, "a throw");
    // front() needs a pool that is not empty, which the wait above has just established.
    return Ref<SpawnerBall>(pool.ActiveSpawners().front()->As<SpawnerBall>());
}

TEST_F(DodgeBallPreview, AnAvatarThatStandsStillIsKnockedTheWayTheBallFlewAndTheGameEnds) {
    Driver& game = LaunchIntoPlay("DodgeBallPreview");
    const Ref<SpawnerBall> ball = FirstBall(game);
    // Taken before the hit, as the landing is measured from it: starting at x = 0, the avatar must
    // come down between 2.7 and 3.3.
    const float fromX = Jumper().Avatar->Position().x;
    EXPECT_LT(ball->Owner().Position().x, -9) << "from the heap on the left";
    const Driver::Stats stats = game.Measure();
    EXPECT_LE(stats.triangles, kTriangleBudget);
    EXPECT_LE(stats.draws, kDrawBudget);

    game.WaitUntil([&] { return Practice().GameState != MiniGame::eGameStates::Play; }, "the hit");
    EXPECT_EQ(PlayerStats::GetInstance()->ballsDodged, 0);
    game.WaitUntil([this] { return Jumper().EndPosition; }, "the landing");
    EXPECT_NEAR(Jumper().Avatar->Position().x, fromX + 3, 0.3f) << "one cell on along +x";
}

TEST_F(DodgeBallPreview, AGroundPoundAsABallClosesInSendsItBackForDoublePoints) {
    Driver& game = LaunchIntoPlay("DodgeBallPreview");
    // Pound after pound on the avatar's bed, by the action button, until the first ball scores.
    CourtBot bot(game, {.hop = false, .poundWhenNear = 0, .keepPounding = true});
    SpawnersCollection& pool = *Practice().Pool;
    Ref<SpawnerBall> scored;
    bot.PlayUntil(
        [&] {
            for (const Ref<SpawnerBase>& spawner : pool.ActiveSpawners()) {
                if (auto* ball = spawner->As<SpawnerBall>(); ball && ball->gotScore) scored = Ref<SpawnerBall>(ball);
            }
            // Leaving Play also ends the wait, so a hit is reported by the assertion below instead
            // of using up the patience of 20.
            return scored || Practice().GameState != MiniGame::eGameStates::Play;
        },
        "a ball to score", 20);
    bot.LetGo();
    ASSERT_TRUE(scored) << "the avatar was hit first";
    EXPECT_GT(bot.GroundPounds(), 0);
    EXPECT_EQ(Practice().GlobalScore(), 20) << "a normal ball's 10, twice";
    EXPECT_GT(scored->throwDirection.x, 0.5f) << "on its way back to the left";
    EXPECT_EQ(Practice().GameState, MiniGame::eGameStates::Play);
}

}  // namespace
}  // namespace hoplark
