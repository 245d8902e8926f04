/*
 * Follows a completed quest through its redemption on the game's side and the backend's.
 * CompleteQuest pays a plain reward at once, but with a limited reward it first asks the backend
 * for a reservation and pays when that is granted; until then neither a second redemption nor
 * dropping the quest is accepted. The tests play or count games, redeem, let both sides settle and
 * compare the block and the quest statuses. They repeat this with a held-back answer, a refused
 * reservation, a moved clock and a disk that takes no transaction.
 */
#include <atomic>

#include "progression/QuestTest.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using enum QuestCounter;
using QuestRedemption = QuestTest;

const std::string kFirstGame = "5a0e57000000000000000001";  // one game
const std::string kEasyGames = "5a0e57000000000000000002";  // three on Easy
const std::string kTwoStars = "5a0e57000000000000000004";   // three games of two stars, with limited hats
const std::string kTwoQuests = "5a0e5700000000000000000a";  // two quests finished

constexpr auto kEasy = GameDifficulty::Easy;

TEST_F(QuestRedemption, PaysACompleteQuestOnceAndCountsItAsTheBackendDoes) {
    Begin();
    Fetch();
    // A failed game still counts as a game played, so it completes kFirstGame, while kEasyGames
    // stays short of its three.
    Play(Game(GameType::Zoveze, kEasy, GameRanking::Failed));
    Settle();
    ASSERT_EQ(Quests().QuestCompleted(), std::set<std::string>{kFirstGame}) << "the backend agrees";
    EXPECT_FALSE(Quests().CompleteQuest(kEasyGames)) << "not complete";

    const VarointData before = Block();
    ASSERT_TRUE(Quests().CompleteQuest(kFirstGame));
    EXPECT_TRUE(Quests().RewardReady());
    EXPECT_EQ(Quests().RewardResult(), Quests().RewardQuestInfo()->reward);
    EXPECT_EQ(Block().LarkBucks, before.LarkBucks + 15);
    EXPECT_EQ(Block().ExpPoints, before.ExpPoints + 20);
    EXPECT_FALSE(Quests().ActiveQuests().contains(kFirstGame));
    EXPECT_FALSE(Quests().AvailableQuests().contains(kFirstGame));
    // Redeeming is itself counted, under QuestCompleted: kTwoQuests moves to 1 of 2, and the
    // lifetime counter rises with it.
    EXPECT_EQ(Quests().ActiveQuests().at(kTwoQuests).progress, (CounterMap{{QuestCompleted, 1}}));
    EXPECT_EQ(Lifetime(QuestCompleted), 1);
    EXPECT_FALSE(Quests().CompleteQuest(kFirstGame)) << "once";
    Settle();
    // The refused second call sent no request of its own.
    EXPECT_EQ(Count("/quest/complete"), 1);
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests());

    // Redeemed for good, even after a restart that finds the backend away.
    Stop();
    backend.Stop();
    Begin();
    EXPECT_FALSE(Quests().AvailableQuests().contains(kFirstGame));
    backend.Start();
}

