#include <random>

#include "backend/ProfileClient.h"
#include "engine/scene/Time.h"
#include "games/zoveze/ThrowCharacter.h"
#include "games/zoveze/ZovezeGame.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/spawning/SpawnerBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtBot.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"
#include "play/ZovezeBot.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "Zoveze";
/// Game seconds that the bot dodges for; then it lets go, and the next ball that comes gets through.
constexpr float kBotSeconds = 60;
constexpr float kLongestLocker = 400;
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// The dodge-ball game, opened at a difficulty as the lobby leaves it in the stored settings, and played by input
/// alone.
class Zoveze : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([this] { return Jumper().State == PlayerController::eStates::Jump; }, "play");
        return game;
    }

    static ZovezeGame& Game() { return *Scenes::Find<ZovezeGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }

    /// From the hit to the locker: the avatar lands from its knock-back, the end screen counts up, and its tap goes
    /// on. Returns the statistics that the game sent.
    GameStats FinishToLocker(RewardBundle* reward = nullptr) {
        driver->WaitUntil([this] { return Jumper().EndPosition; }, "the avatar to land");
        driver->WaitForText("Tap to continue");
        Picture("ZovezeEnd.png");
        driver->Tap("Continue");
        const PlayerStats& stats = *Scenes::Find<PlayerStats>();
        const GameStats sent = stats;
        if (reward) *reward = stats.currentReward;
        EXPECT_TRUE(Game().HasSendPlayerStats);
        driver->WaitForScene("Locker");
        return sent;
    }
};

/// The player's rows of the dodge-ball game's scores at one difficulty, and the integer block, from the backend's
/// own store.
/// The stored setting "Difficulty": 1 for easy, 2 for medium, 3 for hard.
class ZovezeBotGame : public Zoveze, public testing::WithParamInterface<int> {};

TEST_P(ZovezeBotGame, DodgesAndPoundsToAStarAndTheBackendKeepsTheResult) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    const OnServer before = OnServer::Read(dataFolder.Path(), GameType::Zoveze, difficulty);
    ZovezeBot bot(game);
    const float begun = Time::Now();
    int mostInTheAir = 0;
    bot.PlayUntil(
        [&] {
            // The picture is measured whenever more balls are in the air than ever before.
            int flying = 0;
            for (const Ref<SpawnerBall>& ball : Scenes::FindAll<SpawnerBall>()) flying += ball->IsHit ? 0 : 1;
            if (flying > mostInTheAir) {
                mostInTheAir = flying;
                Picture(fmt::format("Zoveze{}-{}balls.png", stored, flying));
                const Driver::Stats now = game.Measure();
                EXPECT_LE(now.triangles, kTriangleBudget) << flying << " balls in the air";
                EXPECT_LE(now.draws, kDrawBudget) << flying << " balls in the air";
            }
            return !Playing() || Time::Now() - begun > kBotSeconds;
        },
        "a minute of play", kBotSeconds + 1);
    bot.LetGo();
    game.WaitUntil([] { return !Playing(); }, "a ball to get through");
    EXPECT_GT(bot.GroundPounds(), 0) << "the bot pounds now and then";

    RewardBundle reward;
    const GameStats result = FinishToLocker(&reward);
    EXPECT_EQ(result.difficulty, difficulty);
    EXPECT_GE(result.ranking, GameRanking::OneStar) << "a score of " << result.score;
    EXPECT_GT(result.ballsDodged, 0);

    if (OpenLockerAndPrizes(*driver)) {
        EXPECT_TRUE(WrappedPrizeTiles().empty()) << "every prize is revealed";
    } else {
        driver->WaitForText("No prize this time");
    }
    Picture(fmt::format("Zoveze{}-locker.png", stored));
    driver->WaitUntil([] { return Scenes::Find<ExperienceGUI>() && Scenes::Find<ExperienceGUI>()->DoneLevelUp(); },
                      "the experience bar", kLongestLocker);
    ExpectTheServerToHold(GameType::Zoveze, difficulty, before, {result, reward});
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, ZovezeBotGame, testing::Values(1, 2, 3), DifficultyName);

