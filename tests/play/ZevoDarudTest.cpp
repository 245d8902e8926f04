#include <iostream>

#include "drive/RandomPlayer.h"
#include "games/zevodarud/FoamFlips.h"
#include "minigame/player/PlayerControllerTrickJump.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/ZevoDarudBot.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "ZevoDarud";
/// Game seconds that a whole game may take, the intro, the end jump and the slam included.
constexpr float kLongestGame = 150;

/// The chain game, opened at a difficulty as the lobby would leave it, and played by input alone.
class ChainGame : public CourtGameTest {
protected:
    Driver& Open(int difficulty) {
        Driver& game = LaunchAtDifficulty(kScene, difficulty);
        game.WaitUntil([] { return Playing(); }, "play");
        before = Profile();
        return game;
    }

    static FoamFlips& Game() { return *Scenes::Find<FoamFlips>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }
    static bool Ended() { return MiniGame::GetInstance()->HasSendPlayerStats; }

    OnServer Profile() const { return OnServer::Read(dataFolder.Path(), GameType::Nb, GameDifficulty::Medium); }
    /// A game of no kind of its own leaves the player's profile on the server as it was: no score, no reward and no
    /// experience. The profile client still has time to send anything it would.
    void ExpectTheServerUnchanged() {
        driver->Wait(3);
        const OnServer after = Profile();
        EXPECT_TRUE(after.scores.empty());
        EXPECT_EQ(after.block.LarkBucks, before.block.LarkBucks);
        EXPECT_EQ(after.block.LarkTokens, before.block.LarkTokens);
        EXPECT_EQ(std::pair(after.block.Level, after.block.ExpPoints),
                  std::pair(before.block.Level, before.block.ExpPoints));
        for (const GameType twin : {GameType::RezureReze, GameType::DudezevAvez}) {
            EXPECT_TRUE(OnServer::Read(dataFolder.Path(), twin, GameDifficulty::Medium).scores.empty());
        }
    }

    OnServer before;
};

TEST_F(ChainGame, OnMediumACarefulPlayerFillsAChainToTheMaxSlamsIntoThePitAndPlaysAgain) {
    Driver& game = Open(2);
    EXPECT_EQ(Game().GameType, FoamFlips::eGameType::ChainBased);
    ZevoDarudBot bot(game);
    size_t longest = 0;
    bot.PlayUntil(
        [&] {
            longest = std::max(longest, Game().CurrentTricks.size());
            return !Playing();
        },
        "the chain to break", kLongestGame);
    EXPECT_EQ(longest, 16u) << "a full chain of 15, and the swipe that broke it";
    EXPECT_GT(Game().GlobalScore(), 0);
    game.WaitUntil([&] { return game.Shows("Chain max!"); }, "the chain-max message", 1);
    bot.PlayUntil([&] { return game.Shows("Swipe to slam!"); }, "the call over the pit", 60);
    Picture("chain-game-call.png");
    bot.PlayUntil([] { return Ended(); }, "the end screen", 60);
    EXPECT_TRUE(bot.Slammed());
    EXPECT_TRUE(PlayerControllerTrickJump::GetInstance()->EndPosition);
    EXPECT_EQ(Time::Scale(), 1) << "the slam has brought time back";

    game.WaitForText("Play again");
    game.Wait(1);
    Picture("chain-game-end.png");
    EXPECT_FALSE(game.Shows("Tap to continue"));
    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<FoamFlips>() && Playing() && Game().GlobalScore() == 0; }, "a new game");
    ExpectTheServerUnchanged();
}

TEST_F(ChainGame, OnHardAHastyPlayerBreaksTheFirstChainAndLeavesForTheLobby) {
    Driver& game = Open(3);
    ZevoDarudBot bot(game, {.hasty = true, .slams = false});
    bot.PlayUntil([] { return !Playing(); }, "the chain to break", 30);
    EXPECT_LE(Game().CurrentTricks.size(), 2u);
    game.WaitUntil([&] { return game.Shows("Chain broken!"); }, "the chain-broken message", 1);
    bot.PlayUntil([] { return Ended(); }, "the end screen", 60);
    game.WaitForText("Leave");
    game.Tap("Leave");
    game.WaitForScene("Lobby");
    ExpectTheServerUnchanged();
}

TEST_F(ChainGame, OnEasyChainsBankAgainstTheClockByMouseInAWindow) {
    Driver& game = Open(1);
    game.PointWithMouse(true);
    EXPECT_EQ(Game().GameType, FoamFlips::eGameType::TimeBased);
    ZevoDarudBot bot(game, {.mostTricks = 3});
    bot.PlayUntil([] { return !Playing(); }, "the clock to run out", kLongestGame);
    EXPECT_GT(Game().GlobalScore(), 0) << "chains banked as they broke";
    Picture("chain-game-clock.png");
    bot.PlayUntil([] { return Ended(); }, "the end screen", 60);
    game.WaitForText("Play again");
    game.Tap("Leave");
    game.WaitForScene("Lobby");
    ExpectTheServerUnchanged();
}

TEST_F(ChainGame, ALongChainInTheAirStaysWithinTheDrawingBudget) {
    Driver& game = Open(2);
    ZevoDarudBot bot(game);
    // The busiest moment: a long chain's grid and trick list, its score, multiplier, status and banner all up.
    bot.PlayUntil([] { return Game().CurrentTricks.size() >= 12; }, "a chain of twelve", kLongestGame);
    for (int frame = 0; frame < 10; ++frame) bot.Step();
    const Driver::Stats stats = game.Measure();
    EXPECT_LE(stats.triangles, 60'000);
    EXPECT_LE(stats.draws, 200);
    std::cout << "A chain of " << Game().CurrentTricks.size() << ": " << stats.draws << " draws, " << stats.triangles
              << " triangles, " << stats.logicMs << " ms of logic\n";
    Picture("chain-game.png");
}

/// A seed for the random player, and the difficulty that it plays at.
class RandomChains : public ChainGame, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomChains, WithPausesNeverHangOrThrowAndTheGameStillEnds) {
    const unsigned seed = GetParam();
    Open(1 + static_cast<int>(seed % 3));
    RandomPlayer player(*driver, seed);
    // The clock stands still in a pause, so the longest game gets the pauses' time on top.
    EXPECT_TRUE(player.PlayUntil([] { return Scenes::IsLoaded("Lobby") || Ended(); }, 3 * kLongestGame))
        << "after " << player.Moves() << " moves and " << player.Pauses() << " pauses";
    player.PlayUntil([] { return false; }, 60);
    EXPECT_GT(player.Pauses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChains, testing::Values(4u, 5u, 6u));

}  // namespace
}  // namespace hoplark
