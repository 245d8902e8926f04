#include "backend/ProfileClient.h"
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/CourtBot.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/LockerTaps.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;
using Move = PlayerController::eStates;

constexpr const char* kScene = "DodizazirOder";
/// Game seconds that a whole game may take, the intro and the boards' bonus time included.
constexpr float kLongestGame = 240;
/// Game seconds that the locker may take to fill the experience bar, a level at a time.
constexpr float kLongestLocker = 400;

/// The coin game, opened at a difficulty as the lobby leaves it in the stored settings, and played by input alone.
class CoinGame : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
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
        return ContinueToLocker();
    }

    /// Through the stars, the prizes and the experience to "Play again", as a player taps.
    void TapThroughLocker() {
        if (OpenLockerAndPrizes(*driver)) {
            EXPECT_TRUE(WrappedPrizeTiles().empty()) << "every prize is revealed";
        } else {
            driver->WaitForText("No prize this time");
        }
        driver->WaitUntil([] { return Scenes::Find<ExperienceGUI>() && Scenes::Find<ExperienceGUI>()->DoneLevelUp(); },
                          "the experience bar", kLongestLocker);
        driver->WaitUntil([this] { return driver->Shows("Play again"); }, "the offer of another go", kLongestLocker);
    }

    static CourtPlacer& Court() { return *Scenes::Find<CourtPlacer>(); }
};

/// The stored setting "Difficulty": 1 for easy, 2 for medium, 3 for hard.
class CoinGameBot : public CoinGame, public testing::WithParamInterface<int> {};

TEST_P(CoinGameBot, EarnsStarsAndTheBackendKeepsTheRewardAndTheScoreThroughToARetry) {
    const int stored = GetParam();
    const auto difficulty = static_cast<GameDifficulty>(stored - 1);
    Driver& game = Open(stored);
    const OnServer before = OnServer::Read(dataFolder.Path(), GameType::DudezevAvez, difficulty);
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
    const OnServer after = ExpectTheServerToHold(GameType::DudezevAvez, difficulty, before, {result, reward});
    EXPECT_GE(after.block.LarkTokens, before.block.LarkTokens + reward.larkTokens) << "the levels' tokens";
}

INSTANTIATE_TEST_SUITE_P(StoredDifficulty, CoinGameBot, testing::Values(1, 2, 3), DifficultyName);

/// What the avatar is doing when the clock runs out.
enum class Caught { MidHop, MidCharge, MidGroundPound, OnAWallBounce };

std::string CaughtName(const testing::TestParamInfo<Caught>& info) {
    static const std::vector<std::string> kNames{"MidHop", "MidCharge", "MidGroundPound", "OnAWallBounce"};
    return kNames.at(static_cast<size_t>(info.param));
}

/// The avatar stays on the middle cell, which the easy game's first board leaves empty, so that nothing it collects
/// stops or adds to the clock, until the last seconds; then it is driven into a move that the end of time interrupts.
class TimeUp : public CoinGame, public testing::WithParamInterface<Caught> {
protected:
    /// Where the feet are when the bot presses low to raise the next jump, going up or coming down.
    struct Raise {
        float feet;
        bool rising;
    };
    static constexpr Raise kRaises[] = {{0, true}, {1, true}, {1.8f, true}, {1.8f, false}, {1, false}};

    /// Plays until the avatar lands from a jump in place whose next one is ordinary.
    void AwaitOrdinaryLanding() {
        bot->PlayUntil(
            [this] {
                const PlayerController& player = Jumper();
                return !player.WaitForIdle && player.State == Move::Jump && player.UpForce() == 0 &&
                       !player.LockControls;
            },
            "an ordinary landing", 10);
    }

    /// From an ordinary landing, until the raised jump lights the button at its top.
    void RaiseAndAwaitTheTop(Raise raise) {
        if (raise.feet > 0) {
            bot->PlayUntil(
                [&] {
                    const float feet = Jumper().FeetAboveBed();
                    return raise.rising ? feet >= raise.feet : (feet <= raise.feet && Falling());
                },
                "the press's height", 2);
        }
        bot->TapButton();
        bot->PlayUntil([this] { return bot->LitAtTheTop(); }, "the button to light at the top", 3);
    }

    bool Falling() {
        const float feet = Jumper().FeetAboveBed();
        const bool falling = feet < lastFeet_;
        lastFeet_ = feet;
        return falling;
    }

    /// Charges a ground pound at a top that comes when the clock shows between `earliest` and `latest` seconds. Each
    /// height of the press gives its own time from a landing to the top; the bot measures them first, and then waits
    /// for a landing from which one of them reaches the top in the window.
    void ChargeAtATopBetween(float latest, float earliest) {
        std::vector<float> leads;
        for (const Raise raise : kRaises) {
            AwaitOrdinaryLanding();
            const float landed = Time::Now();
            RaiseAndAwaitTheTop(raise);
            leads.push_back(Time::Now() - landed);
        }
        for (;;) {
            AwaitOrdinaryLanding();
            const float left = ClockLeft();
            for (size_t i = 0; i < leads.size(); ++i) {
                if (left - leads[i] < earliest || left - leads[i] > latest) continue;
                RaiseAndAwaitTheTop(kRaises[i]);
                bot->HoldButton();
                return;
            }
            bot->Step();
        }
    }

