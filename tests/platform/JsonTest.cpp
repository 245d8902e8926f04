/*
 * Pins down the text form of Json: which strings are written as bare numbers, how members keep
 * their order, what conversions give for unfit or missing values, and which input is refused. Most
 * checks go through Write and Parse together, so a change to one side shows up as a mismatch with
 * the other.
 */
#include "platform/Json.h"

#include <gmock/gmock.h>

namespace hoplark {
namespace {

TEST(JsonTest, OnlyTextThatReadsBackUnchangedIsWrittenAsANumber) {
    for (const std::string text : {"0", "-12", "0.5", "112233", "1700000000123"}) EXPECT_EQ(Json(text).Write(), text);
    // A text stays quoted when its number would not be written back the same: 1.50 would return as
    // 1.5, and 9007199254740993 is 2^53 + 1, which a double cannot hold.
    for (const std::string text : {"", "007", "+1", "-0", "1.50", ".5", "1e5", "12E345", " 1", "nan", "inf", "true",
                                   "9007199254740993", "100000000000000000000000"}) {
        EXPECT_EQ(Json(text).Write(), '"' + text + '"');
    }
}

TEST(JsonTest, MembersKeepTheirOrderThroughWritingAndReading) {
    Json json = Json::Object({{"z", 1}, {"a", Json::Array({0.1f, true, Json(), "é\"\n"})}, {"gone", 0}});
    // Setting "z" again replaces its value but leaves it in first place.
    json.Set("z", INT64_MAX).Edit("m").Set("empty", Json::Object());
    json.Remove("gone");
    EXPECT_EQ(json.Write(), R"({"z":"9223372036854775807","a":[0.1,true,null,"é\"\n"],"m":{"empty":{}}})");
    EXPECT_EQ(Json::Parse(json.Write()), json);
    EXPECT_EQ(Json::Parse(json.WriteIndented()), json);
    // A repeated name keeps its first position and takes its last value.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Write(), R"({"a":3,"b":2})");
}

TEST(JsonTest, NumbersAndTheirTextReadAlikeAndTheMissingReadsAsNothing) {
    const Json json = Json::Parse(R"({"n":9007199254740993,"t":"9007199254740993","f":-2.9,"big":1e300,"list":[7]})");
    EXPECT_EQ(json["n"].AsInt64(), 9007199254740993);
    EXPECT_EQ(json["n"], json["t"]);
    // The number is beyond the range of int, and the answer is 0, not a truncated value.
    EXPECT_EQ(json["n"].AsInt(), 0);
    EXPECT_EQ(json["f"].AsInt(), -2);
    EXPECT_EQ(json["big"].AsInt64(), 0);
    EXPECT_EQ(json["list"][0].AsInt(), 7);
    EXPECT_EQ(json["list"][1]["x"].AsText(), "");
    EXPECT_FALSE(json["none"].AsBool());
}

TEST(JsonTest, CutOffOrHostileTextIsRejectedWithoutBeingQuoted) {
    const std::string whole = R"({"key":"secret","list":[1,2]})";
    // Stops one short of the full size, since the whole text is valid and every shorter prefix
    // lacks its closing brace.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THAT([&] { Json::Parse(whole.substr(0, size)); },
                    testing::ThrowsMessage<JsonError>(Not(testing::HasSubstr("sec"))));
    }
    EXPECT_FALSE(Json::TryParse(whole + "x"));
    EXPECT_FALSE(Json::TryParse(whole + '\0' + "x"));
    EXPECT_FALSE(Json::TryParse(std::string(100'000, '[') + std::string(100'000, ']')));
}

}  // namespace
}  // namespace hoplark
