#include "engine/animation/Animator.h"
#include "engine/ui/canvas/UiGroup.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/UIManager.h"
#include "lobby/world/LobbyCharacterController.h"
#include "play/LobbyVisit.h"
#include "progression/scores/LobbyRanking.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

/// The lobby's score board, walked up to, worked by taps and left again.
struct LobbyScoreBoard : LobbyVisit {
    /// Over to the board by stick, and a tap on its bubble.
    void WalkUp() {
        WalkTo(Point("Ranking").WalkPosition, 1);
        Picture("lobby-ranking-bubble.png");
        driver->Tap("TalkRanking");
        driver->WaitUntil([] { return Walker().HasArrived(); }, "the walk to the board");
        driver->WaitUntil([] { return !Board().changing; }, "the board to settle");
        driver->Wait(0.5f);
    }
    /// Taps a choice and waits for the curtain to roll back off the board.
    void Choose(std::string_view label) {
        driver->Tap(label);
        driver->WaitUntil([] { return !Board().changing; }, "the board to change");
    }
    static LobbyCharacterController& Walker() { return *Named("Player").Get<LobbyCharacterController>(); }
    static LobbyRanking& Board() { return *Named("ScoreBoard").Get<LobbyRanking>(); }
    static ScoreBoardRanking& Scores() { return *Board().scoreBoard; }
    static bool ChoicesTakeTouches() { return Named("ScoreBoard").At("Choices/Bar")->Get<UiGroup>()->Interactable; }
    static bool Active(std::string_view path) { return Named("UI").At(path)->IsActive(); }
    static bool CountersShown() { return Named("UI").At("Screen/Overlay")->Get<Animator>()->GetBool("Appear"); }
};

TEST_F(LobbyScoreBoard, AtTheBoardThePlayerPicksWhatItShowsByTapsAndWalksOnAfter) {
    Open();
    EXPECT_FALSE(ChoicesTakeTouches()) << "the choices wait for the player to come to the board";
    WalkUp();
    EXPECT_FALSE(Walker().IsControllable());
    EXPECT_TRUE(ChoicesTakeTouches());
    EXPECT_FALSE(CountersShown()) << "the counters make room for the board";
    // The sample backend's lists have players in them.
    EXPECT_TRUE(driver->Shows("Zoveze Ranking: Rookie"));
    EXPECT_TRUE(driver->Shows("Ben"));
    Picture("lobby-ranking.png");
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);

    Choose("Lark Slam");
    Choose("Pro");
    EXPECT_TRUE(driver->Shows("Lark Slam Ranking: Pro"));
    EXPECT_EQ(Scores().CurrentGame, GameType::BasketBall);
    Choose("Daily");
    EXPECT_TRUE(driver->Shows("Daily Global"));
    // A player with a home park can look at its own board.
    Choose("My park");
    EXPECT_TRUE(driver->Shows("Daily Hoplark Mile High"));
    Picture("lobby-ranking-chosen.png");

    // The rotation waits while the player reads.
    driver->Wait(LobbyRanking::kSwitchSeconds * 1.5f);
    EXPECT_EQ(Scores().CurrentGame, GameType::BasketBall);

    driver->Tap("Done");
    driver->Wait(1);
    EXPECT_TRUE(Walker().IsControllable());
    EXPECT_FALSE(ChoicesTakeTouches());
    EXPECT_TRUE(Active("Screen/ZipMenu/Tab")) << "the zip menu comes back";
    EXPECT_TRUE(CountersShown()) << "and so do the counters";
    const Vec3 before = Named("Player").Position();
    driver->Stick({1, 0}, 0.5f);
    EXPECT_GT(Distance(Named("Player").Position(), before), 0.5f) << "the stick walks the avatar again";

    // Come back, and the back key is a way out too.
    WalkUp();
    EXPECT_FALSE(Walker().IsControllable());
    driver->Press(Key::Escape);
    driver->Wait(1);
    EXPECT_TRUE(Walker().IsControllable());
    EXPECT_TRUE(Active("Screen/ZipMenu/Tab"));
}

}  // namespace
}  // namespace hoplark
