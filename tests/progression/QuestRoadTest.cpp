/*
 * Compares game and backend after three stretches: games played online, games played offline with
 * a restart in the middle, and a further restart. Play mixes the games with starting and redeeming
 * quests. Settle then lets queued work finish, Fetch asks for the quest list anew, and
 * ExpectAgreement gets the backend's statuses by a request of its own instead of using the
 * client's copy.
 */
#include <random>

#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "progression/ProgressionTest.h"
#include "progression/QuestsSettled.h"
#include "progression/RandomGame.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"
#include "progression/rules/QuestList.h"

namespace hoplark {
namespace {

/// The road plays busier games than the rewards tests do.
constexpr RandomGameBounds kBusyGame{.jumps = 120, .coins = 5, .shards = 3, .tricks = 4};

/// The whole road of a finished game: the rewards client counts it into the quests and achievements, and the backend
/// counts it again from the reward's transaction. Quests are redeemed and achievements paid along the way.
class QuestRoad : public ProgressionTest {
protected:
    static QuestClientPrivate& Quests() { return *QuestClientPrivate::Instance(); }
    static AchievementClient& Achievements() { return *AchievementClient::Instance(); }
    static VarointData& Block() { return Client().Varoint(); }

    void Ready() {
        Start();
        ASSERT_TRUE(RunUntil([] {
            return Rewards().IsReady() && InventoryClient::Instance()->IsReady() && Quests().IsReady() &&
                   GiftClient::Instance()->IsReady();
        }));
    }
    void Settle() {
        // A failed ASSERT in a helper leaves just that helper, so after a timeout here the test
        // itself goes on.
        ASSERT_TRUE(RunUntil(QuestsSettled));
        Rest();
    }
    void Fetch() {
        Quests().FetchQuestStatus();
        Settle();
    }
    QuestClient::QuestStatuses ServerStatuses() {
        std::string url = "/quest/list?";
        Client().AppendDeviceKey(url);
        const auto request = Client().SendRequest(url, Json());
        Pass();
        QuestClient::QuestStatuses statuses;
        // An unfinished request yields an empty map, which ExpectAgreement reports as a difference
        // if the game has an active quest.
        if (!request->finished) return statuses;
        for (auto& [id, status] : QuestList::Read(request->response).active) statuses[id] = status;
        return statuses;
    }
    void ExpectAgreement(const std::string& when) {
        EXPECT_EQ(backend.Block(ProfileId()), Block()) << when;
        EXPECT_EQ(ServerStatuses(), Quests().ActiveQuests()) << when;
    }

    /// Games, and between them what the quest screen and its pop-ups let a player do.
    void Play(int games) {
        for (int game = 0; game < games; ++game) {
            Rewards().Grant(RandomGame(dice, Rewards().ExpTable(), kBusyGame));
            if (dice() % 2 == 0) Rewards().LevelUp();
            for (const auto& [id, info] : Quests().AvailableQuests()) {
                if (!Quests().ActiveQuests().contains(id) && dice() % 4 == 0) {
                    Quests().ActivateQuest(id);
                    // Leaving the loop starts at most one quest per game, and the iterator is not
                    // used again after ActivateQuest.
                    break;
                }
            }
            if (!Quests().QuestCompleted().empty())
                completed += Quests().CompleteQuest(*Quests().QuestCompleted().begin());
            for (const auto& [serial, achievement] : Achievements().Achievements()) {
                if (achievement.completed && !Achievements().IsRedeemed(serial)) Achievements().Redeem(serial);
            }
            RunFrames();
        }
    }

    // The fixed seed gives the same rolls in each run: mt19937's output is laid down by the
    // standard, and the remainders taken in Play do not depend on the library.
    std::mt19937 dice{1229};
    int completed = 0;
};

TEST_F(QuestRoad, TheBackendCountsEveryGameIntoTheSameQuestsThroughAnOfflineSpellAndARestart) {
    Ready();
    Fetch();
    Play(60);
    Settle();
    Fetch();
    ExpectAgreement("online");

    backend.Stop();
    Play(30);
    Rest();
    // 60 games are played with the backend away, 30 before this restart and 30 after it, so the
    // first 30 reach the backend only if their transactions outlive the restart.
    Restart();
    ASSERT_TRUE(RunUntil([] { return Quests().IsReady(); }));
    Play(30);
    backend.Start();
    Settle();
    Fetch();
    ExpectAgreement("after the offline spell");

    Restart();
    ASSERT_TRUE(RunUntil([] { return Quests().IsReady(); }));
    Fetch();
    ExpectAgreement("after a restart");
    // Agreement alone could also come from a run that redeemed nothing, so quests and achievements
    // must both have paid.
    EXPECT_GT(completed, 3);
    EXPECT_NE(Block().AchRdm[0], 0);
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("refused")))
        << "the backend took every action as the game did";
}

}  // namespace
}  // namespace hoplark
