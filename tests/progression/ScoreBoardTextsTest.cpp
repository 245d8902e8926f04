/*
 * Checks the texts of a score board without a scene or a backend: Build turns a list, a game, a
 * player and a time into columns, and the time is passed in so that dates do not depend on the
 * real clock. Each column is one string with a line for each row. The main and highlight columns
 * lie over each other, so a row is blank in one where the other shows it, and the tests split the
 * columns to compare them line by line.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Strings.h"
#include "progression/scores/ScoreBoardTexts.h"

namespace hoplark {
namespace {

// This is 15 June 2025, 15:06:40 UTC, so a row dated one day earlier reads "14 Jun 25".
constexpr uint64_t kNow = 1'750'000'000'000;  // Unix milliseconds, in June 2025
// The 64-bit type matters for the products below: 730 days are about 63 billion milliseconds.
constexpr uint64_t kDay = 24 * 3600 * 1000ULL;

// Empty lines have to survive the split, since the tests find rows and the closing line by index.
std::vector<std::string> Lines(const std::string& text) {
    return Strings::Split(text, '\n');
}

// Pads the number to the 24 hex digits of an id: 10 becomes twenty-three zeros and an "a".
DatabaseObjectId Id(int n) {
    return DatabaseObjectId::Parse(fmt::format("{:024x}", n));
}

/// Ten rows from 1000 down to 100, each by another player, and one id for the player.
struct Board {
    HighScoreList list;
    DatabaseObjectId me;

    // Rows get the ids 1 to 10, so the player's 99 matches none until a test puts it into a row.
    Board() : me(Id(99)) {
        for (int i = 0; i < HighScoreList::kRows; ++i) {
            list.topTen[i] = {Id(i + 1), "Player" + std::to_string(i), 1000 - 100 * i, 75000, kNow - kDay};
        }
    }
    ScoreBoardTexts Texts(GameType game = GameType::DudezevAvez) const {
        return ScoreBoardTexts::Build({.list = list, .game = game, .player = me, .now = kNow});
    }
};

TEST(ScoreBoardTexts, TenRowsInTheMainColumnsAndTheClosingLineOfANewPlayer) {
    Board board;
    board.list.topTen[2].player = "";
    board.list.topTen[3].player = "Bartholomew";  // 11 letters
    board.list.topTen[4].player = "Christina";    // 9
    const ScoreBoardTexts texts = board.Texts();
    EXPECT_THAT(Lines(texts.main.place),
                testing::ElementsAre(" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"));
    const std::vector<std::string> names = Lines(texts.main.name);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[2], "Jumper");
    // A name of more than nine characters keeps its first seven and gets two dots, nine in all;
    // "Christina" has exactly nine and stays whole.
    EXPECT_EQ(names[3], "Barthol..");
    EXPECT_EQ(names[4], "Christina");
    EXPECT_EQ(Lines(texts.main.score).back(), "100");
    EXPECT_EQ(Lines(texts.main.date).front(), "14 Jun 25");
    EXPECT_FALSE(texts.playerInTopTen);
    EXPECT_EQ(Lines(texts.highlight.place).at(11), "You haven't played this game yet");
    // Only Zoveze is timed.
    EXPECT_EQ(texts.main.time, "");
}

TEST(ScoreBoardTexts, ThePlayersRowMovesToTheHighlight) {
    Board board;
    // The player is recognized by the profile id, not by the name, which is empty here.
    board.list.topTen[3].profile = board.me;
    board.list.topTen[3].player = "";
    const ScoreBoardTexts texts = board.Texts(GameType::Zoveze);
    EXPECT_TRUE(texts.playerInTopTen);
    // The row leaves an empty line behind in each main column, or the rows below it would move up
    // and no longer match their places.
    for (const std::string* column : {&texts.main.place, &texts.main.name, &texts.main.score, &texts.main.date}) {
        ASSERT_EQ(Lines(*column).size(), 10u);
        EXPECT_EQ(Lines(*column)[3], "");
    }
    const std::vector<std::string> place = Lines(texts.highlight.place);
    ASSERT_EQ(place.size(), 12u);
    EXPECT_EQ(place[3], " 4");
    EXPECT_EQ(place[0], "");
    EXPECT_EQ(place[10], "");
    EXPECT_EQ(place[11], "AMAZING, You're in the top 10!");
    EXPECT_EQ(Lines(texts.highlight.score)[3], "700");
    // An empty name becomes "Jumper" in the main column but stays empty in the highlight.
    EXPECT_EQ(Lines(texts.highlight.name)[3], "") << "the player's own name, as stored";
    // Zoveze's play times, for the board to alternate with the scores.
    EXPECT_EQ(Lines(texts.main.time)[0], "01:15");
    EXPECT_EQ(Lines(texts.highlight.time)[3], "01:15");
}

TEST(ScoreBoardTexts, APlayerBelowTheTopTenReadsTheirPlace) {
    Board board;
    // Place 57 with 80 points, below the tenth row's 100, set two days ago.
    board.list.playerHighest = {57, 80, 0, kNow - 2 * kDay};
    const ScoreBoardTexts texts = ScoreBoardTexts::Build(
        {.list = board.list, .game = GameType::BasketBall, .player = board.me, .daily = true, .now = kNow});
    EXPECT_EQ(Lines(texts.highlight.place).at(11), "#57 YOU");
    EXPECT_EQ(Lines(texts.highlight.score).at(11), "80");
    EXPECT_EQ(Lines(texts.highlight.date).at(11), "2 days ago");
    // The daily board counts back from now, where the other boards print "14 Jun 25" for the same
    // row.
    EXPECT_EQ(Lines(texts.main.date).at(0), "1 day ago");
}

TEST(ScoreBoardTexts, TimesAndDates) {
    EXPECT_EQ(ScoreBoardTexts::MinutesTime(75000), "01:15");
    // 62 minutes and 5 seconds read as 02:05, because the minutes start again at each full hour.
    EXPECT_EQ(ScoreBoardTexts::MinutesTime((62 * 60 + 5) * 1000), "02:05");
    EXPECT_EQ(ScoreBoardTexts::MinutesTime(0), "--:--");
    constexpr uint64_t kHour = 3600 * 1000;
    // The ages lie near the steps between units: 31 days still count as days, while 32 make a
    // month. Parts of a unit are dropped.
    const std::pair<uint64_t, const char*> ago[] = {
        {31 * kDay, "31 days ago"},  {32 * kDay, "1 month ago"}, {366 * kDay, "1 year ago"},
        {730 * kDay, "2 years ago"}, {kDay, "1 day ago"},        {5 * kHour, "5 hrs ago"},
        {kHour, "1 hrs ago"},        {30 * 60000, "30 min ago"}, {20000, "Just now"},
    };
    for (const auto& [back, text] : ago) EXPECT_EQ(ScoreBoardTexts::DateText(kNow - back, true, kNow), text);
    // A date ahead of now must not go through a plain unsigned subtraction, which would wrap to an
    // enormous age.
    EXPECT_EQ(ScoreBoardTexts::DateText(kNow + kHour, true, kNow), "Just now");
    EXPECT_EQ(ScoreBoardTexts::DateText(0, false, kNow), "") << "a row without a date";
    // Late on 14 May in UTC is already the 15th two hours east, and still the 14th west.
    const uint64_t late = CalendarTime{2025, 5, 14, 23, 30}.UnixMs();
    EXPECT_EQ(ScoreBoardTexts::DateText(late, false, kNow), "14 May 25");
    // The last argument is the offset from UTC in seconds: 23:30 becomes 01:30 on the 15th at
    // +7200, and 16:30 on the 14th at -25200.
    EXPECT_EQ(ScoreBoardTexts::DateText(late, false, kNow, 2 * 3600), "15 May 25");
    EXPECT_EQ(ScoreBoardTexts::DateText(late, false, kNow, -7 * 3600), "14 May 25");
    EXPECT_EQ(ScoreBoardTexts::Title(GameType::BasketBall, GameDifficulty::Hard), "Lark Slam Ranking: Ace");
    EXPECT_EQ(ScoreBoardTexts::Title(GameType::Nb, GameDifficulty::Medium), "Undefined Game: Pro");
}

TEST(ScoreBoardTexts, TheHouseRowsStandAloneButBelowPlayersAreOpenPlaces) {
    const std::string house = "Hoplark";
    Board fresh;
    // House rows have no profile id. With no player on the board, all ten show the house's name.
    for (HighScoreEntry& row : fresh.list.topTen) row = {DatabaseObjectId(), house, 500, 0, kNow};
    EXPECT_EQ(Lines(fresh.Texts().main.name), std::vector<std::string>(10, house));

    Board mixed;
    // Only the last two rows belong to the house, below eight players. Their names and scores turn
    // blank, but their places are still printed.
    for (int i = 8; i < HighScoreList::kRows; ++i) mixed.list.topTen[i] = {DatabaseObjectId(), house, 50, 0, 0};
    const ScoreBoardTexts texts = mixed.Texts(GameType::Zoveze);
    const std::vector<std::string> names = Lines(texts.main.name);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[7], "Player7");
    EXPECT_THAT(std::vector(names.begin() + 8, names.end()), testing::Each(""));
    EXPECT_EQ(Lines(texts.main.place).back(), "10");
    EXPECT_EQ(Lines(texts.main.score).back(), "");
    // Every column keeps its ten lines, so that the rows still line up.
    for (const std::string* column : {&texts.main.time, &texts.main.date})
        EXPECT_EQ(std::count(column->begin(), column->end(), '\n'), 9) << *column;
}

}  // namespace
}  // namespace hoplark
