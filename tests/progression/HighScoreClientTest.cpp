/*
 * Checks how the high score client puts a finished game into its lists at once, and how it
 * refreshes them from the backend and keeps them for the next launch. A list belongs to a game, a
 * difficulty, a mode and a scope; Board is the one used most. The Synchronize calls mark lists as
 * not valid until an answer or a cancellation, and the soft one sends nothing while the rows are
 * fresh. FillFromReply moves a parsed reply into a list or refuses it.
 */
#include "avatar/customizer/CharacterCustomizer.h"
#include "platform/Files.h"
#include "progression/ProgressionTest.h"

namespace hoplark {
namespace {

using testing::ElementsAreArray;

constexpr auto kZoveze = GameType::Zoveze;
constexpr auto kEasy = GameDifficulty::Easy;
constexpr auto kAllTime = ScoreboardMode::AllTime;
constexpr auto kGlobal = ScoreboardLocal::Global;

class HighScoreClientTest : public ProgressionTest {
protected:
    static HighScoreList& Board() { return List(kZoveze, kEasy, kAllTime, kGlobal); }

    /// Gives every list of the game ten rows "r0" to "r9" of 1000 down to 100; the player's row is named "me".
    static void Rows(int mine) {
        // Every mode and scope is filled anew, so a case does not see the rows that the one before
        // it left.
        for (int m = 0; m < HighScoreClient::kModes; ++m) {
            for (int s = 0; s < HighScoreClient::kScopes; ++s) {
                HighScoreList& list =
                    List(kZoveze, kEasy, static_cast<ScoreboardMode>(m), static_cast<ScoreboardLocal>(s));
                for (int i = 0; i < HighScoreList::kRows; ++i) {
                    // Each other row gets an id of its own, so only the player's row matches the
                    // profile.
                    DatabaseObjectId other;
                    other.Generate();
                    list.topTen[i] = {i == mine ? Client().Profile() : other, i == mine ? "me" : fmt::format("r{}", i),
                                      1000 - 100 * i, 0, 0};
                }
                // Positions count from 1, and 0 means no place: mine = 2 gives position 3 with
                // 1000 - 200 = 800 points, while -1 gives 0 and 0.
                list.playerHighest = {mine < 0 ? 0 : mine + 1, mine < 0 ? 0 : 1000 - 100 * mine, 0, 0};
            }
        }
    }

    static std::vector<std::string> Names(const HighScoreList& list) {
        std::vector<std::string> names;
        for (const HighScoreEntry& row : list.topTen) names.push_back(row.player);
        return names;
    }
};

TEST_F(HighScoreClientTest, AFinishedGameGoesIntoTheListsAtOnce) {
    Start();
    // Set before any score goes in, because a new row takes its name from these variables.
    Client().AccessVariable("PlayerName")->SetString("me");
    Client().AccessVariable("HomeBase")->SetString("HLSF");
    struct Case {
        int mine;  ///< the player's row before, -1 for none
        int score;
        std::vector<std::string> names;
        int best;
        int position;
    };
    // A tie goes to the newer score: 100 pushes out r9 with its 100, and 800 goes ahead of r2. 99
    // gets no row but still becomes the player's best, at position 0. 650 removes the player's old
    // row at the bottom and lands between r3 with 700 and r4 with 600, and 500 changes nothing
    // because the player's 800 is better.
    const Case cases[] = {
        {-1, 100, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "me"}, 100, 10},
        {-1, 99, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}, 99, 0},
        {-1, 150, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "me"}, 150, 10},
        {2, 1200, {"me", "r0", "r1", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}, 1200, 1},
        {9, 650, {"r0", "r1", "r2", "r3", "me", "r4", "r5", "r6", "r7", "r8"}, 650, 5},
        {2, 500, {"r0", "r1", "me", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}, 800, 3},
        {3, 800, {"r0", "r1", "me", "r2", "r4", "r5", "r6", "r7", "r8", "r9"}, 800, 3},
    };
    for (const Case& c : cases) {
        Rows(c.mine);
        Scores().InsertScore(kZoveze, kEasy, GameRanking::OneStar, c.score, 61000, 5000);
        const std::string what = fmt::format("row {} scores {}", c.mine, c.score);
        EXPECT_THAT(Names(Board()), ElementsAreArray(c.names)) << what;
        EXPECT_EQ(Board().playerHighest.score, c.best) << what;
        EXPECT_EQ(Board().playerHighest.position, c.position) << what;
        // The list also keeps the look of its leader, which must become the player's own once the
        // player is first.
        if (c.position == 1) {
            EXPECT_EQ(Board().topPlayer.ToJSON(), CharacterCustomizer::Instance()->playerCustomization.ToJSON());
        }
        // The versus list names a new row with the home park.
        std::vector<std::string> versus = c.names;
        // The best equals the score unless an older row was better, so only the case of 500
        // against 800 keeps "me". For 99 there is no "me" to replace.
        if (c.best == c.score) std::ranges::replace(versus, std::string("me"), std::string("HLSF"));
        EXPECT_THAT(Names(List(kZoveze, kEasy, ScoreboardMode::Daily, ScoreboardLocal::HomebaseVersus)),
                    ElementsAreArray(versus))
            << what;
    }
    // Rows entered locally do not make a list count as answered by the backend.
    EXPECT_FALSE(Board().online);
}

