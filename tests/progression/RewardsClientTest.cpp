/*
 * Plays games through the reward client and checks that the block kept by the game and the one
 * stored by the backend come out equal. Grant and LevelUp change the local block at once and queue
 * transactions; Settle waits until the queue is empty, and only then is backend.Block(ProfileId())
 * compared with Block(). The tests go from exact amounts for one game through levels and refused
 * transactions to long random runs with offline spells and restarts, and to a disk that cannot
 * hold the queue.
 */
#include <random>

#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/store/TokenClient.h"
#include "platform/Base36.h"
#include "progression/ProgressionTest.h"
#include "progression/RandomGame.h"
#include "progression/quests/QuestClient.h"
#include "progression/rules/GameProgress.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

class RewardsClientTest : public ProgressionTest {
protected:
    // The four clients become ready separately, so a test waits for all of them before its first
    // grant. A failed ASSERT_TRUE leaves only this helper, and the test that called it goes on.
    void Ready() {
        Start();
        ASSERT_TRUE(RunUntil([] {
            return Rewards().IsReady() && InventoryClient::Instance()->IsReady() &&
                   QuestClientPrivate::Instance()->IsReady() && GiftClient::Instance()->IsReady();
        }));
    }
    /// Until every transaction is through.
    void Settle() {
        ASSERT_TRUE(RunUntil([] {
            Client().RetryConnection();
            return Client().WaitingTransactions() == 0;
        }));
        Rest();
    }
    // A reference to the live block: a test that compares before and after has to take a copy
    // first.
    static VarointData& Block() { return Client().Varoint(); }
    /// Plays best games until the experience is enough for a level, which a grant shows but does not gain, and gives
    /// the levels due.
    static int PlayUntilALevelIsDue() {
        // Stays 0 if ten games were not enough, which the callers assert, since an ASSERT needs a
        // function that returns void. The bundle's tokens stand for the levels due, one for each,
        // and the loop ends at the first grant that shows some.
        int due = 0;
        for (int game = 0; game < 10 && due == 0; ++game) {
            due = Rewards()
                      .Grant(Game(GameType::ZoviDuve, GameDifficulty::Hard, GameRanking::ThreeStars, 30000))
                      .larkTokens;
        }
        return due;
    }

    // Jumps, coins, shards and the other counts keep the defaults of GameStats, unlike in
    // RandomGame.
    static GameStats Game(GameType game, GameDifficulty difficulty, GameRanking ranking, int score, int time = 60000) {
        GameStats stats;
        stats.gameType = game;
        stats.difficulty = difficulty;
        stats.ranking = ranking;
        stats.score = score;
        stats.time = time;
        return stats;
    }
};