TEST_F(QuestRedemption, ReservesALimitedRewardAndRefusesASecondRedemptionMeanwhile) {
    Begin();
    Fetch();
    ASSERT_TRUE(Quests().ActivateQuest(kTwoStars));
    for (int game = 0; game < 3; ++game) Play(Game(GameType::BasketBall, kEasy, GameRanking::TwoStars));
    Settle();
    ASSERT_TRUE(Quests().QuestCompleted().contains(kTwoStars));
    ASSERT_TRUE(Quests().QuestCompleted().contains(kFirstGame));

    // The return value says that the redemption has started, not that it has paid: RewardReady
    // turns true after Settle, once the reservation has been answered.
    ASSERT_TRUE(Quests().CompleteQuest(kTwoStars));
    EXPECT_TRUE(Quests().RewardReserving());
    EXPECT_FALSE(Quests().RewardReady());
    EXPECT_FALSE(Quests().CompleteQuest(kFirstGame)) << "while the reservation is under way";
    Quests().ExpireQuest(kTwoStars);
    EXPECT_TRUE(Quests().ActiveQuests().contains(kTwoStars)) << "nor dropped meanwhile";
    Settle();
    ASSERT_TRUE(Quests().RewardReady());
    EXPECT_EQ(Quests().RewardQuest(), kTwoStars);
    EXPECT_TRUE(Quests().RewardQuestStatus()->reserved);
    EXPECT_EQ(Quests().RewardResult(),
              RewardBundle::combine(Quests().RewardQuestInfo()->reward, Quests().RewardQuestInfo()->limitedReward));
    EXPECT_EQ(backend.Block(ProfileId()), Block());

    ASSERT_TRUE(Quests().CompleteQuest(kFirstGame));
    // This is the second redemption of the test, so kTwoQuests reaches 2 of 2: redeeming one quest
    // can complete another.
    EXPECT_TRUE(Quests().QuestCompleted().contains(kTwoQuests));
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests());
}

TEST_F(QuestRedemption, AListReadBeforeARedemptionDoesNotOfferThePaidQuestAgain) {
    Begin();
    Fetch();
    Play(Game(GameType::Zoveze, kEasy, GameRanking::Failed));
    Settle();
    ASSERT_TRUE(Quests().QuestCompleted().contains(kFirstGame));

    // The next list names a quest whose definition is gone, and the player is paid while it is fetched.
    const std::string coins = "5a0e57000000000000000003";
    Files::Remove(File("QuestInfo." + coins));
    std::atomic<bool> held = false, go = false;
    backend.Sabotage([&](const ServerRequest& request) {
        // The comma operators put all three steps under the if. go.wait blocks the request until
        // go is true, so the list that led to it stays unfinished while the player is paid. go
        // remains true afterwards, so later requests pass straight through.
        if (request.path == "/quest/get") held = true, held.notify_all(), go.wait(false);
        return Fault::None;
    });
    Quests().FetchQuestStatus();
    ASSERT_TRUE(RunUntil([&] { return held.load(); }));
    ASSERT_TRUE(Quests().CompleteQuest(kFirstGame));
    go = true;
    go.notify_all();
    Settle();
    // The handler holds references to held and go, which live in this test's scope, so it is taken
    // out before they end.
    backend.Sabotage({});

    EXPECT_TRUE(Quests().AvailableQuests().contains(coins)) << "its definition came";
    EXPECT_FALSE(Quests().AvailableQuests().contains(kFirstGame));
    EXPECT_FALSE(Quests().CompleteQuest(kFirstGame)) << "paid once";
    EXPECT_EQ(Count("/quest/get"), 2);
    EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests());
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(QuestRedemption, AReservationTheBackendCannotProcessLeavesTheQuestUnpaid) {
    Begin();
    Fetch();
    ASSERT_TRUE(Quests().ActivateQuest(kTwoStars));
    Settle();
    // Counted here only: the backend does not hold the quest complete.
    QuestProgress progress;
    progress.Add(Config().GetGameCounter(GameType::BasketBall, kEasy, GameRanking::TwoStars), 3);
    Quests().ApplyProgress(progress);
    ASSERT_TRUE(Quests().CompleteQuest(kTwoStars));
    Settle();
    EXPECT_FALSE(Quests().RewardReady());
    EXPECT_FALSE(Quests().RewardQuestInfo());
    EXPECT_THAT(log.Text(), testing::HasSubstr("Quest reward reservation not processed."));
    EXPECT_TRUE(Quests().ActiveQuests().contains(kTwoStars)) << "still to do";
    // The completion is sent after a granted reservation, so a refused one leaves no such request.
    EXPECT_EQ(Count("/quest/complete"), 0);
}

