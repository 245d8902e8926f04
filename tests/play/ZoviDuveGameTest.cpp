#include <algorithm>
#include <iostream>

#include "backend/ProfileClient.h"
#include "engine/scene/Time.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/ZoviDuveGame.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"
#include "play/ZoviDuveBot.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "ZoviDuve";
/// Game seconds that a whole game may take: the intro, five levels of 25 s, their dives and drains.
constexpr float kLongestGame = 240;
constexpr float kLongestLocker = 400;
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// The foam-cube game, opened at a difficulty as the lobby leaves it in the stored settings.
class ZoviDuve : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([] { return Game().GameState == GameState::Play; }, "play");
        return game;
    }

    static ZoviDuveGame& Game() { return *Scenes::Find<ZoviDuveGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }

    /// From the end of play through the end screen's tap to the locker; the statistics that the game sent.
    Played FinishToLocker() { return ContinueToLocker(); }
};

class ZoviDuveBotTest : public ZoviDuve, public testing::WithParamInterface<int> {};

TEST_P(ZoviDuveBotTest, EarnsStarsWithinTheBudgetAndTheBackendKeepsTheResult) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    const OnServer before = OnServer::Read(dataFolder.Path(), GameType::ZoviDuve, difficulty);
    const float start = Time::Now();
    ZoviDuveBot bot(game);
    Driver::Stats busiest;
    const int firstLevel = Game().level;
    int levelsSeen = 0;
    float measured = Time::Now();
    bot.PlayUntil(
        [&] {
            levelsSeen = std::max(levelsSeen, Game().level - firstLevel);
            // A picture now and then, cubes in the air, the pit draining, the diver diving.
            if (Time::Now() - measured > 2) {
                measured = Time::Now();
                const Driver::Stats stats = game.Measure();
                busiest.triangles = std::max(busiest.triangles, stats.triangles);
                busiest.draws = std::max(busiest.draws, stats.draws);
            }
            return !Playing();
        },
        "the end of the game", kLongestGame);
    const float playedSeconds = Time::Now() - start;
    EXPECT_GT(bot.Thrown(), 20);
    EXPECT_GE(levelsSeen, 1) << "the bot fills the first pit";
    EXPECT_LE(busiest.triangles, kTriangleBudget);
    EXPECT_LE(busiest.draws, kDrawBudget);

    const auto [result, reward] = FinishToLocker();
    std::cout << "bot score " << result.score << " at " << DifficultyName({stored, 0}) << ", " << levelsSeen
              << " levels, " << busiest.triangles << " triangles, " << busiest.draws << " draws\n";
    EXPECT_EQ(result.difficulty, difficulty);
    EXPECT_GE(result.ranking, GameRanking::OneStar) << "a score of " << result.score;
    EXPECT_NEAR(result.time / 1000.f, playedSeconds, 1.5f) << "the time played, as the statistics count it";

    if (OpenLockerAndPrizes(*driver)) {
        EXPECT_TRUE(WrappedPrizeTiles().empty()) << "every prize is revealed";
    } else {
        driver->WaitForText("No prize this time");
    }
    game.WaitUntil([] { return Scenes::Find<ExperienceGUI>() && Scenes::Find<ExperienceGUI>()->DoneLevelUp(); },
                   "the experience bar", kLongestLocker);
    ExpectTheServerToHold(GameType::ZoviDuve, difficulty, before, {result, reward});
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, ZoviDuveBotTest, testing::Values(1, 2, 3), DifficultyName);

TEST_F(ZoviDuve, APlayerWhoDoesNothingEarnsNoStarYetTheGameEndsInTheLockerWithItsTime) {
    Driver& game = Open(1);
    const float start = Time::Now();
    const int firstLevel = Game().level;
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const float playedSeconds = Time::Now() - start;
    EXPECT_EQ(Game().level, firstLevel) << "the first pit stayed empty";
    EXPECT_FALSE(Scenes::Find<FoamCubeControl>()->IsServing());
    const GameStats result = FinishToLocker().stats;
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.ranking, GameRanking::Failed);
    EXPECT_NEAR(result.time / 1000.f, playedSeconds, 1.5f) << "the time played, as the statistics count it";
    EXPECT_GT(result.time, 20'000);
}

/// A seed for the random player; it plays at the difficulty that the seed picks.
class ZoviDuveRandomInput : public ZoviDuve, public testing::WithParamInterface<unsigned> {};

TEST_P(ZoviDuveRandomInput, WithPausesNeverHangsOrThrowsAndTheGameStillEndsInTheLocker) {
    const unsigned seed = GetParam();
    Open(1 + static_cast<int>(seed % 3));
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(seed, 2 * kLongestGame, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZoviDuveRandomInput, testing::Values(7u, 11u));

}  // namespace
}  // namespace hoplark
