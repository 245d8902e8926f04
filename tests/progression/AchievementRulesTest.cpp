/*
 * Checks the achievement rules on hand-made profile blocks and short JSON texts, with no client or
 * backend running. Read turns a text into a map in document order and tells whether it got through
 * the whole of it. The rules then combine that map with a block's counters and redeemed bits to
 * decide what can be checked, is reached or may be redeemed.
 */
#include <gmock/gmock.h>

#include "platform/Json.h"
#include "progression/rules/AchievementRules.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using enum QuestCounter;
using namespace AchievementRules;

// Drops the `whole` flag, so it suits only texts that are meant to be read to their end.
AchievementMap ReadAll(std::string_view text) {
    return Read(Json::Parse(text)).achievements;
}

TEST(AchievementRules, ARedemptionIsOneBitOfTheBlock) {
    VarointData block;
    SetRedeemed(block, 37);
    // A serial is split into word and bit: 37 = 1 * 32 + 5 is bit 5 of word 1, and 127 = 3 * 32 +
    // 31 is the top bit of word 3, the sign bit, hence the cast below.
    EXPECT_EQ(block.AchRdm[1], 1 << 5);
    SetRedeemed(block, 127);
    EXPECT_EQ(block.AchRdm[3], static_cast<int>(0x80000000u));
    EXPECT_TRUE(IsRedeemed(block, 37) && IsRedeemed(block, 127));
    EXPECT_FALSE(IsRedeemed(block, 36));
    // Serials outside 0 to 127 have no bit and are ignored. That word 0 is still 0 at the end
    // shows that neither wraps round into it.
    SetRedeemed(block, 128);
    SetRedeemed(block, -1);
    EXPECT_FALSE(IsRedeemed(block, 128) || IsRedeemed(block, -1));
    EXPECT_EQ(block.AchRdm[0], 0);
}

TEST(AchievementRules, ReadsInDocumentOrderSkippingWhatHasNoBitAndStoppingAtAMistake) {
    LogCapture log;
    const Reading reading = Read(Json::Parse(R"({"achievements": {
        "5": {"title": "Five", "follows": "4", "hidden": 1, "target": {"PlayedGame": 10},
              "reward": {"larkBucks": 20}},
        "200": {"title": "No bit"},
        "2": "not an object",
        "3": {"title": "Three", "target": "PlayedGame"},
        "5": {"title": "Five again"},
        "x": {"title": "No number"},
        "7": {"title": "Never read"}}})"));
    // "200" and "2" are passed over and reading goes on, but "x" ends it, so 7 is missing and the
    // reading is not whole.
    EXPECT_FALSE(reading.whole);
    std::vector<int> serials;
    for (const auto& [serial, achievement] : reading.achievements) serials.push_back(serial);
    // The second "5" takes the place of the first, so the order stays 5, 3.
    EXPECT_EQ(serials, (std::vector<int>{5, 3}));
    const Achievement& five = *reading.achievements.Find(5);
    EXPECT_EQ(five.title, "Five again") << "a later duplicate replaces";
    EXPECT_TRUE(reading.achievements.Find(3)->target.empty());
    EXPECT_THAT(log.Text(), testing::HasSubstr("200"));

    // A target with an unknown counter name ends the reading too: 2 is not kept, 3 is not reached,
    // and 1 remains.
    const Reading wrongTarget = Read(Json::Parse(R"({"achievements": {
        "1": {"target": {"PlayedGame": 1}}, "2": {"target": {"Bounces": 1}}, "3": {}}})"));
    EXPECT_FALSE(wrongTarget.whole);
    EXPECT_EQ(wrongTarget.achievements.size(), 1u);
    EXPECT_TRUE(Read(Json::Parse("{}")).whole);
}

TEST(AchievementRules, AChainCountsLinkByLinkAndOnlyAReachedOneCanBeRedeemed) {
    const AchievementMap achievements = ReadAll(R"({"achievements": {
        "1": {"target": {"PlayedGame": 1}},
        "2": {"follows": 1, "target": {"PlayedGame": 1}},
        "3": {"follows": 99, "target": {"PlayedGame": 5, "GameJumped": 100}},
        "4": {"follows": 3}}})");
    VarointData block;
    // Five games and 99 jumps leave achievement 3 one jump short, as every counter of a target
    // must be reached.
    block.QuestCount[static_cast<int>(PlayedGame)] = 5;
    block.QuestCount[static_cast<int>(GameJumped)] = 99;

    const struct {
        int serial;
        bool checkable, reached, redeemable;
    } before[] = {{1, true, true, true}, {2, false, true, false}, {3, true, false, false}, {4, false, true, false}};
    // 3 is checkable although it follows 99, which does not exist. 4 has no target and so counts
    // as reached, but it still waits for 3.
    for (const auto& [serial, checkable, reached, redeemable] : before) {
        EXPECT_EQ(IsCheckable(achievements, block, serial), checkable) << serial;
        EXPECT_EQ(TargetReached(block, *achievements.Find(serial)), reached) << serial;
        EXPECT_EQ(CanRedeem(achievements, block, serial), redeemable) << serial;
    }
    EXPECT_FALSE(CanRedeem(achievements, block, 50)) << "unknown";

    SetRedeemed(block, 1);
    EXPECT_FALSE(CanRedeem(achievements, block, 1)) << "once";
    EXPECT_TRUE(CanRedeem(achievements, block, 2));
    block.QuestCount[static_cast<int>(GameJumped)] = 100;
    EXPECT_TRUE(CanRedeem(achievements, block, 3));
}

}  // namespace
}  // namespace hoplark
