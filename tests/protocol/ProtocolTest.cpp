#include <gmock/gmock.h>

#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/VarointData.h"
#include "platform/Json.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

TEST(VarointData, EveryNumberHasItsPosition) {
    Json positions = Json::Array();
    for (int position = 0; position < 300; ++position) positions.Add(position);
    VarointData block;
    block.FromJSON(positions);

    const std::pair<int, int> landmarks[] = {{block.LarkBucks, 1},
                                             {block.ExpPoints, 3},
                                             {block.InvOwn[1], 7},
                                             {block.InvUnl[31], 66},
                                             {block.QuestCount[1], 76},
                                             {block.QuestCount[136], 212},
                                             {block.InvNum[390], 221},
                                             {block.InvNum[254], 228},
                                             {block.QuestCount[139], 231},
                                             {block.QuestCount[137], 232},
                                             {block.InvNum[508], 240},
                                             {block.LarkTokens, 256},
                                             {block.Auth, 263},
                                             {block.InvNum[626], 265},
                                             {block.AchRdm[0], 270},
                                             {block.Visit[15], 289},
                                             {block.QuestCount[161], 291},
                                             {block.QuestCount[164], 297}};
    for (const auto& [found, expected] : landmarks) EXPECT_EQ(found, expected);

    EXPECT_THAT(block.ToJSON(), testing::AllOf(testing::StartsWith("[ 0, 1, 2, "), testing::EndsWith(", 297 ]")));
    const Json written = Json::Parse(block.ToJSON());
    ASSERT_EQ(written.Size(), VarointData::kPositions);
    for (size_t at = 0; at < written.Size(); ++at) {
        const bool retired = (at >= 68 && at <= 75) || at == 211 || (at >= 213 && at <= 220) || at == 229 || at == 230;
        EXPECT_EQ(written[at].AsInt(), retired ? 0 : static_cast<int>(at));
    }
}

TEST(VarointData, WhatIsMissingOrNoIntegerReadsAsZero) {
    VarointData block{.LarkBucks = 1, .LarkTokens = 1, .Level = 1};
    block.FromJSON(Json::Parse("[9, 4.5, 99999999999, -7]"));
    EXPECT_EQ(block, VarointData{.ExpPoints = -7});
    EXPECT_THROW(block.FromJSON(Json::Object()), JsonError);
}

TEST(DatabaseObjectId, ReadsItsTextAndMakesUpAnIdOnlyWhereAllowed) {
    const TempFolder folder;
    const Platform platform({.dataFolder = folder.Path(), .virtualTime = CalendarTime::FromUnixMs(0x65010203 * 1000L)});
    const LogCapture log;

    EXPECT_EQ(DatabaseObjectId::Parse("0123456789ABCDEF01234567").ToString(), "0123456789abcdef01234567");
    EXPECT_THROW(DatabaseObjectId::Parse("0123456789abcdef0123456z"), std::invalid_argument);
    EXPECT_FALSE(DatabaseObjectId::TryParse("abcd"));
    DatabaseObjectId id = DatabaseObjectId::Parse("");
    EXPECT_FALSE(id.IsNull());
    id.FromString("", true);
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(DatabaseObjectId::Parse("null").IsNull());
    EXPECT_THAT(log.Text(), testing::HasSubstr("Invalid DatabaseObjectId string length passed."));

    const std::string first = DatabaseObjectId::GenerateAsString();
    const std::string second = DatabaseObjectId::GenerateAsString();
    EXPECT_THAT(first, testing::StartsWith("65010203"));
    EXPECT_EQ(first.substr(0, 18), second.substr(0, 18));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace hoplark