TEST_F(RewardsClientTest, AFailedFirstGamePaysALittleAndTheBackendGrantsTheSame) {
    Ready();
    // Zoveze on Easy: a failed game pays 5 LarkBucks, and 8 experience with 0.008 for each point.
    const RewardBundle bundle = Rewards().Grant(Game(GameType::Zoveze, GameDifficulty::Easy, GameRanking::Failed, 300));
    EXPECT_EQ(bundle.larkBucks, 5);
    EXPECT_TRUE(bundle.items.empty());
    // 8 + 300 x 0.008 = 10.4, which is paid as 10.
    EXPECT_EQ(bundle.expPoints, 10);
    EXPECT_EQ(bundle.larkTokens, 0);
    // The totals equal the bundle because a new player's block starts from zero.
    EXPECT_EQ(Block().LarkBucks, 5);
    EXPECT_EQ(Block().ExpPoints, 10);
    EXPECT_EQ(Block().QuestCount[static_cast<int>(QuestCounter::PlayedZovezeEasy)], 1);
    // A reference into the client's lists, so the checks after the synchronization below see the
    // refreshed entry without asking again.
    const HighScoreList& mine =
        List(GameType::Zoveze, GameDifficulty::Easy, ScoreboardMode::Daily, ScoreboardLocal::Global);
    EXPECT_EQ(mine.playerHighest.score, 300) << "on the boards at once";
    // Failed is also the answer for a game never played, as for BasketBall on Hard further down.
    EXPECT_EQ(Rewards().GetRanking(GameType::Zoveze, GameDifficulty::Easy), GameRanking::Failed);

    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    Scores().SynchronizeHard(GameType::Zoveze, GameDifficulty::Easy, ScoreboardMode::Daily, ScoreboardLocal::Global);
    Rest();
    RunFrames();
    EXPECT_EQ(mine.playerHighest.position, 8) << "below seven sample players who played this morning";
    EXPECT_TRUE(mine.online);

    // A one-star game always pays a product or LarkBucks.
    const RewardBundle star =
        Rewards().Grant(Game(GameType::BasketBall, GameDifficulty::Medium, GameRanking::TwoStars, 1500));
    EXPECT_TRUE(star.larkBucks > 6 || !star.items.empty());
    EXPECT_EQ(Rewards().GetRanking(GameType::BasketBall, GameDifficulty::Medium), GameRanking::TwoStars);
    // Ranks are kept for each difficulty: two stars on Medium say nothing about Hard.
    EXPECT_EQ(Rewards().GetRanking(GameType::BasketBall, GameDifficulty::Hard), GameRanking::Failed);
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(RewardsClientTest, LevelsComeWhenShownAndTheBackendRefusesWhatIsNotDue) {
    Ready();
    const int due = PlayUntilALevelIsDue();
    ASSERT_GT(due, 0);
    EXPECT_EQ(Block().Level, 0) << "a grant gains no level";
    EXPECT_TRUE(Rewards().needLevelUp());
    const int tokens = Block().LarkTokens;
    // One call gains every level due. With 2 due, the level goes from 0 to 2, two tokens are added
    // and LevelsGained counts 2, while the backend gets a separate /rewards/level request for
    // each.
    EXPECT_TRUE(Rewards().LevelUp());
    EXPECT_EQ(Block().Level, due);
    EXPECT_EQ(Block().LarkTokens, tokens + due);
    EXPECT_EQ(Block().QuestCount[static_cast<int>(QuestCounter::LevelsGained)], due);
    EXPECT_LT(Block().ExpPoints, Rewards().ExpMax());
    // The experience left is below ExpMax, so nothing is due. The call must not queue anything
    // either, or the count of requests below would exceed the levels gained.
    EXPECT_FALSE(Rewards().LevelUp());
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    EXPECT_EQ(Count("/rewards/level"), due);

    // What no honest game sends: a level that is not due, and a result that does not match its voucher.
    Client().PushTransaction("/rewards/level", "");
    GameStats forged = Game(GameType::ZoviDuve, GameDifficulty::Hard, GameRanking::ThreeStars, 30000);
    // The voucher is made while the score is still 30000. The score changes only afterwards, so
    // the result sent no longer matches it; the other way round the two would agree.
    const std::string voucher = Base36::Encode(RewardVoucher(forged, 2774019461));
    forged.score = 99999;
    Client().PushTransaction("/rewards/grant", "voucher=" + voucher, Json::Object({{"gamestats", forged.ToJSON()}}));
    // A refused transaction must leave the queue too, or this wait would never succeed. Pushing
    // directly left the local block alone, so the two blocks still agree.
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    EXPECT_THAT(log.Text(), HasSubstr("no level is due"));
    EXPECT_THAT(log.Text(), HasSubstr("the voucher does not match the result"));
}

TEST(BestRanking, IsTheHighestRankWhoseCounterHasCounted) {
    QuestConfig config;
    // The indices are game, difficulty and rank: row 3 is BasketBall and column 1 is Medium. The
    // cells for Failed and three stars stay empty.
    config.GameCounters[3][1][1] = {QuestCounter::PlayedBasketBallMediumOverOneStar};
    config.GameCounters[3][1][2] = {QuestCounter::PlayedBasketBallMediumOverTwoStars};
    VarointData block;
    // A count under Null must not make an empty cell look like a rank reached, or this player
    // would have three stars without a game.
    block.QuestCount[static_cast<int>(QuestCounter::Null)] = 5;
    EXPECT_EQ(BestRanking(block, config, GameType::BasketBall, GameDifficulty::Medium), GameRanking::Failed)
        << "an empty cell is a rank not reached";
    block.QuestCount[static_cast<int>(QuestCounter::PlayedBasketBallMediumOverOneStar)] = 1;
    EXPECT_EQ(BestRanking(block, config, GameType::BasketBall, GameDifficulty::Medium), GameRanking::OneStar);
    block.QuestCount[static_cast<int>(QuestCounter::PlayedBasketBallMediumOverTwoStars)] = 1;
    EXPECT_EQ(BestRanking(block, config, GameType::BasketBall, GameDifficulty::Medium), GameRanking::TwoStars);
}

/// Hundreds of games with their rewards, levels, purchases and unlocks, for each seed.
class RewardsAgreement : public RewardsClientTest, public testing::WithParamInterface<uint32_t> {};

// Each seed plays 100 games online, 100 offline with a restart in the middle, and 100 online
// again.
TEST_P(RewardsAgreement, TheBackendEndsWithTheGamesBlockAfterManyGamesOfflineSpellsAndRestarts) {
    Ready();
    // One generator makes every choice, so a seed gives the same draws on each run. Adding,
    // removing or reordering a draw changes all the games after it.
    std::mt19937 dice(GetParam());
    // Between games the player spends tokens on attractions and LarkBucks in the shop.
    const auto play = [&](int games) {
        for (int game = 0; game < games; ++game) {
            Rewards().Grant(RandomGame(dice, Rewards().ExpTable()));
            // The experience display shows the levels after most games, not all: some wait for a later one.
            if (dice() % 3 != 0) Rewards().LevelUp();
            const int type = static_cast<int>(dice() % kGameTypes), difficulty = static_cast<int>(dice() % 3);
            if (dice() % 4 == 0 && TokenClient::Instance()->CanUnlockGame(type, difficulty)) {
                TokenClient::Instance()->UnlockGame(type, difficulty);
            }
            const std::vector<InventoryItem> buyable = InventoryClient::Instance()->GetBuyableItems();
            // The empty check comes before the index, where an empty shop would mean a remainder
            // by zero.
            if (dice() % 4 == 0 && !buyable.empty()) {
                InventoryClient::Instance()->BuyInternal(buyable[dice() % buyable.size()].product.id->idx);
            }
            RunFrames();
        }
    };
    play(100);
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block()) << "online";

    backend.Stop();
    play(50);
    Rest();
    // A copy, because Restart replaces what Block() refers to.
    const VarointData offline = Block();
    Restart();
    EXPECT_EQ(Block(), offline) << "from the cache";
    // The backend is still stopped, so these games queue behind those from before the restart, and
    // all of them go out in order once it starts.
    play(50);
    backend.Start();
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block()) << "after the offline spell";

    play(100);
    Settle();
    const VarointData played = Block();
    Restart();
    EXPECT_EQ(Block(), played) << "the backend's block at an online start";
    // Without levels, purchases and unlocks in the run, the agreement above would prove little, so
    // the last checks make sure that they happened.
    EXPECT_GT(played.Level, 3);
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("refused"))) << "the backend took every action as the game did";
    EXPECT_GT(Count("/inventory/buy"), 0);
    EXPECT_GT(Count("/tokens/use"), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RewardsAgreement, testing::Values(20261229u, 2u, 3u));

