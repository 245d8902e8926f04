#include "backend/ProfileClient.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/BasketBallGame.h"
#include "games/basketball/DunkerManager.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/BasketballBot.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "Basketball";
constexpr float kLongestGame = 240;  ///< game seconds that a whole game may take, the intro and the final dunk included
constexpr float kBotPlays = 90;      ///< game seconds that the bot plays for before it tires
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// The basketball game, opened at a difficulty as the lobby leaves it in the stored settings, and played by input.
class Basketball : public CourtGameTest, public testing::WithParamInterface<int> {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([] { return Game().GameState == GameState::Play; }, "play");
        return game;
    }

    static BasketBallGame& Game() { return *Scenes::Find<BasketBallGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }
    static bool Over() { return Game().GameState == GameState::None; }

    /// From the end screen's tap to the locker; returns what the game sent.
    GameStats FinishToLocker() {
        driver->WaitForText("Tap to continue");
        Picture("basketball-end.png");
        driver->Tap("Continue");
        const GameStats sent = *Scenes::Find<PlayerStats>();
        EXPECT_TRUE(Game().HasSendPlayerStats);
        driver->WaitForScene("Locker");
        driver->Wait(2);
        Picture("basketball-locker.png");
        return sent;
    }
};

TEST_P(Basketball, ABotThatSwipesPassesEarnsStarsAndTheServerKeepsTheScore) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    BasketballBot bot(game);
    Driver::Stats busiest;
    // Without a clock a game lasts as long as the balls do: the bot plays for a while, and then tires and lets the
    // dunkers go by until the balls run out.
    const float tires = Time::Now() + kBotPlays;
    bool pictured = false;
    bot.PlayUntil(
        [&] {
            if (Time::Now() > tires) return true;
            if (!pictured && Named("GoodText").IsActive()) {
                Picture("basketball-dunk.png");
                pictured = true;
            }
            // The picture at its busiest: dunkers in the air and a ball flying.
            if (Playing() && Scenes::Find<DunkerManager>()->ActiveDunkers().size() >= 2 && Time::Frame() % 97 == 0) {
                const Driver::Stats stats = game.Measure();
                if (stats.triangles > busiest.triangles) busiest = stats;
            }
            return Over();
        },
        "the end of the game", kLongestGame);
    game.WaitUntil([] { return Game().slowmo || Over(); }, "the final dunk", kLongestGame);
    Picture("basketball-final.png");
    game.WaitUntil([] { return Over(); }, "the end of the game", kLongestGame);
    EXPECT_LE(busiest.triangles, kTriangleBudget);
    EXPECT_LE(busiest.draws, kDrawBudget);

    const GameStats result = FinishToLocker();
    EXPECT_EQ(result.difficulty, difficulty);
    EXPECT_GE(result.ranking, GameRanking::OneStar) << "a score of " << result.score;
    int dunks = 0;
    for (int kind = 1; kind < GameStats::DunkKinds; ++kind) dunks += result.dunkCount[static_cast<size_t>(kind)];
    EXPECT_GT(dunks, 0);
    EXPECT_GE(result.basketJumpers, dunks);
    EXPECT_GT(result.ballsThrown, 0);

    game.WaitUntil([&] { return !OnServer::Read(dataFolder.Path(), GameType::BasketBall, difficulty).scores.empty(); },
                   "the server to hold the game");
    EXPECT_EQ(OnServer::Read(dataFolder.Path(), GameType::BasketBall, difficulty).scores.front().score, result.score);
}

TEST_P(Basketball, APlayerWhoDoesNothingEarnsNoStarYetTheGameEndsAndReachesTheLocker) {
    const int stored = GetParam();
    Driver& game = Open(stored);
    game.WaitUntil([] { return Over(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker();
    EXPECT_EQ(result.ranking, GameRanking::Failed);
    EXPECT_EQ(result.score, 0);
    EXPECT_GT(result.basketJumpers, 0);
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, Basketball, testing::Values(1, 2, 3), DifficultyName);

TEST_F(PlayTest, OnTheLobbysCalendarTheHandAndTheDunkersPlayTheSeasonsBalls) {
    struct Case {
        int month;
        const char* thrown;
        const char* shown;
    };
    for (const Case c : {Case{10, "HalloweenBall", "HalloweenShowBall"}, Case{12, "ChristmasBall", "ChristmasShowBall"},
                         Case{5, "Ball", "ShowBall"}}) {
        SCOPED_TRACE(c.month);
        GameOptions options;
        options.platform.virtualTime = CalendarTime{2025, c.month, 25, 12};
        Driver& game = Launch(kScene, options);
        game.WaitUntil([] { return Scenes::Find<BasketBallGame>()->GameState == GameState::Play; }, "play");
        const BasketBallGame& basket = *Scenes::Find<BasketBallGame>();
        EXPECT_EQ(basket.ballControl->throwableObject->Name(), c.thrown);
        EXPECT_EQ(basket.ballControl->showBall->Name(), c.shown);
        EXPECT_TRUE(basket.showBall->IsActive());
        const Asset<Mesh>& hand = Named("Dunker0").FindNamed("HandBall", Include::Inactive)->Get<MeshRenderer>()->Model;
        EXPECT_EQ(hand == basket.seasons.front().basketMesh || hand == basket.seasons.back().basketMesh, c.month != 5)
            << "the dunkers' own balls";
    }
}

TEST_F(PlayTest, TheTutorialsBasketballPageTellsHowToPassAndLeadsIntoTheGame) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("Tutorial", options, [](hoplark::Game&) {
        StoredSettings::Current().SetInt("Difficulty", 0);
        StoredSettings::Current().SetString("Tutorial", kScene);
    });
    game.WaitForText("Basketball");
    game.Wait(1);
    for (const char* line :
         {"Swipe the ball to a jumper", "Pass before the ring runs out", "Dunks in a row score more!"})
        EXPECT_TRUE(game.Shows(line)) << line;
    Picture("basketball-tutorial.png");
    game.Tap("Let's go!");
    game.WaitForScene(kScene);
}

/// A seed for the random player, which also picks the difficulty: 1 Medium, 2 Hard, 3 Easy.
class BasketballRandomInput : public Basketball {};

TEST_P(BasketballRandomInput, WithPausesNeverHangsOrThrowsAndTheGameStillEndsInTheLocker) {
    const auto seed = static_cast<unsigned>(GetParam());
    Open(1 + static_cast<int>(seed % 3));
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(seed, 2 * kLongestGame, 120);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BasketballRandomInput, testing::Values(1, 2, 3));

}  // namespace
}  // namespace hoplark
