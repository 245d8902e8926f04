#pragma once

#include "drive/RandomPlayer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/GameRecords.h"
#include "play/PlayTest.h"

namespace hoplark {

/// A scene with the avatar on a court, opened at the size the drawing budget is measured at, and played once the
/// avatar has begun to bounce.
class CourtGameTest : public PlayTest {
protected:
    /// Opens the scene at the size of the drawing budget, as its intro begins; `prepare` runs before it loads.
    Driver& LaunchAtBudgetSize(const std::string& scene, const std::function<void(Game&)>& prepare = {}) {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        return Launch(scene, options, prepare);
    }
    /// Opens the scene at the size of the drawing budget, once its game has begun to play.
    Driver& LaunchUntilPlay(const std::string& scene) {
        Driver& game = LaunchAtBudgetSize(scene);
        game.WaitUntil([] { return MiniGame::GetInstance()->GameState == MiniGame::eGameStates::Play; }, "play");
        return game;
    }
    Driver& LaunchIntoPlay(const std::string& scene, const std::function<void(Game&)>& prepare = {}) {
        Driver& game = LaunchAtBudgetSize(scene, prepare);
        game.WaitUntil([this] { return Jumper().State == PlayerController::eStates::Jump; }, "play");
        return game;
    }
    /// Opens the scene at the size of the drawing budget, with the stored setting "Difficulty" as the lobby leaves it
    /// (1 for easy, 2 for medium, 3 for hard).
    Driver& LaunchAtDifficulty(const std::string& scene, int difficulty) {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        return Launch(scene, options,
                      [difficulty](hoplark::Game&) { StoredSettings::Current().SetInt("Difficulty", difficulty); });
    }
    /// Taps the end screen on to the locker. Returns the statistics and the reward that the game sent.
    Played ContinueToLocker() {
        driver->WaitForText("Tap to continue");
        driver->Tap("Continue");
        const PlayerStats& stats = *Scenes::Find<PlayerStats>();
        const Played sent{stats, stats.currentReward};
        EXPECT_TRUE(MiniGame::GetInstance()->HasSendPlayerStats);
        driver->WaitForScene("Locker");
        return sent;
    }
    /// Plays the open game by seeded random input, pauses among it, until the locker, which must come within
    /// `patience` game seconds; then on for `after` seconds more, through whatever the locker's buttons lead to.
    void PlayAtRandomThroughTheLocker(unsigned seed, float patience, float after = 0) {
        RandomPlayer player(*driver, seed);
        EXPECT_TRUE(player.PlayUntil([] { return Scenes::IsLoaded("Locker"); }, patience))
            << "after " << player.Moves() << " moves and " << player.Pauses() << " pauses";
        if (after > 0) player.PlayUntil([] { return false; }, after);
        EXPECT_GT(player.Pauses(), 0);
    }
    /// Waits until the backend holds the game as it was played: its score row, its reward on top of what it held
    /// `before`, and more experience. Returns what it holds then.
    OnServer ExpectTheServerToHold(GameType game, GameDifficulty difficulty, const OnServer& before,
                                   const Played& played) {
        OnServer after;
        driver->WaitUntil(
            [&] {
                after = OnServer::Read(dataFolder.Path(), game, difficulty);
                return !after.scores.empty() &&
                       after.block.LarkBucks >= before.block.LarkBucks + played.reward.larkBucks;
            },
            "the server to hold the game");
        EXPECT_EQ(after.scores.size(), 1u);
        EXPECT_EQ(after.scores.front().score, played.stats.score);
        EXPECT_GT(std::pair(after.block.Level, after.block.ExpPoints),
                  std::pair(before.block.Level, before.block.ExpPoints))
            << "the experience of the game";
        return after;
    }
    PlayerController& Jumper() { return *Named("Jumper").Get<PlayerController>(); }
};

}  // namespace hoplark