// On a full disk neither a game's reward nor a level can be queued: nothing is paid that the backend could never hear
// of, each says so in the log, and once the disk has room the level comes and the backend agrees.
TEST_F(RewardsClientTest, WhatCannotBeQueuedOnAFullDiskIsNotPaid) {
    Ready();
    const int due = PlayUntilALevelIsDue();
    ASSERT_GT(due, 0);
    // Empties the queue first, so that the failing disk meets only the transactions of the block
    // below.
    Settle();
    const VarointData before = Block();
    {
        // Only writes of files whose names begin with "Transaction." fail; others go through. The
        // disk has room again when this object goes at the closing brace.
        const FailingDisk full([](std::string_view operation, const Files::Path& file) {
            return operation == "write" && file.filename().string().starts_with("Transaction.");
        });
        const RewardBundle bundle =
            Rewards().Grant(Game(GameType::Zoveze, GameDifficulty::Easy, GameRanking::Failed, 300));
        // The same game pays 5 LarkBucks and 10 experience when it can be queued.
        EXPECT_EQ(bundle.larkBucks + bundle.expPoints, 0);
        EXPECT_FALSE(Rewards().LevelUp());
        // Proves that a write was really refused, and that the zeros do not have another cause.
        EXPECT_TRUE(full.HasFailed());
    }
    EXPECT_EQ(Block(), before);
    EXPECT_THAT(log.Text(), HasSubstr("A game's reward could not be queued"));
    EXPECT_THAT(log.Text(), HasSubstr("A level up could not be queued"));
    // The failed attempt did not use up the level, so the same call now gains all that was due.
    EXPECT_TRUE(Rewards().LevelUp());
    EXPECT_EQ(Block().Level, due);
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

}  // namespace
}  // namespace hoplark
