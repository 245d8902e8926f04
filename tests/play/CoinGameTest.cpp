#include "backend/ProfileClient.h"
#include "economy/prizes/PrizeGridItem.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSurvey.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtBot.h"
#include "play/CourtGameTest.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"
#include "server/store/Scores.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;
using Move = PlayerController::eStates;

constexpr const char* kScene = "DodizazirOder";
/// Game seconds that a whole game may take, the intro and the boards' bonus time included.
constexpr float kLongestGame = 240;
/// Game seconds that the locker may take to fill the experience bar, a level at a time.
constexpr float kLongestLocker = 400;

/// What a finished game sent to the rewards and the score lists.
struct Played {
    GameStats stats;
    RewardBundle reward;
};

/// The coin game, opened at a difficulty as the lobby leaves it in the stored settings, and played by input alone.
class CoinGame : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        Driver& game = Launch(kScene, options, [difficulty](hoplark::Game&) {
            StoredSettings::Current().SetInt("Difficulty", difficulty);
        });
        game.WaitUntil([this] { return Jumper().State == Move::Jump; }, "play");
        return game;
    }

    static MiniGame& Game() { return *Scenes::Find<MiniGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }
    static float ClockLeft() { return Game().Timing._internalTime(); }

    /// From the end of play to the locker: the end jump lands, the end screen counts up, and its tap goes on. Returns
    /// the statistics that the game sent.
    Played FinishToLocker() {
        driver->WaitUntil([this] { return Jumper().EndPosition; }, "the end jump to land");
        EXPECT_LT(Distance(Jumper().Avatar->Position(), Court().CellPosition(Court().CellCount() / 2)), 0.5f)
            << "the end jump lands on the middle cell";
        driver->WaitForText("Tap to continue");
        driver->Tap("Continue");
        const PlayerStats& stats = *Scenes::Find<PlayerStats>();
        const Played sent{stats, stats.currentReward};
        EXPECT_TRUE(Game().HasSendPlayerStats);
        driver->WaitForScene("Locker");
        return sent;
    }

    /// Through the stars, the prizes and the experience to "Play again", as a player taps.
    void TapThroughLocker() {
        const auto handler = [] { return Scenes::Find<LockerHandeler>(); };
        driver->WaitUntil([&] { return handler() && handler()->IsActivated(); }, "the stars to fill");
        if (handler()->OpenLocker) {
            driver->Tap("LockerBody");
            driver->WaitUntil([] { return !WrappedTiles().empty(); }, "the prizes to come out");
            for (int taps = 0; taps < 10 && !WrappedTiles().empty(); ++taps) {
                driver->Touch(WrappedTiles().front());
                driver->Wait(0.2f);
            }
            EXPECT_TRUE(WrappedTiles().empty()) << "every prize is revealed";
        } else {
            driver->WaitForText("No prize this time");
        }
        driver->WaitUntil([] { return Scenes::Find<ExperienceGUI>() && Scenes::Find<ExperienceGUI>()->DoneLevelUp(); },
                          "the experience bar", kLongestLocker);
        driver->WaitUntil([this] { return driver->Shows("Play again"); }, "the offer of another go", kLongestLocker);
    }

    static std::vector<Vec2> WrappedTiles() {
        std::vector<Vec2> places;
        for (const SeenControl& control : UiSurvey::Take().Controls) {
            const auto tile = control.Owner ? control.Owner->Get<PrizeGridItem>() : Ref<PrizeGridItem>();
            if (tile && !tile->IsRevealed() && control.Reachable) places.push_back(control.Position);
        }
        return places;
    }

    static CourtPlacer& Court() { return *Scenes::Find<CourtPlacer>(); }
};

/// What the backend keeps of the player, read from its own store.
struct OnServer {
    VarointData block;
    std::vector<Scores::Score> scores;  ///< the player's, of the coin game at one difficulty

    static OnServer Read(const std::filesystem::path& dataFolder, GameDifficulty difficulty) {
        Database database(BackendService::DatabaseIn(dataFolder / "backend"));
        const std::string profile = ProfileClient::Instance()->Profile().ToString();
        OnServer seen{Profiles::ReadBlock(database, profile), {}};
        for (const Scores::Score& score : Scores::Ranked(database, static_cast<int>(GameType::DudezevAvez),
                                                         static_cast<int>(difficulty), 0, Scores::AnyPark)) {
            if (score.profile == profile) seen.scores.push_back(score);
        }
        return seen;
    }
};

using CoinGameAtDifficulty = testing::WithParamInterface<int>;
class CoinGameBot : public CoinGame, public CoinGameAtDifficulty {};

TEST_P(CoinGameBot, EarnsStarsAndTheBackendKeepsTheRewardAndTheScoreThroughToARetry) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    const OnServer before = OnServer::Read(dataFolder.Path(), difficulty);
    CourtBot bot(game);
    bot.PlayUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    bot.LetGo();
    EXPECT_GT(bot.GroundPounds(), 0) << "the bot pounds now and then";

    const auto [result, reward] = FinishToLocker();
    EXPECT_EQ(result.difficulty, difficulty);
    EXPECT_GE(result.ranking, GameRanking::OneStar) << "a score of " << result.score;
    TapThroughLocker();
    game.Tap("Play again");
    game.WaitForScene(kScene);
    EXPECT_EQ(StoredSettings::Current().GetInt("Difficulty"), stored) << "the retry is at the difficulty played";

    // The reward and the score reach the backend once the transactions are through.
    OnServer after;
    game.WaitUntil(
        [&] {
            after = OnServer::Read(dataFolder.Path(), difficulty);
            return !after.scores.empty() && after.block.LarkBucks >= before.block.LarkBucks + reward.larkBucks;
        },
        "the server to hold the game");
    ASSERT_EQ(after.scores.size(), 1u);
    EXPECT_EQ(after.scores[0].score, result.score);
    EXPECT_GE(after.block.LarkTokens, before.block.LarkTokens + reward.larkTokens);
    EXPECT_GT(std::pair(after.block.Level, after.block.ExpPoints),
              std::pair(before.block.Level, before.block.ExpPoints))
        << "the experience of the game";
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, CoinGameBot, testing::Values(1, 2, 3));

TEST_F(CoinGame, APlayerWhoDoesNothingEarnsNoStar) {
    Driver& game = Open(1);
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker().stats;
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.ranking, GameRanking::Failed);
}

}  // namespace
}  // namespace hoplark
