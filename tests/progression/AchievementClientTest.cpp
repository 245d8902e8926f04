/*
 * Plays finished games through the quest fixture and checks what the achievement client then
 * announces, shows and pays. Reached targets enter a queue of notifications, redeeming one pays
 * its reward and sets a bit in the profile block, and that opens the next link of a chain for the
 * following check. The fixture's Settle comes before the comparison with the backend and before a
 * restart.
 */
#include "progression/QuestTest.h"

namespace hoplark {
namespace {

using enum QuestCounter;
using AchievementClientTest = QuestTest;

// Achievements of the sample world.
constexpr int kFirstBounce = 1;    // one game
constexpr int kRegular = 2;        // ten games, after the first bounce
constexpr int kJumpingBean = 4;    // 500 jumps
constexpr int kNothingButNet = 9;  // hidden: a perfect final dunk

// Returns a function because the counter to raise is looked up in the config, which is only passed
// in when the event is played.
QuestTest::Event Jumps(int jumps) {
    return [=](const QuestConfig& config) {
        QuestProgress progress;
        progress.Add(config.GameJumpCounters[0], jumps);
        return progress;
    };
}

TEST_F(AchievementClientTest, AnnouncesWhatIsReachedAndRedeemsItOnceLinkByLink) {
    Begin();
    ASSERT_TRUE(RunUntil([] { return !Achievements().Achievements().empty(); }));
    EXPECT_EQ(Achievements().Achievements().size(), 12u);
    EXPECT_TRUE(Achievements().CompleteNotifications().empty());
    EXPECT_TRUE(Achievements().IsVisible(kFirstBounce));
    EXPECT_FALSE(Achievements().IsVisible(kRegular)) << "follows the first bounce";
    EXPECT_FALSE(Achievements().IsVisible(kNothingButNet)) << "hidden";

    // The tenth game reaches both targets, one game and ten, yet only the first link is announced:
    // the second waits for the first one's redemption, not just for its own target.
    for (int game = 0; game < 10; ++game) Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    EXPECT_EQ(Achievements().CompleteNotifications(), std::deque<int>{kFirstBounce}) << "the chain's first link only";
    EXPECT_TRUE(Achievements().TargetReached(kRegular));

    const int counter = Achievements().UpdateCounter();
    const int larkBucks = Block().LarkBucks;
    Achievements().Redeem(kRegular);
    EXPECT_FALSE(Achievements().IsRedeemed(kRegular)) << "not yet checkable";
    Achievements().Redeem(kFirstBounce);
    EXPECT_TRUE(Achievements().IsRedeemed(kFirstBounce));
    EXPECT_EQ(Block().LarkBucks, larkBucks + 10);
    EXPECT_EQ(Block().AchRdm[0], 1 << kFirstBounce);
    EXPECT_GT(Achievements().UpdateCounter(), counter);
    Achievements().Redeem(kFirstBounce);
    EXPECT_EQ(Block().LarkBucks, larkBucks + 10) << "paid once";
    EXPECT_TRUE(Achievements().IsVisible(kRegular)) << "checkable at once";
    // The one entry is still the first bounce, as redeeming does not take it off the queue; the
    // next check adds behind it, hence back() below.
    EXPECT_EQ(Achievements().CompleteNotifications().size(), 1u) << "announced only at the next check";
    Achievements().Check();
    EXPECT_EQ(Achievements().CompleteNotifications().back(), kRegular);
    Achievements().Redeem(kRegular);
    Settle();
    // Four calls of Redeem make two requests: the one that came too early and the repeated one
    // send nothing.
    EXPECT_EQ(Count("/achievement/redeem"), 2);
    EXPECT_EQ(backend.Block(ProfileId()), Block());
}

TEST_F(AchievementClientTest, AReachedAchievementIsAnnouncedAgainAfterARestart) {
    Begin();
    Play(Jumps(500));
    EXPECT_EQ(Achievements().CompleteNotifications(), std::deque<int>{kJumpingBean});
    Settle();
    Stop();
    Begin();
    // Nothing is played after the restart, so the announcement can only follow from the stored
    // progress.
    ASSERT_TRUE(RunUntil([] { return !Achievements().CompleteNotifications().empty(); }));
    EXPECT_EQ(Achievements().CompleteNotifications(), std::deque<int>{kJumpingBean});
}

TEST_F(AchievementClientTest, AHiddenOneShowsOnceReached) {
    Begin();
    Play([](const QuestConfig& config) {
        QuestProgress progress;
        progress.Add(config.BasketDunkFinalCounters[3], 1);
        return progress;
    });
    EXPECT_TRUE(Achievements().IsVisible(kNothingButNet));
    EXPECT_EQ(Lifetime(BasketDunkFinalPerfect), 1);
}

}  // namespace
}  // namespace hoplark
