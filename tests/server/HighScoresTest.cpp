/*
 * Asks a new backend for its high-score lists and compares them with the scores of the sample
 * world. List builds the query, and Names checks what the lists have in common and hands back the
 * names, so a test states just who should stand where. No player registers here, so the expected
 * rows depend on the sample world's scores alone.
 */
#include <set>

#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

class HighScores : public ServerTest {
protected:
    // Has two uses: it asks for lists on behalf of no registered player, and it marks rows that
    // belong to no player, which may therefore repeat in a list.
    static constexpr const char* kNobody = "000000000000000000000000";

    // The arguments choose the list. With local=G it takes in all parks, with a park's code that
    // park's players, with INT those without a home park, and with H it ranks the parks
    // themselves.
    Json List(const std::string& arguments, const std::string& profile = kNobody) {
        return Get(fmt::format("/highscores/get?{}&profile={}", arguments, profile));
    }

    /// Checks what every list must be, and gives its rows' names.
    static std::vector<std::string> Names(const Json& list) {
        const Json& rows = list["topTen"];
        // Expectations and not assertions, because gtest's ASSERT macros return without a value
        // and cannot stand in a function that gives a vector. After a wrong count the loop still
        // runs over the rows there are.
        EXPECT_EQ(rows.Size(), 10u);
        EXPECT_TRUE(list["topPlayer"].IsObject());
        EXPECT_TRUE(list["playerHighest"].Has("position"));
        std::set<std::string> players;
        std::vector<std::string> names;
        for (size_t i = 0; i < rows.Size(); ++i) {
            if (i > 0) {
                EXPECT_LE(rows[i]["score"].AsInt(), rows[i - 1]["score"].AsInt()) << "row " << i;
            }
            if (rows[i]["profile"].AsText() != kNobody) {
                EXPECT_TRUE(players.insert(rows[i]["profile"].AsText()).second) << "a second row of one player";
            }
            names.push_back(rows[i]["player"].AsText());
        }
        return names;
    }
};

TEST_F(HighScores, TheSampleWorldFillsTheListsOfANewBackend) {
    const Json global = List("type=0&difficulty=0&mode=0&local=G");
    EXPECT_THAT(Names(global),
                ElementsAre("Ben", "Skye", "Felix", "Raj", "Finn", "Priya", "Rosa", "Aria", "Zoe", "Marco"));
    EXPECT_EQ(global["topTen"][0]["score"].AsInt(), 1400);
    EXPECT_EQ(global["topPlayer"]["bodywear"].AsText(), "70d0c7000000000000000196") << "Ben's look";
    // Positions count from 1, so 0 says that the asker has no score in this list.
    EXPECT_EQ(global["playerHighest"]["position"].AsInt(), 0);

    // Three players, and the placeholders below them: tenths of the three-star score.
    const Json sparse = List("type=2&difficulty=2&mode=0&local=G");
    EXPECT_THAT(Names(sparse), ElementsAre("Maya", "Hana", "Finn", "Hoplark", "Hoplark", "Hoplark", "Hoplark",
                                           "Hoplark", "Hoplark", "Hoplark"));
    EXPECT_EQ(sparse["topTen"][2]["score"].AsInt(), 25000);
    // Seven placeholders run from 24000 down to 6000, eight tenths to two tenths of 30000. The
    // first lies just under Finn's 25000, so the list stays in order.
    EXPECT_EQ(sparse["topTen"][3]["score"].AsInt(), 24000);
    EXPECT_EQ(sparse["topTen"][9]["score"].AsInt(), 6000);

    EXPECT_THAT(Names(List("type=0&difficulty=0&mode=0&local=HLSF")),
                ElementsAre("Skye", "Marco", "Hoplark", "Hoplark", "Hoplark", "Hoplark", "Hoplark", "Hoplark",
                            "Hoplark", "Hoplark"));
    EXPECT_EQ(Names(List("type=0&difficulty=0&mode=0&local=INT"))[0], "Aria") << "players without a home park";

    // In the versus list the parks compete, each with its best.
    const std::vector<std::string> parks = Names(List("type=0&difficulty=0&mode=0&local=H&homeBase=HLSF"));
    // Giving a homeBase moves no park up: HLSF is the asker's own and still comes second.
    EXPECT_EQ(parks[0], "HLSE");
    EXPECT_EQ(parks[1], "HLSF");
    // Placeholders share one name, so ten different names also show that they do not pad this
    // list.
    EXPECT_EQ(std::set<std::string>(parks.begin(), parks.end()).size(), 10u);

    // The backend started at midnight on a Saturday: nobody has played today, and the week began on Monday.
    EXPECT_EQ(Names(List("type=0&difficulty=0&mode=1&local=G")), std::vector<std::string>(10, "Hoplark"));
    const std::vector<std::string> ever = Names(List("type=0&difficulty=2&mode=0&local=G"));
    const std::vector<std::string> week = Names(List("type=0&difficulty=2&mode=2&local=G"));
    // Only the first five names are compared. Mateo is fifth of all time but missing from the
    // week, where a placeholder has his place, so his score is older than Monday.
    EXPECT_THAT(std::vector(ever.begin(), ever.begin() + 5), ElementsAre("Kai", "Finn", "Amara", "Omar", "Mateo"));
    EXPECT_THAT(std::vector(week.begin(), week.begin() + 5), ElementsAre("Kai", "Finn", "Amara", "Omar", "Hoplark"));
}

TEST_F(HighScores, TheTrophyRequestAnswersFourLists) {
    const Json trophy = Get(fmt::format("/highscores/trophy?type=3&difficulty=0&homeBase=HLDA&profile={}", kNobody));
    for (const char* mode : {"allTime", "daily"}) {
        // Names is called for its checks alone here, and its result is dropped.
        for (const char* scope : {"global", "local"}) Names(trophy[mode][scope]);
    }
    EXPECT_EQ(Names(trophy["allTime"]["local"])[0], "Zoe");
    EXPECT_EQ(Names(trophy["allTime"]["global"])[0], "Raj");
}

TEST_F(HighScores, WhatNoGameWouldAskIsRefused) {
    // Each query differs from a valid one in a single member, so a failure points at that member.
    // The last leaves out 'local'.
    for (const char* bad : {"type=6&difficulty=0&mode=0&local=G", "type=0&difficulty=3&mode=0&local=G",
                            "type=0&difficulty=0&mode=3&local=G", "type=0&difficulty=0&mode=0"}) {
        EXPECT_EQ(Send(fmt::format("/highscores/get?{}&profile={}", bad, kNobody)).status, 400) << bad;
    }
    EXPECT_EQ(Send("/highscores/get?type=0&difficulty=0&mode=0&local=G&profile=12").status, 400);
}

}  // namespace
}  // namespace hoplark
