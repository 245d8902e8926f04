/*
 * Takes a finished game's result from its own scene to the locker, and from there back to the
 * game, on to the trophies, or to the tutorial in the demo build. The carrier, a PlayerProfile,
 * leaves once TransferToNextScene has been called and the game has set HasSendPlayerStats,
 * whichever comes first. It hands over the record, the reward and the name of the scene it started
 * in. The tests also check where it ends, since one left behind would stand beside the carrier of
 * the next game.
 */
#include "core/demo/DemoController.h"
#include "engine/ui/text/Label.h"
#include "minigame/game/MiniGame.h"
#include "minigame/locker/LockerTest.h"
#include "minigame/locker/PlayerProfile.h"
#include "minigame/stats/PlayerStats.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

// The smallest scene a carrier can leave: a fader, a game with its record, and the carrier itself.
// The 2600 is the score without any time bonus.
constexpr const char* kPlayed = R"(
- {name: Fader, template: scene/Fader}
- {name: Game, MiniGame: {}, PlayerStats: {gameType: Zoveze, difficulty: Easy, score: 2600}}
- {name: Carrier, PlayerProfile: {}}
)";

using Carrier = LockerTest;

TEST_F(Carrier, TakesTheResultToTheLockerOnceTheGameHasSentIt) {
    content.Provide("scenes/Played.yaml", kPlayed);
    OpenServices();
    Scenes::Load("Played");
    world.Settle();
    RunFrames(2);
    PlayerProfile& carrier = On<PlayerProfile>("Carrier");
    EXPECT_EQ(carrier.StartScene(), "Played");

    // A tap before the result is sent would lose the reward: it waits for the result.
    carrier.TransferToNextScene();
    RunSeconds(1.5f);
    EXPECT_FALSE(Scenes::IsLoaded("Locker"));

    MiniGame& game = On<MiniGame>("Game");
    // Reward and ranked score are filled in before the flag, which is what the waiting carrier
    // looks for. No second TransferToNextScene is needed, as the tap from before still counts.
    On<PlayerStats>("Game").currentReward = RewardBundle{.larkBucks = 20, .expPoints = 30};
    // The 12000 above the record's 2600 is the time bonus, 1000 for each of the twelve seconds.
    // Two different numbers let the checks below tell which one the stars and the bar use.
    game.ScoreTarget = 14600;  // cleared with twelve seconds to spare
    game.HasSendPlayerStats = true;
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Locker") && Stars().IsActivated(); }, 5));
    EXPECT_EQ(Stars().Stats().score, 2600) << "the record's score leaves the bonus out";
    EXPECT_EQ(Stars().Bar().Total(), 14600) << "the bar counts to the score that was ranked";
    EXPECT_EQ(Stars().initScene, "Played");
    ASSERT_TRUE(RunUntil([] { return Handler().IsActivated(); }));
    EXPECT_EQ(Handler().tempReward, (RewardBundle{.larkBucks = 20, .expPoints = 30}));
    EXPECT_EQ(Handler().RetryScene, "Played");
    EXPECT_TRUE(Handler().OpenLocker);

    // Played again: the carrier and its copy of the record go, and the new game's record is the one found.
    ASSERT_TRUE(RunUntil([] { return Handler().IsActivated(); }));
    Handler().DisplayPrize();
    // The locker does not finish until each tile has been tapped, and the retry that follows needs
    // it finished.
    for (const Ref<PrizeGridItem>& tile : Handler().PrizeGrid->Tiles()) tile->ButtonPushed();
    ASSERT_TRUE(RunUntil([] { return Handler().Finished(); }));
    // With Medium still locked there is no panel to choose from, and this call starts the game
    // again directly.
    Handler().OpenDifficultyPanelLocker();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Played"; }, 5));
    RunFrames(2);
    // The reloaded scene brings a carrier of its own, so a count of 1 means the first one is gone.
    // The same holds for the record: the instance must be the one on the new Game node.
    EXPECT_EQ(Scenes::FindAll<PlayerProfile>().size(), 1u);
    EXPECT_TRUE(PlayerStats::GetInstance().Is(Named("Game").Get<PlayerStats>().Get()));
}

TEST_F(Carrier, InTheDemoBuildGoesToTheTutorialInsteadOfTheLockerAndEndsThere) {
    std::string played = kPlayed;
    // Added as one more entry of the scene's list, so the demo differs from the ordinary scene by
    // this node alone.
    played += "- {name: Demo, DemoController: {demoMode: true}}\n";
    content.Provide("scenes/Played.yaml", played);
    content.Provide("scenes/Tutorial.yaml", "- {name: Tutorial}\n");
    OpenServices();
    Scenes::Load("Played");
    world.Settle();
    RunFrames(2);
    ASSERT_TRUE(DemoController::Instance());
    // Set before the transfer this time, so the carrier has nothing to wait for.
    On<MiniGame>("Game").HasSendPlayerStats = true;
    On<PlayerProfile>("Carrier").TransferToNextScene();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Tutorial"; }, 5));
    RunFrames(2);
    EXPECT_FALSE(Scenes::IsLoaded("Locker"));
    EXPECT_TRUE(Scenes::FindAll<PlayerProfile>().empty()) << "the carrier ends in the tutorial";
}

TEST_F(Carrier, ShowsTheGameJustPlayedOnTheTrophiesAndGoesOnToTheLobby) {
    content.Provide("scenes/Played.yaml", kPlayed);
    content.Provide("scenes/Lobby.yaml", "- {name: Hall}\n");
    OpenServices();
    Scenes::Load("Played");
    world.Settle();
    RunFrames(2);
    // Game and difficulty are changed from the scene's Zoveze and Easy, so the board can show them
    // only if the carrier brought them along.
    On<PlayerStats>("Game").gameType = GameType::BasketBall;
    On<PlayerStats>("Game").difficulty = GameDifficulty::Hard;
    Named("Game").Get<MiniGame>()->HasSendPlayerStats = true;
    On<PlayerProfile>("Carrier").TransferToNextScene();
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Locker") && Handler().IsActivated(); }, 10));
    Handler().DisplayPrize();
    for (const Ref<PrizeGridItem>& tile : Handler().PrizeGrid->Tiles()) tile->ButtonPushed();
    ASSERT_TRUE(RunUntil([] { return Handler().Finished(); }));

    Handler().ContinueToTrophies();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "TrophyScene"; }, 5));
    const Ref<ScoreBoardRanking> board = ScoreBoardRanking::GetInstance();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->CurrentGame, GameType::BasketBall);
    EXPECT_EQ(board->CurrentDifficulty, GameDifficulty::Hard);
    // The title is read once the board has finished. It uses display names: BasketBall appears as
    // "Lark Slam" and Hard as "Ace".
    ASSERT_TRUE(RunUntil([&] { return board->IsDone(); }, 5));
    EXPECT_EQ(board->GameName.front()->Text, "Lark Slam Ranking: Ace");
    RunFrames(2);
    // The carrier may go because the board has already taken the game and difficulty from it.
    EXPECT_TRUE(Scenes::FindAll<PlayerProfile>().empty()) << "the carrier ends at the trophies";

    board->ContinueToLobby();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Lobby"; }, 5));
}

}  // namespace
}  // namespace hoplark
