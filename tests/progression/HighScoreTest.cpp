/*
 * Reads short texts, one of them empty, into a high score and compares its written form.
 */
#include "progression/scores/HighScore.h"

#include <gtest/gtest.h>

namespace hoplark {
namespace {

TEST(HighScore, ReadsAFlatTextLeniently) {
    const struct {
        const char* text;
        std::string written;
    } cases[] = {
        {R"({"name":"Ann","score":"120.9"})", "HighScore(Name:Ann, Score:120, Rank:0, GameName:Zoveze)"},
        {R"({"Score": 75, "NAME": "Bo", "rank": 4})", "HighScore(Name:Bo, Score:75, Rank:0, GameName:Zoveze)"},
        {R"({"score":"lots","name":""})", "HighScore(Name:, Score:0, Rank:0, GameName:Zoveze)"},
        {"", "HighScore(Name:, Score:0, Rank:0, GameName:Zoveze)"},
    };
    // Keys match in either case, "120.9" loses its fraction, "lots" gives 0, and the rank stays 0
    // even where the text says 4.
    for (const auto& c : cases) EXPECT_EQ(HighScore::FromText(c.text, "Zoveze").ToString(), c.written) << c.text;
}

}  // namespace
}  // namespace hoplark
