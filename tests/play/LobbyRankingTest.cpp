#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "lobby/flow/UILogic.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "lobby/world/LobbyCharacterController.h"
#include "play/CheckInTaps.h"
#include "play/PlayTest.h"
#include "progression/scores/LobbyRanking.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

/// The lobby's score board, walked up to, worked by taps and left.
struct LobbyScoreBoard : PlayTest {
    Driver& Open() {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        Driver& game = Launch("Lobby", options);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        game.WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
        CheckInAsNewPlayer(game, "Pia", "Hoplark Mile High");
        game.WaitUntil([] { return Controller().IsControllable(); }, "the end of the check-in");
        game.Wait(1);
        return game;
    }
    static LobbyCharacterController& Controller() { return *Named("Player").Get<LobbyCharacterController>(); }
    static LobbyRanking& Board() { return *Named("ScoreBoard").Get<LobbyRanking>(); }
    static ScoreBoardRanking& Scores() { return *Board().scoreBoard; }
};

TEST_F(LobbyScoreBoard, WalkedUpToItShowsTheGameAndDifficultyTappedAndLetsThePlayerGoAgain) {
    Driver& game = Open();
    // The board's button in the hall asks the flow logic for the walk; the test asks in its place.
    Named("UI").Get<UILogic>()->StartRanking(false);
    game.Wait(1.5f);
    Picture("ranking-walk.png");
    game.WaitUntil([] { return Controller().HasArrived(); }, "the walk to the board");
    game.Wait(2);
    Picture("ranking-open.png");
    const Driver::Stats stats = game.Measure();
    std::printf("STATS %d %d\n", stats.triangles, stats.draws);
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
    game.Tap("Lark Slam");
    game.Wait(3);
    Picture("ranking-basket.png");
    game.Tap("Pro");
    game.Wait(3);
    game.Tap("Daily");
    game.Wait(3);
    Picture("ranking-daily.png");
    EXPECT_EQ(Scores().CurrentGame, GameType::BasketBall);
    game.Tap("Done");
    game.Wait(2);
    EXPECT_TRUE(Controller().IsControllable());
    Picture("ranking-left.png");
}

}  // namespace
}  // namespace hoplark
