/*
 * Takes one player's quests through the requests that list, start, expire, complete and reserve
 * them, and redeems achievements. Changes go mostly through Do, which numbers the transactions,
 * and the tests then read the lists or the player's block to see what really happened. Refusals
 * matter as much as successes here: an error must leave both as they were.
 */
#include "server/ServerTest.h"

namespace hoplark {
namespace {

// These ids must match quests in the sample world's content.
const std::string kFirstGame = "5a0e57000000000000000001";
const std::string kEasyGames = "5a0e57000000000000000002";
const std::string kTwoStars = "5a0e57000000000000000004";
const std::string kThreeDays = "5a0e57000000000000000005";

/// One player, whose transactions are numbered in turn.
class QuestRequests : public ServerTest {
protected:
    // The transaction's members are appended directly, so start has to end in '?' or '&'. The
    // number goes up after a refusal too.
    Json Do(const std::string& start, int64_t timestamp = 1000) {
        return Post(start + player.Numbered(number++, timestamp) + "&" + player.Key());
    }
    Json List() { return Get("/quest/list?" + player.Key()); }

    // Registered while the fixture is built, so each test has a new player whose numbers begin at
    // 0.
    Player player = Register();
    int number = 0;
};

Json ActiveStatus(const Json& list, const std::string& quest) {
    for (const Json& status : list["active"].Items()) {
        if (status["quest"].AsText() == quest) return status;
    }
    // A quest that is not active gives an empty value, for which IsObject is false.
    return Json();
}

TEST_F(QuestRequests, OffersTheSampleQuestsAndStartsOneAtTheGamesMoment) {
    const Json first = List();
    EXPECT_EQ(first["available"].Size(), 11u);
    EXPECT_EQ(first["active"].Size(), 0u);
    EXPECT_EQ(first["limitedReserved"][kTwoStars].AsInt(), 0);

    // The ids are a JSON array in percent-encoding, where %5B, %22, %2C and %5D are the bracket,
    // quotation mark, comma and closing bracket. The second id has the right length but belongs to
    // no quest.
    const Json info =
        Get("/quest/get?ids=%5B%22" + kThreeDays + "%22%2C%22" + std::string(24, 'f') + "%22%5D&" + player.Key());
    ASSERT_EQ(info["info"].Size(), 1u) << "an unknown id is left out";
    EXPECT_EQ(info["info"][0]["_id"].AsText(), kThreeDays);

    const int64_t start = 1735689600000;
    EXPECT_FALSE(Do("/quest/activate?quest=" + kThreeDays + "&", start).Has("error"));
    EXPECT_TRUE(Do("/quest/activate?quest=" + kThreeDays + "&", start).Has("error")) << "twice";
    EXPECT_TRUE(Do("/quest/activate?quest=" + std::string(24, 'f') + "&").Has("error"));
    const Json status = ActiveStatus(List(), kThreeDays);
    // The start is the stamp sent with the transaction, not the time at which the backend handled
    // it.
    EXPECT_EQ(status["startTime"].AsInt64(), start);
    // Three days of 86400000 milliseconds make 259200000.
    EXPECT_EQ(status["endTime"].AsInt64(), start + 259200000) << "three days";
    EXPECT_EQ(status["progress"].Write(), R"({"GameJumped":0})");
    EXPECT_EQ(List()["available"].Size(), 10u);

    EXPECT_FALSE(Do("/quest/expire?quest=" + kThreeDays + "&").Has("error"));
    EXPECT_FALSE(Do("/quest/expire?quest=" + kEasyGames + "&").Has("error")) << "offered only";
    EXPECT_TRUE(Do("/quest/expire?quest=" + kEasyGames + "&").Has("error"));
    const Json last = List();
    // Of the 11 quests offered at first, one left the list when it was started and one when it
    // expired unstarted, which leaves 9.
    EXPECT_EQ(last["available"].Size(), 9u);
    EXPECT_EQ(last["active"].Size(), 0u);
    EXPECT_TRUE(Do("/quest/activate?quest=" + kThreeDays + "&").Has("error")) << "done with";
}

TEST_F(QuestRequests, NeitherPaysNorReservesForAQuestThatIsNotComplete) {
    const VarointData before = backend.Block(player.Profile());
    EXPECT_TRUE(Do("/quest/complete?build=4&quest=" + kFirstGame + "&").Has("error")) << "not started";
    Do("/quest/activate?quest=" + kFirstGame + "&");
    Do("/quest/activate?quest=" + kTwoStars + "&");
    // The quest is active now, but no game has been played, so completing it is still refused.
    EXPECT_TRUE(Do("/quest/complete?build=4&quest=" + kFirstGame + "&").Has("error"));
    // Comparing the whole block catches a payment of any kind, not just LarkBucks.
    EXPECT_EQ(backend.Block(player.Profile()), before);
    EXPECT_TRUE(ActiveStatus(List(), kFirstGame).IsObject()) << "still under way";

    const Json reserved = Post("/quest/reserve?quest=" + kTwoStars + "&" + player.Key());
    EXPECT_EQ(reserved["processed"].AsInt(), 0);
    EXPECT_EQ(List()["limitedReserved"][kTwoStars].AsInt(), 0);
    EXPECT_EQ(Transact(player, number, "/quest/activate?quest=bad&")["error"].AsText(), "'quest' must be a quest id");
}

TEST_F(QuestRequests, PaysAnAchievementOnlyOnceItsTargetIsReachedAndItsPredecessorRedeemed) {
    const std::string& profile = player.Profile();
    const auto redeem = [&](int serial) {
        return !Do("/achievement/redeem?serial=" + std::to_string(serial) + "&").Has("error");
    };
    EXPECT_FALSE(redeem(1)) << "no game played";
    VarointData block = backend.Block(profile);
    // Stands in for ten games played. That is enough for 1 and 2 alike, as both are paid below
    // without another game, so the refusal of 2 comes from its predecessor.
    block.QuestCount[static_cast<int>(QuestCounter::PlayedGame)] = 10;
    backend.SetBlock(profile, block);
    EXPECT_FALSE(redeem(2)) << "follows 1";
    EXPECT_FALSE(redeem(200));
    EXPECT_FALSE(redeem(99)) << "unknown";
    EXPECT_TRUE(redeem(1));
    EXPECT_FALSE(redeem(1)) << "once";
    EXPECT_TRUE(redeem(2));
    // Each serial has its own bit: 1 and 2 set bits 1 and 2, which makes 0b110.
    EXPECT_EQ(backend.Block(profile).AchRdm[0], 0b110);
}

}  // namespace
}  // namespace hoplark