TEST_F(QuestRedemption, AnExpiredQuestIsDroppedAndAQuestPastItsEndIsNotOffered) {
    Begin();
    Fetch();
    Quests().ExpireQuest(kEasyGames);
    EXPECT_FALSE(Quests().ActiveQuests().contains(kEasyGames));
    EXPECT_FALSE(Quests().AvailableQuests().contains(kEasyGames));
    Settle();
    EXPECT_EQ(Count("/quest/expire"), 1);
    EXPECT_FALSE(Statuses(ServerList()).contains(kEasyGames));

    // Some years on, the event quest has ended: it is no longer offered, though nobody dropped it.
    const std::string winterJam = "5a0e57000000000000000006";
    ASSERT_TRUE(Quests().AvailableQuests().contains(winterJam));
    // 24 * 365 * 6 = 52560 hours. The backend's clock stays put, so it is the game that finds the
    // quest ended, and it does so without sending an expire: the count below is still the 1 from
    // kEasyGames.
    platform.clock.Advance(std::chrono::hours(24 * 365 * 6));
    Fetch();
    EXPECT_FALSE(Quests().AvailableQuests().contains(winterJam));
    EXPECT_EQ(Count("/quest/expire"), 1);
}

// On a disk that takes no transaction, no quest starts, ends or pays, and no achievement pays: the block and the quests
// stay as they were, each failure is logged, and all of it goes through once the disk has room.
TEST_F(QuestRedemption, WhatCannotBeQueuedOnAFullDiskChangesNothing) {
    constexpr int kFirstBounce = 1;  // an achievement for one game
    Begin();
    Fetch();
    Play(Game(GameType::Zoveze, kEasy, GameRanking::Failed));
    Settle();
    ASSERT_TRUE(Quests().QuestCompleted().contains(kFirstGame));
    // Achievements may arrive later than the quests, and Redeem below needs them loaded.
    ASSERT_TRUE(RunUntil([] { return !Achievements().Achievements().empty(); }));
    std::string offered;
    for (const auto& [id, info] : Quests().AvailableQuests())
        if (!Quests().ActiveQuests().contains(id)) offered = id;
    ASSERT_FALSE(offered.empty()) << "a quest to start";

    const VarointData before = Block();
    // auto makes a copy here; a reference to the live quests would equal itself below whatever had
    // changed.
    const auto active = Quests().ActiveQuests();
    {
        // Just writes to files named "Transaction." and so on fail, while other files still reach
        // the disk. The failure lasts as long as this object, so the inner block must close before
        // the same calls are tried again.
        const FailingDisk full([](std::string_view operation, const Files::Path& file) {
            return operation == "write" && file.filename().string().starts_with("Transaction.");
        });
        EXPECT_FALSE(Quests().CompleteQuest(kFirstGame));
        EXPECT_FALSE(Quests().RewardReady());
        EXPECT_FALSE(Quests().ActivateQuest(offered));
        Quests().ExpireQuest(kEasyGames);
        Achievements().Redeem(kFirstBounce);
        // Shows that a write was tried and failed; without it, the refusals above could have had
        // another cause.
        EXPECT_TRUE(full.HasFailed());
    }
    EXPECT_EQ(Block(), before);
    EXPECT_EQ(Quests().ActiveQuests(), active);
    EXPECT_TRUE(Quests().AvailableQuests().contains(kEasyGames));
    EXPECT_FALSE(Achievements().IsRedeemed(kFirstBounce));
    for (const char* said : {"The reward of quest", "could not be queued, and does not start", "The end of quest",
                             "Achievement 1 could not be queued"})
        EXPECT_THAT(log.Text(), testing::HasSubstr(said));

    // The same calls succeed now because the failed ones left the quests complete, active or on
    // offer as before.
    EXPECT_TRUE(Quests().CompleteQuest(kFirstGame));
    EXPECT_TRUE(Quests().ActivateQuest(offered));
    Quests().ExpireQuest(kEasyGames);
    Achievements().Redeem(kFirstBounce);
    EXPECT_TRUE(Achievements().IsRedeemed(kFirstBounce));
    EXPECT_NE(Block(), before);
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()), Block());
    EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests());
}

}  // namespace
}  // namespace hoplark
