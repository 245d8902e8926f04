/*
 * Runs a mini game in the same world as the progression services and follows its result through
 * ranking, reward, high scores and the request to the backend. PlayBeside brings up the services
 * first, adds the game scene beside them and returns once play has begun. A test then scores,
 * clears the game and waits for HasSendPlayerStats before reading results. Requests go out over
 * later frames, so counts of them are taken only after more time and a Rest.
 */
#include "avatar/customizer/CharacterCustomizer.h"
#include "core/CoreTypes.h"
#include "engine/ui/Ui.h"
#include "engine/ui/layout/UiRect.h"
#include "minigame/game/MiniGameTest.h"
#include "progression/ProgressionTest.h"

namespace hoplark {
namespace {

/// A game played beside the real services of progression, talking to the real backend.
class GameRewards : public ProgressionTest {
protected:
    // MiniGameTest serves here through its static members and is never constructed, so the
    // registration its constructor would do has to be called by hand.
    GameRewards() {
        RegisterCoreTypes(TypeRegistry::Current());
        MiniGameTest::RegisterTypes();
    }

    void PlayBeside(const std::string& scene) {
        Start();
        ASSERT_TRUE(RunUntil([] { return Rewards().IsReady(); }));
        content.Provide("scenes/Game.yaml", scene);
        // Loading additively keeps the objects of the services alive beside the game.
        Scenes::Load("Game", LoadMode::Additive);
        world.Settle();
        MiniGameTest::Game().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return MiniGameTest::Game().GameState == MiniGame::eGameStates::Play; }, 5));
    }
};

TEST_F(GameRewards, TheStarsCountTheBonusForTimeToSpareAndTheRewardIsGrantedOnce) {
    PlayBeside(MiniGameTest::GameScene("{TimingType: CountDown, StartTime: 30}"));
    TestGame& game = MiniGameTest::Game();
    PlayerStats& stats = MiniGameTest::Stats();
    const StarScores stars = Rankings::CurrentStarScores(GameType::DudezevAvez, GameDifficulty::Easy);
    ASSERT_GT(stars.OneStarScore, 1);
    // One point short of a star, so that OneStar can be reached only if the ranking uses
    // ScoreTarget, which includes the spare seconds.
    const float score = stars.OneStarScore - 1;  // a star only with the bonus
    game.AddScore(score);
    game.ClearGamePush();
    ASSERT_TRUE(RunUntil([&] { return game.HasSendPlayerStats; }, 5));

    // The clear follows the start of play closely, so more than 25 of the 30 seconds are left,
    // worth over 25000 points.
    EXPECT_GT(game.SpareSeconds, 25);
    EXPECT_EQ(stats.ranking, Rankings::CurrentRank(GameType::DudezevAvez, GameDifficulty::Easy, game.ScoreTarget));
    EXPECT_GE(stats.ranking, GameRanking::OneStar);
    EXPECT_EQ(stats.score, static_cast<int>(score)) << "the bonus is not part of the score";
    EXPECT_GT(stats.currentReward.expPoints, 0);
    EXPECT_EQ(Rewards().GetRanking(GameType::DudezevAvez, GameDifficulty::Easy), stats.ranking);
    const HighScoreList& daily =
        List(GameType::DudezevAvez, GameDifficulty::Easy, ScoreboardMode::Daily, ScoreboardLocal::Global);
    EXPECT_EQ(daily.playerHighest.score, stats.score);

    // A second send must not grant again. The loop below retries until no transaction is waiting,
    // so that a late duplicate would be counted too.
    game.SendPlayerStats();
    RunSeconds(2);
    ASSERT_TRUE(RunUntil([] {
        Client().RetryConnection();
        return Client().WaitingTransactions() == 0;
    }));
    Rest();
    EXPECT_EQ(Count("/rewards/grant"), 1);
}

TEST_F(GameRewards, AGameOfNoKindOfItsOwnEndsWithoutPostingAnything) {
    std::string scene = MiniGameTest::GameScene("{TimingType: CountDown, StartTime: 30}");
    // The 21 characters replaced are exactly the text "gameType: DudezevAvez"; the rest of the
    // scene stays as it was.
    scene.replace(scene.find("gameType: DudezevAvez"), 21, "gameType: Nb");
    PlayBeside(scene);
    TestGame& game = MiniGameTest::Game();
    const int64_t experience = Client().Varoint().ExpPoints;
    // So high a score rules out a poor result as the reason for the Failed ranking.
    game.AddScore(100000);
    game.ClearGamePush();
    ASSERT_TRUE(RunUntil([&] { return game.HasSendPlayerStats; }, 5));

    EXPECT_EQ(MiniGameTest::Stats().ranking, GameRanking::Failed);
    EXPECT_EQ(MiniGameTest::Stats().currentReward.expPoints, 0);
    EXPECT_EQ(Client().Varoint().ExpPoints, experience);
    RunSeconds(2);
    Rest();
    EXPECT_EQ(Count("/rewards/grant"), 0);
    EXPECT_EQ(List(GameType::DudezevAvez, GameDifficulty::Easy, ScoreboardMode::Daily, ScoreboardLocal::Global)
                  .playerHighest.score,
              0);
}

TEST_F(GameRewards, TheOutfitsBoostShowsOnlyWhenThereIsOne) {
    PlayBeside(MiniGameTest::GameScene(MiniGameTest::kCountDown,
                                       "statBoostPopup: {panel: Boost, speedBar: Speed, powerBar: Power}", R"(
- name: Boost
  Canvas:
  children:
    - {name: Speed, UiRect: {Size: [40, 10]}}
    - {name: Power, UiRect: {Size: [40, 10]}}
)"));
    TestGame& game = MiniGameTest::Game();
    game.SetItemStats();
    EXPECT_FALSE(Named("Boost").IsActiveSelf()) << "the first outfit adds nothing";

    // Changing the outfit alone does not refresh the popup; SetItemStats has to be called again to
    // read the new bodywear.
    CharacterCustomizer::Instance()->playerCustomization.bodywear =
        Scenes::Template("products/AvatarBody/BW_Astronaut");
    game.SetItemStats();
    EXPECT_TRUE(Named("Boost").IsActiveSelf());
    EXPECT_EQ(game.PowerStatValue, 2);
    EXPECT_EQ(game.SpeedStatValue, 0);
    // No frame runs between the change and the check, so the layout is forced before the bar is
    // measured. The bar's height has grown from the scene's 10 to 104, while its width is still
    // 40.
    Ui::LayOutNow();
    EXPECT_FLOAT_EQ(On<UiRect>("Power").Area().Size().y, 104);
    EXPECT_FLOAT_EQ(On<UiRect>("Power").Area().Size().x, 40);
}

}  // namespace
}  // namespace hoplark
