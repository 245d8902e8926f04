/*
 * Drives the quest client against the test backend: starting quests, counting progress, fetching
 * lists and definitions, and restoring both from files. Begin and Stop bracket one run of the
 * game, Fetch brings in the backend's list, and Settle lets outstanding requests finish. Request
 * counts show what was served from the disk and what had to be asked for again.
 */
#include "progression/QuestTest.h"

namespace hoplark {
namespace {

using enum QuestCounter;
using QuestClientTest = QuestTest;

// Quests of the sample world.
const std::string kFirstGame = "5a0e57000000000000000001";  // one game, starts by itself
const std::string kEasyGames = "5a0e57000000000000000002";  // three on Easy, starts by itself
const std::string kCoins = "5a0e57000000000000000003";      // 5 gold coins, 40 in all

TEST_F(QuestClientTest, CountsAGameIntoTheQuestsUnderWayAndTheLifetimeCounters) {
    Begin();
    EXPECT_FALSE(Client().Tuning().Contains("questconfig")) << "read once, and let go";
    Fetch();
    EXPECT_EQ(Quests().AvailableQuests().size(), 11u);
    EXPECT_EQ(Count("/quest/get"), 1) << "all the definitions at once";
    ASSERT_EQ(Quests().ActiveQuests().size(), 3u) << "those that start by themselves";
    EXPECT_TRUE(Quests().ActiveQuests().contains(kFirstGame) && Quests().ActiveQuests().contains(kEasyGames));

    // Activation succeeds once; a quest already under way and an unknown id are both refused.
    EXPECT_TRUE(Quests().ActivateQuest(kCoins));
    EXPECT_FALSE(Quests().ActivateQuest(kCoins));
    EXPECT_FALSE(Quests().ActivateQuest("5a0e570000000000000000ff"));
    const int counter = Quests().UpdateCounter();

    QuestProgress progress;
    // A failed game still counts as played, so it advances kFirstGame and kEasyGames by one.
    progress.Add(Config().GetGameCounter(GameType::Zoveze, GameDifficulty::Easy, GameRanking::Failed), 1);
    progress.Add(Config().CoinCounters[2], 7);
    Quests().ApplyProgress(progress);

    EXPECT_GT(Quests().UpdateCounter(), counter);
    EXPECT_EQ(Quests().ActiveQuests().at(kFirstGame).progress, (CounterMap{{PlayedGame, 1}}));
    EXPECT_EQ(Quests().ActiveQuests().at(kEasyGames).progress, (CounterMap{{PlayedGameEasy, 1}}));
    // The 7 gold coins first fill the target of 5, and the 2 left over go to the next counter of
    // the group.
    EXPECT_EQ(Quests().ActiveQuests().at(kCoins).progress, (CounterMap{{PickupCoinGold, 5}, {PickupCoin, 2}}));
    EXPECT_EQ(Quests().QuestCompleted(), std::set<std::string>{kFirstGame});
    EXPECT_EQ(Quests().QuestCompleteNotifications(), std::deque<std::string>{kFirstGame});
    EXPECT_TRUE(Quests().IsFetching()) << "a completion asks for the backend's view";
    EXPECT_EQ(Lifetime(PlayedZovezeEasy), 1);
    EXPECT_EQ(Lifetime(PlayedGame), 1);
    // Lifetime counters have no target to stop at, so both counters of the group take the full 7.
    EXPECT_EQ(Lifetime(PickupCoinGold), 7);
    EXPECT_EQ(Lifetime(PickupCoin), 7);

    // The backend started the same quests at the same moments. It never heard of this game, so its list takes the
    // completion back.
    Settle();
    const QuestClient::QuestStatuses statuses = Statuses(ServerList());
    // The three quests that start by themselves, and kCoins, which was activated by hand.
    ASSERT_EQ(statuses.size(), 4u);
    for (const auto& [id, status] : statuses) EXPECT_EQ(status.startTime, Quests().ActiveQuests().at(id).startTime);
    EXPECT_TRUE(Quests().QuestCompleted().empty());
    EXPECT_THAT(log.Text(), testing::HasSubstr("Quest was completed locally but not on the server"));
}

TEST_F(QuestClientTest, AListAskedForBeforeLocalProgressIsAskedForAgain) {
    Begin();
    Fetch();
    Quests().FetchQuestStatus();
    Quests().ApplyProgressSimple(Config().TrashCounter, 1);
    Settle();
    // One list from Fetch, one asked for just before the progress, and one more because that
    // answer no longer covers what the game has counted.
    EXPECT_EQ(Count("/quest/list"), 3);
}

TEST_F(QuestClientTest, ASoftFetchWaitsTenMinutesAfterTheLastList) {
    Begin();
    Fetch();
    platform.clock.Advance(std::chrono::seconds(590));
    Quests().FetchQuestStatusSoft();
    EXPECT_FALSE(Quests().IsFetching());
    // 590 + 10 = 600 seconds: the limit itself already allows a new fetch.
    platform.clock.Advance(std::chrono::seconds(10));
    Quests().FetchQuestStatusSoft();
    EXPECT_TRUE(Quests().IsFetching());
    Settle();
}

TEST_F(QuestClientTest, KeepsItsQuestsAcrossAnOfflineRestartWithoutFetchingTheirDefinitions) {
    Begin();
    Fetch();
    ASSERT_TRUE(Quests().ActivateQuest(kCoins));
    // Expiring takes the quest out of the available ones, and that must survive both the restart
    // and the backend's next list.
    Quests().ExpireQuest(kEasyGames);
    EXPECT_FALSE(Quests().AvailableQuests().contains(kEasyGames));
    Settle();
    const auto available = Quests().AvailableQuests();
    const auto active = Quests().ActiveQuests();

    Stop();
    backend.Stop();
    // The backend is stopped, so whatever is found here comes from the files.
    Begin();
    EXPECT_EQ(Quests().AvailableQuests(), available);
    EXPECT_EQ(Quests().ActiveQuests(), active);
    EXPECT_FALSE(Quests().IsFetching());

    backend.Start();
    Fetch();
    EXPECT_EQ(Quests().ActiveQuests(), active) << "the backend agrees";
    EXPECT_FALSE(Quests().AvailableQuests().contains(kEasyGames)) << "dropped for good";
    // Still the single request of the first run, as the stored definitions are used after both the
    // restart and the reconnection.
    EXPECT_EQ(Count("/quest/get"), 1);
}

TEST_F(QuestClientTest, ADamagedDefinitionIsFetchedAgainAndADamagedListIsLeftAlone) {
    Begin();
    Fetch();
    const auto available = Quests().AvailableQuests();
    Stop();
    // This is valid JSON, but its target names a counter that does not exist, so reading fails on
    // the content. The client then asks for definitions a second time.
    Files::Replace(File("QuestInfo." + kCoins), "{\"target\": {\"Bounces\": 1}}");
    Begin();
    Settle();
    EXPECT_EQ(Quests().AvailableQuests(), available);
    EXPECT_EQ(Count("/quest/get"), 2);
    EXPECT_THAT(log.Text(), testing::HasSubstr("cannot be read"));

    Stop();
    // Cut off in the middle, so it does not parse. Without a list no quests are available until
    // the next fetch, even though their definitions are stored.
    Files::Replace(File("QuestList"), "[1, 2");
    Begin();
    EXPECT_TRUE(Quests().AvailableQuests().empty());
    EXPECT_EQ(Files::Read(File("QuestList")), "[1, 2") << "left for the next list to replace";
    Fetch();
    EXPECT_EQ(Quests().AvailableQuests(), available);
}

}  // namespace
}  // namespace hoplark
