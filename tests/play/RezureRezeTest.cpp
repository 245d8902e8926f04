#include "backend/ProfileClient.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"
#include "play/RezureRezeBot.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "RezureReze";
/// Game seconds that a whole game may take, the intro and the end jump included.
constexpr float kLongestGame = 90;
/// Game seconds that the locker may take to fill the experience bar, a level at a time.
constexpr float kLongestLocker = 400;

/// The trick game, opened at a difficulty as the lobby leaves it in the stored settings, and played by input alone.
class TrickGame : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([] { return Playing(); }, "play");
        return game;
    }

    static RezureReze& Game() { return *Scenes::Find<RezureReze>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }

    /// From the end of play to the locker: the end jump lands, the end screen counts up, and its tap goes on. Returns
    /// the statistics that the game sent.
    Played FinishToLocker() {
        driver->WaitUntil([] { return PlayerControllerTrickJump::GetInstance()->EndPosition; }, "the end jump to land");
        return ContinueToLocker();
    }
};

/// The stored setting "Difficulty": 1 for easy, 2 for medium, 3 for hard.
class TrickGameBot : public TrickGame, public testing::WithParamInterface<int> {};

TEST_P(TrickGameBot, EarnsStarsWithSwipesInTheAirAndTheBackendKeepsTheResult) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    const OnServer before = OnServer::Read(dataFolder.Path(), GameType::RezureReze, difficulty);
    RezureRezeBot bot(game);
    int mostInAJump = 0;
    bot.PlayUntil(
        [&] {
            mostInAJump = std::max(mostInAJump, Game().SessionJump);
            return !Playing();
        },
        "the end of the game", kLongestGame);
    EXPECT_GE(mostInAJump, 2) << "jumps of more than one trick";

    const auto [result, reward] = FinishToLocker();
    EXPECT_GE(result.ranking, GameRanking::OneStar) << "a score of " << result.score;
    EXPECT_GT(result.tricksCount[0] + result.tricksCount[4], 0) << "the arrows ask for every direction";

    // The score and the reward reach the backend once the transactions are through.
    ExpectTheServerToHold(GameType::RezureReze, difficulty, before, {result, reward});
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, TrickGameBot, testing::Values(1, 2, 3), DifficultyName);

TEST_F(TrickGame, APlayerWhoDoesNothingEarnsNoStarYetTheGameEndsInTheLocker) {
    Driver& game = Open(1);
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker().stats;
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.ranking, GameRanking::Failed);
}

TEST_F(TrickGame, OnHardTricksAgainstTheArrowsScoreTooLittleForAStar) {
    Driver& game = Open(3);
    RezureRezeBot bot(game, {.mostTricks = 2, .followArrows = false});
    bot.PlayUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker().stats;
    EXPECT_GT(bot.Swipes(), 30);
    EXPECT_GT(result.score, 0) << "the odd swipe meets its arrow";
    EXPECT_EQ(result.ranking, GameRanking::Failed) << "a score of " << result.score;
}

TEST_F(TrickGame, ABusyJumpStaysWithinTheDrawingBudget) {
    Driver& game = Open(2);
    RezureRezeBot bot(game);
    // The busiest moment: a jump of tricks in the air, its score, list, status panel and combo banner all up.
    bot.PlayUntil([] { return Game().SessionJump >= 2; }, "a jump of two tricks", 30);
    for (int frame = 0; frame < 10; ++frame) bot.Step();
    const Driver::Stats stats = game.Measure();
    EXPECT_LE(stats.triangles, 60'000);
    EXPECT_LE(stats.draws, 200);
    Picture("trick-game.png");
}

/// A seed for the random player, and the difficulty that it plays at.
class RandomTricks : public TrickGame, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomTricks, WithPausesNeverHangOrThrowAndTheGameStillEndsInTheLocker) {
    const unsigned seed = GetParam();
    Open(1 + static_cast<int>(seed % 3));
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(seed, 4 * kLongestGame, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTricks, testing::Values(5u, 13u));

}  // namespace
}  // namespace hoplark
