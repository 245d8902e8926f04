#include <gtest/gtest.h>

#include "platform/Json.h"
#include "progression/rules/MissionRules.h"

namespace hoplark {
namespace {

constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr int64_t kHour = 60LL * 60 * 1000;

class MissionRulesTest : public testing::Test {
protected:
    MissionRulesTest() {
        config.TrashCounter = {QuestCounter::PickupTrash};
        config.TrashFullCounter = {QuestCounter::PickupTrashFull};
        for (int i = 0; i < 7; ++i) config.LetterCounters[i] = {QuestCounter::PickupLetter};
        config.LetterCompleteCounter = {QuestCounter::PickupLetterComplete};
        block.QuestCount[static_cast<int>(QuestCounter::PlayedGame)] = 2;
    }

    std::optional<MissionPayout> Pay(const MissionWrite& write) const {
        return MissionRules::Pay(tuning, config, block, write);
    }
    /// The groups that a payout counts, by their amounts.
    std::vector<std::pair<const CounterGroup*, int>> Counted(const MissionWrite& write) const {
        const auto payout = Pay(write);
        return payout ? payout->progress.counters : std::vector<std::pair<const CounterGroup*, int>>{};
    }

    const MissionTuning tuning = MissionTuning::Read(Json::Parse(R"({
        "stampCard": {"stampNb": 3, "rewardDaily": {"larkBucks": 10}, "rewardComplete": {"larkBucks": 50}},
        "atm": {"rewardCollect": {"larkBucks": 3}},
        "litter": {"spawnDelay": 1000, "spawnNb": 3, "rewardFull": {"larkBucks": 20}},
        "letters": {"spawnDelay": 1000, "rewardComplete": {"larkBucks": 40}}
    })"));
    QuestConfig config;
    VarointData block;
};

TEST_F(MissionRulesTest, OnlyTheNextStepPays) {
    struct Case {
        std::string_view variable;
        std::string before, after;
        int larkBucks;  ///< -1: the write pays nothing
    };
    const Case cases[] = {
        {"ATMCollected", "0", "1", 3},        {"ATMCollected", "1", "2", 3},
        {"ATMCollected", "2", "3", -1},  // more payouts than games played
        {"ATMCollected", "1", "1", -1},  // the same write again
        {"ATMCollected", "0", "2", -1},       {"ATMCollected", "1", "0", -1},
        {"ATMCollected", "x", "1", -1},       {"LitterCollected", "0", "1", 0},
        {"LitterCollected", "2", "3", 0},   // the write that fills the can counts the piece
        {"LitterCollected", "3", "0", 20},  // and emptying it pays the can
        {"LitterCollected", "2", "0", -1},  // a can emptied before it is full pays nothing
        {"LitterCollected", "3", "4", -1},    {"LettersCollected", "0", "1", 0},
        {"LettersCollected", "63", "127", 0}, {"LettersCollected", "127", "0", 40},
        {"LettersCollected", "63", "0", -1},  {"LettersCollected", "1", "7", -1},  // two letters at once
        {"LettersCollected", "3", "6", -1},                                        // a letter lost
        {"LettersCollected", "1", "1", -1},   {"LettersCollected", "127", "255", -1},
        {"PlayerName", "0", "1", -1},
    };
    for (const Case& c : cases) {
        const auto payout = Pay({.variable = c.variable, .before = c.before, .after = c.after, .timestamp = kDay});
        const std::string what = std::string(c.variable) + " " + c.before + " -> " + c.after;
        ASSERT_EQ(payout.has_value(), c.larkBucks >= 0) << what;
        if (payout) {
            EXPECT_EQ(payout->reward.larkBucks, c.larkBucks) << what;
        }
    }
}

TEST_F(MissionRulesTest, PickUpsCountTheirQuestsAndTheFullCanOrWordItsOwnToo) {
    using Counts = std::vector<std::pair<const CounterGroup*, int>>;
    EXPECT_EQ(Counted({.variable = "LitterCollected", .before = "1", .after = "2", .timestamp = kDay}),
              (Counts{{&config.TrashCounter, 1}}));
    EXPECT_EQ(Counted({.variable = "LitterCollected", .before = "2", .after = "3", .timestamp = kDay}),
              (Counts{{&config.TrashCounter, 1}, {&config.TrashFullCounter, 1}}));
    // The letter P is the third of the word.
    EXPECT_EQ(Counted({.variable = "LettersCollected", .before = "3", .after = "7", .timestamp = kDay}),
              (Counts{{&config.LetterCounters[2], 1}}));
    EXPECT_EQ(Counted({.variable = "LettersCollected", .before = "95", .after = "127", .timestamp = kDay}),
              (Counts{{&config.LetterCounters[5], 1}}));
    EXPECT_EQ(Counted({.variable = "LettersCollected", .before = "127", .after = "0", .timestamp = kDay}),
              (Counts{{&config.LetterCompleteCounter, 1}}));
    EXPECT_EQ(MissionRules::LetterIndex("K"), 6);
    EXPECT_EQ(MissionRules::LetterIndex("Z"), std::nullopt);
    EXPECT_EQ(MissionRules::LetterIndex(" "), std::nullopt);
}

TEST_F(MissionRulesTest, ANewBatchPaysOnlyOnceItsDelayHasPassed) {
    for (std::string_view variable : {"LitterCollected", "LettersCollected"}) {
        const MissionWrite early{
            .variable = variable, .before = "0", .beforeTimestamp = 5000, .after = "1", .timestamp = 5999};
        EXPECT_FALSE(Pay(early)) << variable;
        MissionWrite due = early;
        due.timestamp = 6000;
        EXPECT_TRUE(Pay(due)) << variable;
        // A fresh profile has waited long enough.
        EXPECT_TRUE(Pay({.variable = variable, .before = "0", .after = "1", .timestamp = 10})) << variable;
    }
}

TEST_F(MissionRulesTest, AStampPaysOnceADayByThePlayersClock) {
    constexpr int ahead = 3600;  // the player's clock is an hour ahead of UTC
    const auto stamp = [&](std::string before, int64_t last, std::string after, int64_t now) {
        return MissionWrite{.variable = "StampCardCounter",
                            .before = std::move(before),
                            .beforeTimestamp = last,
                            .after = std::move(after),
                            .timestamp = now,
                            .utcOffset = ahead};
    };
    // A card started today takes today's stamp.
    EXPECT_EQ(Pay(stamp("0", 10 * kDay, "1", 10 * kDay + 1))->reward.larkBucks, 10);
    // Stamped at 20:00 yesterday, by the player's clock: today's stamp is due.
    EXPECT_EQ(Pay(stamp("1", 10 * kDay + 19 * kHour, "2", 11 * kDay + 9 * kHour))->reward.larkBucks, 10);
    // The stamp that fills the card gives the completion reward instead.
    EXPECT_EQ(Pay(stamp("2", 10 * kDay + 19 * kHour, "3", 11 * kDay + 9 * kHour))->reward.larkBucks, 50);
    // At 23:30 UTC it is already tomorrow for the player.
    EXPECT_TRUE(Pay(stamp("1", 10 * kDay + 9 * kHour, "2", 10 * kDay + 23 * kHour + kHour / 2)));
    // Twice on one day, after a missed day, or past a full card: nothing.
    EXPECT_FALSE(Pay(stamp("1", 10 * kDay + 9 * kHour, "2", 10 * kDay + 20 * kHour)));
    EXPECT_FALSE(Pay(stamp("1", 10 * kDay, "2", 12 * kDay)));
    EXPECT_FALSE(Pay(stamp("3", 10 * kDay, "4", 11 * kDay)));

    // Starting the card again on the day of a stamp would make its first circle pay twice.
    EXPECT_TRUE(MissionRules::Refuses(stamp("1", 10 * kDay + 9 * kHour, "0", 10 * kDay + 20 * kHour)));
    EXPECT_FALSE(MissionRules::Refuses(stamp("3", 10 * kDay + 9 * kHour, "0", 11 * kDay + 9 * kHour)));
    EXPECT_FALSE(MissionRules::Refuses(stamp("0", 0, "0", 11 * kDay)));
}

TEST(MissionTuning, RefusesACardOrACanOfNothing) {
    const Json missions = Json::Parse(R"({
        "stampCard": {"stampNb": 0}, "atm": {}, "litter": {"spawnNb": 4}, "letters": {}
    })");
    EXPECT_THROW(MissionTuning::Read(missions), JsonError);
    // A can of no pieces would never fill, and its fill bar would divide by nothing.
    const Json emptyCan = Json::Parse(R"({
        "stampCard": {"stampNb": 7}, "atm": {}, "litter": {"spawnNb": 0}, "letters": {}
    })");
    EXPECT_THROW(MissionTuning::Read(emptyCan), JsonError);
}

}  // namespace
}  // namespace hoplark