TEST_F(HighScoreClientTest, ListsBeginAsPlaceholdersAndTakeTheBackendsRows) {
    Start();
    // Zoveze on Easy needs 1100 for three stars.
    EXPECT_EQ(Board().topTen[0].player, "Hoplark");
    // The placeholder rows run from the full 1100 down to a tenth of it.
    EXPECT_EQ(Board().topTen[0].score, 1100);
    EXPECT_EQ(Board().topTen[9].score, 110);
    EXPECT_TRUE(Board().valid);

    Scores().SynchronizeSoft(kZoveze, kEasy, kAllTime, kGlobal, HighScoreClient::kBoardAge);
    // The list stops being valid as soon as the request is made, before any frame has run.
    EXPECT_FALSE(Board().valid);
    Rest();
    RunFrames();
    EXPECT_TRUE(Board().valid && Board().online);
    EXPECT_EQ(Board().topTen[0].player, "Ben");
    EXPECT_TRUE(Files::Exists(HighScoreClient::CacheFile(0, 0, 0, 0)));

    // Half a minute later it is still fresh; after another, it is asked for again.
    const int before = Count("/highscores/get");
    // Taken before both soft calls: the one at 30 seconds must add nothing and the one at 61
    // seconds exactly one request.
    RunSeconds(30);
    Scores().SynchronizeSoft(kZoveze, kEasy, kAllTime, kGlobal, HighScoreClient::kBoardAge);
    EXPECT_TRUE(Scores().IsFinished());
    RunSeconds(31);
    Scores().SynchronizeSoft(kZoveze, kEasy, kAllTime, kGlobal, HighScoreClient::kBoardAge);
    Rest();
    RunFrames();
    EXPECT_EQ(Count("/highscores/get"), before + 1);

    // Without a home park the local list is that of the players without one.
    Scores().SynchronizeHard(kZoveze, kEasy, kAllTime, ScoreboardLocal::Local);
    Rest();
    RunFrames();
    EXPECT_EQ(List(kZoveze, kEasy, kAllTime, ScoreboardLocal::Local).topTen[0].player, "Aria");

    // The next launch shows the kept rows until it asks.
    Restart();
    EXPECT_EQ(Board().topTen[0].player, "Ben");
    // The kept rows return without the online mark and with a zero time stamp, so they do not pass
    // for a fresh answer.
    EXPECT_FALSE(Board().online);
    EXPECT_EQ(Board().timestamp, 0u);
}

TEST_F(HighScoreClientTest, ACancelledOrUnreadableReplyLeavesTheOldRowsValid) {
    Start();
    Scores().SynchronizeTrophy(GameType::BasketBall, kEasy);
    // Collects pointers to the four lists a trophy request covers, all-time and daily, each global
    // and local, so the same ones can be checked before and after the cancellation.
    const auto trophyLists = [] {
        return std::vector<HighScoreList*>{
            &List(GameType::BasketBall, kEasy, kAllTime, kGlobal),
            &List(GameType::BasketBall, kEasy, kAllTime, ScoreboardLocal::Local),
            &List(GameType::BasketBall, kEasy, ScoreboardMode::Daily, kGlobal),
            &List(GameType::BasketBall, kEasy, ScoreboardMode::Daily, ScoreboardLocal::Local)};
    };
    for (HighScoreList* list : trophyLists()) EXPECT_FALSE(list->valid);
    // A request for another board cancels the trophy's. Its four lists must become valid again
    // with the rows they had, or they would go on looking as if an answer were due.
    Scores().SynchronizeHard(kZoveze, kEasy, kAllTime, kGlobal);
    for (HighScoreList* list : trophyLists()) {
        EXPECT_TRUE(list->valid);
        EXPECT_EQ(list->topTen[0].player, "Hoplark");
    }
    Rest();
    RunFrames();
    EXPECT_EQ(Board().topTen[0].player, "Ben");

    // A reply with a row that has no time stamp is dropped whole.
    HighScoreList list = Board();
    Json reply = Json::Parse(R"({"topTen":[], "topPlayer":{}, "playerHighest":{"timestamp":"1"}})");
    // Row 7 is the bad one, behind seven good rows. "Ben" still standing first afterwards shows
    // that the rows are not copied one by one as they are read.
    for (int i = 0; i < 10; ++i) {
        reply.Edit("topTen").Add(Json::Object({{"player", "x"}, {"score", 5}, {"timestamp", i == 7 ? "soon" : "1"}}));
    }
    list.valid = false;
    EXPECT_FALSE(FillFromReply(list, reply, 1));
    EXPECT_FALSE(FillFromReply(list, Json(), 1));
    EXPECT_EQ(list.topTen[0].player, "Ben");
    HighScoreList fine = Board();
    Json good = Json::Parse(R"({"topTen":[1,2,3], "playerHighest":{"position":4,"timestamp":"77"}})");
    EXPECT_TRUE(FillFromReply(fine, good, 9));
    EXPECT_EQ(fine.topTen[0].player, "Ben") << "a top ten of three is not read";
    // The player's own row is taken even though the top ten was passed over, and the reply still
    // counts as an answer.
    EXPECT_EQ(fine.playerHighest.position, 4);
    EXPECT_TRUE(fine.valid && fine.online);
    // The list's time is the one handed in by the caller, 9, not the row's 77.
    EXPECT_EQ(fine.timestamp, 9u);
}

}  // namespace
}  // namespace hoplark