    /// Plays to the avatar's next landing; returns the frames it took.
    int NextLanding() {
        const int64_t from = Time::Frame();
        bot->PlayUntil([this] { return Jumper().WaitForIdle; }, "a move", 2);
        bot->PlayUntil([this] { return !Jumper().WaitForIdle; }, "a landing", 2);
        return static_cast<int>(Time::Frame() - from);
    }

    /// Hops back and forth across the middle of the court until the clock runs out, having set off from a landing
    /// after which no landing comes in the last frames. Every hop from one cell to the next takes as long as the last.
    void HopUntilTimeUp() {
        bot->Steer({1, 0});
        NextLanding();
        bot->Steer({-1, 0});
        const int hop = NextLanding();
        bot->Steer({0, 0});
        NextLanding();
        // A stick held at a landing already steers the move that it begins.
        constexpr int kMargin = 4;
        for (int left = RoundToInt(ClockLeft() * 60); left % hop < kMargin || left % hop > hop - kMargin;
             left = RoundToInt(ClockLeft() * 60)) {
            NextLanding();
        }
        while (Playing()) {
            bot->Steer(Jumper().CellPos.x <= 2 ? Vec2(1, 0) : Vec2(-1, 0));
            bot->Step();
        }
    }

    /// Steps to the end of the frame in which the clock runs out.
    void AwaitTimeUp() {
        bot->PlayUntil([] { return !Playing(); }, "the clock to run out", kLongestGame);
    }

    std::optional<CourtBot> bot;
    float lastFeet_ = 0;
};

TEST_P(TimeUp, EndsTheGameAndReachesTheLockerWhateverTheAvatarIsDoing) {
    Driver& game = Open(1);
    bot.emplace(game, CourtBot::Habits{.hop = false, .poundWhenNear = 0});
    PlayerController& player = Jumper();
    // A charge takes 0.6 s, and the fall from it to the impact a third of a second.
    constexpr float kCharge = 0.6f;
    switch (GetParam()) {
        case Caught::MidHop:
            bot->PlayUntil([] { return ClockLeft() < 6; }, "the last seconds", kLongestGame);
            HopUntilTimeUp();
            EXPECT_EQ(player.State, Move::Hop);
            EXPECT_TRUE(player.WaitForIdle) << "the hop is under way";
            break;
        case Caught::MidCharge:
            bot->PlayUntil([] { return ClockLeft() < 20; }, "the last seconds", kLongestGame);
            ChargeAtATopBetween(kCharge - 0.1f, 0.1f);
            AwaitTimeUp();
            EXPECT_TRUE(player.ActionCharge) << "the charge is under way";
            break;
        case Caught::MidGroundPound:
            bot->PlayUntil([] { return ClockLeft() < 20; }, "the last seconds", kLongestGame);
            ChargeAtATopBetween(kCharge + 0.7f, kCharge + 0.2f);
            bot->PlayUntil([&] { return player.ActionPower >= 1; }, "a full charge", 1);
            bot->ReleaseButton();
            AwaitTimeUp();
            EXPECT_FALSE(player.ActionCharge);
            EXPECT_TRUE(player.GroundPoundActivated || player.PoundisWorking) << "the pound has not yet done its work";
            break;
        case Caught::OnAWallBounce:
            bot->Steer({1, 0});
            bot->PlayUntil([&] { return player.CellPos.x == 4; }, "the cell by the wall", 5);
            bot->Steer({0, 0});
            // Jumps in place by the wall, and sets off for it on the way down from the jump whose landing comes less
            // than the wall jump and the bounce back before the end.
            bot->PlayUntil([&] { return ClockLeft() < 1 && Falling(); }, "the last second", kLongestGame);
            bot->Steer({1, 0});
            AwaitTimeUp();
            EXPECT_THAT(player.State, testing::AnyOf(Move::Border, Move::BorderBounce));
            break;
    }
    // Whatever the button and the stick still do, the end jump takes over.
    FinishToLocker();
    bot->LetGo();
}

INSTANTIATE_TEST_SUITE_P(Moves, TimeUp,
                         testing::Values(Caught::MidHop, Caught::MidCharge, Caught::MidGroundPound,
                                         Caught::OnAWallBounce),
                         CaughtName);

TEST_F(CoinGame, APlayerWhoDoesNothingEarnsNoStar) {
    Driver& game = Open(1);
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const GameStats result = FinishToLocker().stats;
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.ranking, GameRanking::Failed);
}

/// A seed for the random player, and the difficulty that it plays at.
class RandomInput : public CoinGame, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomInput, WithPausesNeverHangsOrThrowsAndTheGameStillEndsInTheLocker) {
    const unsigned seed = GetParam();
    Open(1 + static_cast<int>(seed % 3));
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    PlayAtRandomThroughTheLocker(seed, 2 * kLongestGame, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Values(7u, 11u));

}  // namespace
}  // namespace hoplark