TEST_F(Zoveze, APlayerWhoDoesNothingIsHitEarnsNoStarAndReachesTheLocker) {
    Open(1);
    driver->WaitUntil([] { return !Playing(); }, "a ball to get through", 60);
    const GameStats result = FinishToLocker();
    EXPECT_EQ(result.ranking, GameRanking::Failed) << "a score of " << result.score;
}

// Easy is every newcomer's first game: one who just hops about with the stick, this way and that, should see a good
// few balls fly past before one gets through.
TEST_F(Zoveze, OnEasyANewcomerWhoHopsAboutWithTheStickMostlyLastsTwentySeconds) {
    constexpr float kLongEnough = 20;
    int longEnough = 0;
    std::string lasted;
    const std::vector<unsigned> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const unsigned seed : seeds) {
        Driver& game = Open(1);
        CourtBot hopper(game, {.hop = false, .poundWhenNear = 0});
        std::mt19937 dice(seed);
        std::uniform_int_distribution<int> step(-1, 1);
        std::uniform_real_distribution<float> hold(0.6f, 2.f);
        const float begun = Time::Now();
        float nextChange = 0;
        while (Playing() && Time::Now() - begun < kLongEnough + 10) {
            if (Time::Now() - begun >= nextChange) {
                hopper.Steer({static_cast<float>(step(dice)), static_cast<float>(step(dice))});
                nextChange += hold(dice);
            }
            hopper.Step();
        }
        const float seconds = Time::Now() - begun;
        lasted += fmt::format(" {:.1f}", seconds);
        if (seconds >= kLongEnough) ++longEnough;
    }
    EXPECT_GE(longEnough, 9) << "lasted" << lasted << " s";
}

TEST_F(Zoveze, InHalloweenAndChristmasTheBallsComeFromTheSeasonsSet) {
    const std::pair<CalendarTime, const char*> kDays[] = {
        {{2025, 10, 25, 12}, "Halloween"}, {{2025, 12, 20, 12}, "Christmas"}, {{2025, 5, 14, 12}, "Balls"}};
    for (const auto& [day, set] : kDays) {
        SCOPED_TRACE(set);
        GameOptions options;
        options.platform.virtualTime = day;
        Driver& game = Launch(kScene, options);
        game.WaitUntil([] { return Playing(); }, "play");
        // The game's pool is a copy of the scene's, made as the first ball is thrown.
        game.WaitUntil([] { return Game().Spawners()->ActiveCount() > 0; }, "a throw");
        const SpawnersCollection& pool = *Game().Spawners();
        ASSERT_EQ(pool.Spawners.size(), 3u);
        for (const Ref<SpawnerBase>& ball : pool.Spawners) EXPECT_EQ(ball->Owner().Parent()->Name(), set);
    }
}

TEST_F(Zoveze, ANewcomersTutorialPageTellsHowItPlaysAndItsLetsGoOpensTheGame) {
    Launch("Tutorial", {}, [](hoplark::Game&) { StoredSettings::Current().SetString("Tutorial", kScene); });
    for (const char* text : {"Zoveze", "Hop from bed to bed", "Dodge the balls!", "Pound to send them back"}) {
        driver->WaitForText(text);
    }
    driver->Tap("Let's go!");
    driver->WaitForScene(kScene);
    driver->WaitUntil([] { return Playing(); }, "play");
}

/// Seed 5 pauses as a ball knocks the avatar over, which once left the end screen open over the pause menu.
class ZovezeRandomInput : public Zoveze, public testing::WithParamInterface<unsigned> {};

TEST_P(ZovezeRandomInput, WithPausesNeverHangsOrThrowsAndTheGameStillEndsInTheLocker) {
    const unsigned seed = GetParam();
    Open(1 + static_cast<int>(seed % 3));
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(seed, 600, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZovezeRandomInput, testing::Values(5u, 7u, 13u));

}  // namespace
}  // namespace hoplark
