/*
 * Checks the JSON forms and the rules of QuestInfo, QuestStatus and QuestList. Records are parsed
 * from text, compared, written out and read again, so both directions have to agree. Reading turns
 * absent or mistyped fields into nothing, but an unknown counter or a malformed quest id throws
 * JsonError. The other tests fix when a quest expires, what it pays and what a newly started one
 * holds.
 */
#include <gtest/gtest.h>

#include "progression/rules/QuestList.h"

namespace hoplark {
namespace {

using enum QuestCounter;

QuestInfo Read(std::string_view text) {
    QuestInfo info;
    info.fromJSON(Json::Parse(text));
    return info;
}

TEST(QuestInfo, ReadsTheBackendsFormAndWritesItBack) {
    // Numbers may come as text, such as "5" and "10", and flags as 0 or 1. The written form has
    // plain numbers, which is why "10" comes back as 10 below.
    const QuestInfo info = Read(R"({
        "reward": {"items": {"12": 1}, "larkBucks": 30}, "limitedReward": {"items": {"40": 1}},
        "limitedAvailable": "5", "limitedReserved": 2, "target": {"PickupCoinGold": 2, "PickupCoin": "10"},
        "limitedExpires": 1, "endTime": "1893456000000", "timeLimit": 86400000, "autoActivate": 0, "event": 1,
        "titleText": "Coins!", "questSlot": 1, "proposalText": "Help?", "partialRedeemText": "Some."})");
    EXPECT_EQ(info.reward, (RewardBundle{.items = {{12, 1}}, .larkBucks = 30}));
    EXPECT_EQ(info.limitedReward.items, (RewardItems{{40, 1}}));
    EXPECT_EQ(info.limitedAvailable, 5);
    EXPECT_EQ(info.target, (CounterMap{{PickupCoinGold, 2}, {PickupCoin, 10}}));
    EXPECT_EQ(info.target.begin()->first, PickupCoinGold) << "in the document's order";
    EXPECT_TRUE(info.limitedExpires && info.eventQuest && !info.autoActivate);
    EXPECT_EQ(info.endTime, 1893456000000u);
    EXPECT_EQ(info.questSlot, QuestSlot::NPCQuestGiver);
    EXPECT_EQ(info.proposalText, "Help?");
    EXPECT_EQ(info.completedText, "");

    const Json written = info.toJSON();
    std::vector<std::string> order;
    for (const auto& member : written.Members()) order.push_back(member.first);
    // The writer also puts in texts that the input left out, such as acceptanceText, and keeps
    // this fixed order.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "reward", "limitedReward", "limitedAvailable", "limitedReserved", "target", "limitedExpires",
                         "endTime", "timeLimit", "autoActivate", "event", "titleText", "questSlot", "proposalText",
                         "acceptanceText", "progressingText", "completedText", "fullRedeemText", "partialRedeemText"}));
    EXPECT_EQ(written["target"].Write(), R"({"PickupCoinGold":2,"PickupCoin":10})");
    QuestInfo again;
    again.fromJSON(Json::Parse(written.Write()));
    EXPECT_EQ(again, info);
}

TEST(QuestInfo, ReadsWhatIsMissingOrWrongAsNothingButFailsOnAWrongCounter) {
    const QuestInfo unlimited = Read(R"({"reward": {"larkBucks": 5}, "limitedReward": {"larkBucks": 9},
                                         "target": "PlayedGame", "endTime": "soon"})");
    // limitedAvailable is missing and so 0; with none to give away, the 9 larkBucks are dropped on
    // reading, not merely left unpaid.
    EXPECT_EQ(unlimited.limitedReward, RewardBundle{}) << "no limited reward is offered";
    EXPECT_EQ(unlimited.GetCombinedRewards(false, false), unlimited.reward);
    EXPECT_TRUE(unlimited.target.empty());
    EXPECT_EQ(unlimited.endTime, 0u);
    EXPECT_TRUE(Read("{}").target.empty());

    QuestInfo kept = unlimited;
    // PlayedGame is valid and comes before the unknown name, so a reader that filled the record as
    // it went would leave half a target behind.
    EXPECT_THROW(kept.fromJSON(Json::Parse(R"({"target": {"PlayedGame": 1, "Bounces": 2}})")), JsonError);
    EXPECT_EQ(kept, unlimited) << "a failed read changes nothing";
}

