/*
 * Plays the same events into the game and the test backend, and compares the two sides' counters
 * and quest states. One test runs through an online spell, an offline spell, a restart from the
 * cache and a restart online. The snapshots taken offline are the measure for all later steps, so
 * nothing may be played after them.
 */
#include "progression/QuestTest.h"

namespace hoplark {
namespace {

using enum QuestCounter;

const std::string kFirstGame = "5a0e57000000000000000001";
const std::string kEasyGames = "5a0e57000000000000000002";
const std::string kCoins = "5a0e57000000000000000003";
const std::string kTwoQuests = "5a0e5700000000000000000a";

/// The game and the backend count the same, so the backend's block, which replaces the game's at every online start,
/// never takes anything back.
class QuestAgreement : public QuestTest {
protected:
    void ExpectAgreement(const std::string& when) {
        EXPECT_EQ(backend.Block(ProfileId()), Block()) << when;
        EXPECT_EQ(Statuses(ServerList()), Quests().ActiveQuests()) << when;
    }
    // QuestProgress keys its amounts by the address of a config's group, so the event builds its
    // progress from the config it is handed. The amount is captured by value because the lambda
    // outlives this call.
    static Event Coins(int gold) {
        return [=](const QuestConfig& config) {
            QuestProgress progress;
            progress.Add(config.CoinCounters[2], gold);
            progress.Add(config.GameJumpCounters[1], 120);
            return progress;
        };
    }
};

TEST_F(QuestAgreement, TheBackendEndsWithTheGamesBlockAndQuestsThroughAnOfflineSpellAndRestarts) {
    Begin();
    Fetch();
    for (int game = 0; game < 3; ++game) Play(Game(GameType::Zoveze, GameDifficulty::Easy, GameRanking::OneStar));
    ASSERT_TRUE(Quests().ActivateQuest(kCoins));
    Play(Coins(4));
    ASSERT_TRUE(Quests().CompleteQuest(kFirstGame));
    Achievements().Redeem(1);
    Settle();
    ExpectAgreement("online");
    // The three Easy games also finished kEasyGames, but the counter moves when CompleteQuest is
    // called, so it stands at 1.
    EXPECT_EQ(Block().QuestCount[static_cast<int>(QuestCompleted)], 1);

    backend.Stop();
    Play(Coins(3));
    Play(Game(GameType::DezodEdod, GameDifficulty::Hard, GameRanking::ThreeStars));
    // Seven gold coins so far fill the 5 gold ones and add 2 towards the 40, so this quest is
    // still under way.
    ASSERT_TRUE(Quests().QuestCompleted().contains(kCoins) == false);
    ASSERT_TRUE(Quests().CompleteQuest(kEasyGames));
    ASSERT_TRUE(Quests().QuestCompleted().contains(kTwoQuests)) << "the second quest done";
    ASSERT_TRUE(Quests().CompleteQuest(kTwoQuests));
    Achievements().Redeem(7);  // three stars
    Quests().ExpireQuest(kCoins);
    Rest();
    const VarointData offline = Block();
    const auto active = Quests().ActiveQuests();
    const auto available = Quests().AvailableQuests();

    Stop();
    Begin();
    EXPECT_EQ(Block(), offline) << "from the cache";
    EXPECT_EQ(Quests().ActiveQuests(), active);
    EXPECT_EQ(Quests().AvailableQuests(), available);

    backend.Start();
    // Settling first lets the work done offline reach the backend before its list is fetched.
    Settle();
    Fetch();
    ExpectAgreement("after the offline spell");
    EXPECT_EQ(Quests().ActiveQuests(), active);

    Stop();
    Begin();
    EXPECT_EQ(Block(), offline) << "the backend's block at an online start";
    Fetch();
    ExpectAgreement("after a restart");
    // One completion online and two offline make three requests, so neither the reconnection nor
    // the restarts sent one twice.
    EXPECT_EQ(Count("/quest/complete"), 3);
    EXPECT_EQ(Count("/achievement/redeem"), 2);
}

}  // namespace
}  // namespace hoplark
