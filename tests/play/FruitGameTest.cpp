#include <cstdlib>
#include <iostream>

#include "backend/ProfileClient.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtGameTest.h"
#include "play/FruitBot.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "DezodEdod";
/// Game seconds that a whole game may take: the intro, the longest clock and the smoothies' bonus time.
constexpr float kLongestGame = 300;
constexpr float kLongestLocker = 400;
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// The fruit game, opened at a difficulty as the lobby leaves it in the stored settings, and played by taps alone.
class FruitGame : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([] { return Playing() && Game().FieldReady() && Navigator().setupDone; }, "play");
        return game;
    }

    static GemGame& Game() { return *Scenes::Find<GemGame>(); }
    static NavigatePushField& Navigator() { return *Scenes::Find<NavigatePushField>(); }
    static bool Playing() { return Scenes::Find<GemGame>() && Game().GameState == GameState::Play; }

    /// From the end of play to the locker: the end jump lands, the end screen counts up, and its tap goes on.
    Played FinishToLocker() {
        driver->WaitUntil([this] { return Jumper().EndPosition; }, "the end jump to land");
        driver->WaitForText("Tap to continue");
        Picture("fruit-end.png");
        return ContinueToLocker();
    }
};

/// The stored setting "Difficulty": 1 for easy, 2 for medium, 3 for hard.
class FruitGameBot : public FruitGame, public testing::WithParamInterface<int> {};

TEST_P(FruitGameBot, TapsChainsOfFruitIntoStarsAndTheBackendKeepsTheResult) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    EXPECT_EQ(Game().gemAmount, difficulty == GameDifficulty::Easy ? 3 : 4);
    const OnServer before = OnServer::Read(dataFolder.Path(), GameType::DezodEdod, difficulty);
    FruitBot bot(game);
    int busiestDraws = 0, busiestTriangles = 0;
    double slowestLogic = 0;
    bool sawSuperFruit = false;
    bot.PlayUntil(
        [&] {
            for (int cell = 0; cell < Game().Width() * Game().Height() && !sawSuperFruit; ++cell) {
                const FieldGem* gem = Game().Field(cell % Game().Width(), cell / Game().Width());
                sawSuperFruit = gem && gem->IsSuperGem();
            }
            // Measured now and then, as the chains are collected and the fruit drops in.
            if (Time::Frame() % 600 == 0) {
                const Driver::Stats stats = game.Measure();
                busiestDraws = std::max(busiestDraws, stats.draws);
                busiestTriangles = std::max(busiestTriangles, stats.triangles);
                slowestLogic = std::max(slowestLogic, stats.logicMs);
                if (const char* folder = std::getenv("HOPLARK_PICTURES")) {
                    game.Screenshot(std::filesystem::path(folder) /
                                    fmt::format("fruit-{}-{}.png", stored, Time::Frame() / 600));
                }
            }
            return !Playing();
        },
        "the end of the game", kLongestGame);
    EXPECT_GT(bot.Pounds(), 5);
    EXPECT_LE(busiestDraws, kDrawBudget);
    EXPECT_LE(busiestTriangles, kTriangleBudget);

    const auto [result, reward] = FinishToLocker();
    const GameStats& stats = result;
    std::cout << "fruit bot at " << stored << ": " << stats.score << " points, " << bot.Pounds() << " pounds, combo "
              << stats.highestCombo << ", smoothies " << stats.smoothiesMade << "; at its busiest " << busiestDraws
              << " draws, " << busiestTriangles << " triangles, " << slowestLogic << " ms of logic\n";
    EXPECT_EQ(stats.difficulty, difficulty);
    EXPECT_GE(stats.ranking, GameRanking::OneStar) << "a score of " << stats.score;
    EXPECT_GE(stats.highestCombo, 3);
    EXPECT_TRUE(sawSuperFruit) << "a chain of six leaves one";
    if (difficulty != GameDifficulty::Easy) {
        EXPECT_GT(stats.smoothiesMade, 0) << "the blender's orders are met";
    }
    if (OpenLockerAndPrizes(game)) {
        EXPECT_TRUE(WrappedPrizeTiles().empty());
    } else {
        game.WaitForText("No prize this time");
    }
    game.WaitUntil([&] { return driver->Shows("Play again"); }, "the offer of another go", kLongestLocker);

    ExpectTheServerToHold(GameType::DezodEdod, difficulty, before, {stats, reward});
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, FruitGameBot, testing::Values(1, 2, 3), DifficultyName);

TEST_F(FruitGame, APlayerWhoDoesNothingEarnsNoStarYetTheGameEndsAtTheLocker) {
    Driver& game = Open(1);
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker().stats;
    EXPECT_EQ(result.ranking, GameRanking::Failed) << "a score of " << result.score;
}

TEST_F(FruitGame, AFingerDrawnAlongTheFarRowWalksTheAvatarToItsEnd) {
    Driver& game = Open(1);
    const CourtPlacer& court = *Game().courtPlacer;
    const auto screen = [&](int cell) { return Vec2(Camera::Main()->WorldToScreen(court.CellPosition(cell))); };
    const Vec3 eye = Camera::Main()->Owner().Position();
    // The row farthest from the camera: the cells drawn level with the farthest one, left to right.
    int farthest = 0;
    for (int cell = 1; cell < court.Width() * court.Height(); ++cell) {
        if (Distance(court.CellPosition(cell), eye) > Distance(court.CellPosition(farthest), eye)) farthest = cell;
    }
    std::vector<int> row;
    for (int cell = 0; cell < court.Width() * court.Height(); ++cell) {
        if (std::abs(screen(cell).y - screen(farthest).y) < 20) row.push_back(cell);
    }
    std::ranges::sort(row, {}, [&](int cell) { return screen(cell).x; });
    ASSERT_GE(row.size(), 3u);
    // From the end of the row away from the avatar, through the rings' middles.
    if (Distance(court.CellPosition(row.front()), Jumper().Owner().Position()) <
        Distance(court.CellPosition(row.back()), Jumper().Owner().Position())) {
        std::ranges::reverse(row);
    }
    game.Swipe(screen(row.front()), screen(row.back()), 0.6f);
    game.WaitUntil([&] { return Jumper().CellIndex == row.back() && !Jumper().WaitForIdle; },
                   "the avatar to hop along the swiped row", 20);
}

/// A seed for the random player, which plays at Hard.
class FruitRandomInput : public FruitGame, public testing::WithParamInterface<unsigned> {};

TEST_P(FruitRandomInput, WithPausesNeverHangsOrThrowsAndTheGameStillEndsInTheLocker) {
    Open(3);
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(GetParam(), 2 * kLongestGame);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FruitRandomInput, testing::Values(9u, 21u));

}  // namespace
}  // namespace hoplark