TEST(QuestInfo, KnowsWhenItHasExpiredAndWhatItPays) {
    // All 5 limited rewards are reserved, which together with limitedExpires ends the quest unless
    // the first argument is true. That argument does not help against endTime, whose last
    // millisecond still belongs to the quest: at 999 it runs, at 1000 it is over. An endTime of 0,
    // as here at first, sets no end.
    QuestInfo info{.limitedAvailable = 5, .limitedReserved = 5, .limitedExpires = true};
    EXPECT_TRUE(info.IsExpired(false, 1000));
    EXPECT_FALSE(info.IsExpired(true, 1000));
    info.endTime = 999;
    EXPECT_TRUE(info.IsExpired(true, 1000));
    EXPECT_FALSE(info.IsExpired(true, 999));

    const QuestStatus status{.endTime = 999};
    EXPECT_TRUE(status.IsExpired(QuestInfo{}, 1000));
    EXPECT_FALSE(status.IsExpired(QuestInfo{}, 999));

    QuestInfo prize{.reward = {.items = {{12, 1}}},
                    .limitedReward = {.items = {{40, 1}}, .larkBucks = 10},
                    .limitedAvailable = 2,
                    .limitedReserved = 1};
    // One of the 2 limited rewards is still free, so its item 40 comes ahead of 12 and its
    // larkBucks are in the combined rewards. With the second argument true, just a reservation,
    // the first argument, brings them in. Once 2 of 2 are reserved they drop out.
    EXPECT_EQ(prize.firstProduct(), 40);
    EXPECT_EQ(prize.GetCombinedRewards(false, false).larkBucks, 10);
    EXPECT_EQ(prize.GetCombinedRewards(false, true).larkBucks, 0) << "a final reward needs a reservation";
    EXPECT_EQ(prize.GetCombinedRewards(true, true).items, (RewardItems{{12, 1}, {40, 1}}));
    prize.limitedReserved = 2;
    EXPECT_EQ(prize.firstProduct(), 12);
    EXPECT_EQ(prize.GetCombinedRewards(false, false).items, (RewardItems{{12, 1}}));

    // larkTokens alone do not count as a reward, and neither does a limited reward with none left.
    EXPECT_FALSE(QuestInfo{.reward = {.larkTokens = 3}}.hasRewards());
    EXPECT_TRUE(QuestInfo{.reward = {.expPoints = 1}}.hasRewards());
    EXPECT_TRUE(prize.hasRewards());
    EXPECT_FALSE(
        (QuestInfo{.limitedReward = {.larkBucks = 9}, .limitedAvailable = 1, .limitedReserved = 1}.hasRewards()));
}

TEST(QuestStatus, ActivationEndsAtTheTimeLimitOrTheQuestsEndWhicheverComesFirst) {
    const struct {
        // Activation is at 1000, so a limit of 2000 ends at 3000, ahead of 5000, while 9000 would
        // give 10000 and is capped at 5000. Without an endTime the limit is not applied and the
        // status gets 0; a timeLimit of 0 sets no limit.
        uint64_t endTime, timeLimit, expected;
    } cases[] = {{5000, 2000, 3000}, {5000, 9000, 5000}, {0, 2000, 0}, {5000, 0, 5000}};
    for (const auto& [endTime, timeLimit, expected] : cases) {
        const QuestInfo info{.target = {{PlayedGame, 3}, {GameJumped, 9}}, .endTime = endTime, .timeLimit = timeLimit};
        const QuestStatus status = QuestStatus::Activate(info, 1000);
        EXPECT_EQ(status.startTime, 1000u);
        EXPECT_EQ(status.endTime, expected) << endTime << " " << timeLimit;
        EXPECT_EQ(status.progress, (CounterMap{{PlayedGame, 0}, {GameJumped, 0}}));
        EXPECT_FALSE(status.reserved);
    }
}

TEST(QuestStatus, RoundTripsThroughItsJsonForm) {
    const QuestStatus status{.startTime = 1735689600123,
                             .endTime = 1735776000123,
                             .progress = {{PickupCoin, 4}, {PickupCoinGold, 2}},
                             .reserved = true};
    const Json written = status.toJSON();
    EXPECT_EQ(written.Write(),
              R"({"startTime":1735689600123,"endTime":1735776000123,"progress":{"PickupCoin":4,"PickupCoinGold":2},)"
              R"("reserved":1})");
    QuestStatus read;
    read.fromJSON(Json::Parse(written.Write()));
    EXPECT_EQ(read, status);
    EXPECT_EQ(read.progress.begin()->first, PickupCoin);
}

TEST(QuestList, RoundTripsAndIsDroppedWholeForOneWrongId) {
    const std::string a = "5a0e57000000000000000001", b = "5a0e57000000000000000002";
    const QuestList list{.available = {b},
                         .active = {{a, QuestStatus{.startTime = 5, .progress = {{PlayedGame, 1}}}}},
                         .limitedReserved = {{a, 3}, {b, 0}}};
    const Json written = list.Write();
    EXPECT_EQ(written["active"][0]["quest"].AsText(), a);
    const QuestList read = QuestList::Read(Json::Parse(written.Write()));
    EXPECT_EQ(read.available, list.available);
    EXPECT_EQ(read.active, list.active);
    EXPECT_EQ(read.limitedReserved, list.limitedReserved);

    EXPECT_TRUE(QuestList::Read(Json::Parse(R"({"available": {}, "active": 3})")).available.empty());
    // One short id is enough to lose the good one beside it, whereas a section of the wrong type,
    // as above, reads as empty.
    EXPECT_THROW(QuestList::Read(Json::Parse(R"({"available": ["5a0e57", "5a0e57000000000000000002"]})")), JsonError);
    EXPECT_THROW(QuestList::Read(Json::Parse(R"({"active": [{"quest": "5a0e57000000000000000001",
                                                              "progress": {"Jumps": 1}}]})")),
                 JsonError);
    // Ids are brought to lower case on reading, so that one quest does not appear under two
    // spellings.
    EXPECT_EQ(QuestList::Read(Json::Parse(R"({"available": ["5A0E57000000000000000002"]})")).available,
              std::vector<std::string>{b});
}

}  // namespace
}  // namespace hoplark
