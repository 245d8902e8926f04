#include "core/audio/SoundPoolManager.h"
#include "minigame/locker/LockerHandeler.h"
#include "play/LockerTaps.h"
#include "play/PlayTest.h"
#include "progression/scores/ScoreBoardRanking.h"
#include "progression/scores/ScoreBoardTexts.h"

namespace hoplark {
namespace {

/// From the locker's sample game, a player taps on to the trophies and finds the score there.
class Trophies : public PlayTest {
protected:
    /// Opens the locker and its prizes, if it has any, until the ways out are offered.
    void TapThroughLocker(Driver& game) {
        OpenLockerAndPrizes(game);
        game.WaitForText("Trophies");
        game.Wait(0.5f);
    }

    /// The locker's sample game, tapped through to its board.
    Driver& ToTrophies() {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        Driver& game = Launch("Locker", options);
        TapThroughLocker(game);
        game.Tap("Trophies");
        game.WaitForScene("TrophyScene");
        return game;
    }
};

TEST_F(Trophies, TheLockersWayOutShowsThePlayersScoreOnTheGamesBoard) {
    Driver& game = ToTrophies();
    // The sample game was Zovorudo Didi on Easy; its score went into the lists when it was granted.
    game.WaitForText("Zovorudo Didi Ranking: Rookie");
    game.WaitUntil([] { return ScoreBoardRanking::GetInstance()->IsDone(); }, "the board to fill");
    game.Wait(1);
    EXPECT_TRUE(game.Shows("2600"));
    EXPECT_TRUE(game.Shows("AMAZING, You're in the top 10!"));
    EXPECT_FALSE(Scenes::FindNamed("Locker", Include::Inactive)) << "the locker goes once the trophies are there";
    // Both jingles are there to be played.
    for (const char* jingle : {"TrophyMusic_Onboard", "TrophyMusic_NoDisplayed"})
        EXPECT_TRUE(SoundPoolManager::GetInstance()->GetAudioAssetByID(jingle)) << jingle;
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        driver->Screenshot(std::filesystem::path(folder) / "trophies.png");

    // The way on leads into the lobby.
    game.Tap("Lobby");
    game.WaitForScene("Lobby");
}

TEST_F(Trophies, PlayAgainGoesBackIntoTheGameJustPlayed) {
    Driver& game = ToTrophies();
    game.WaitUntil([] { return ScoreBoardRanking::GetInstance()->IsDone(); }, "the board to fill");
    game.Tap("Play again");
    game.WaitForScene("DodizazirOder");
}

}  // namespace
}  // namespace hoplark
