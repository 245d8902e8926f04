/*
 * Sends game results to /rewards/grant and follows them into the player's block and the high-score
 * lists. Game makes a result, Grant adds the voucher computed from it and posts both as one
 * transaction, and Board reads a list back. The first test follows accepted results up to the gain
 * of a level. The second collects refusals and shows at the end that together they changed
 * nothing.
 */
#include "backend/protocol/GameStats.h"
#include "economy/rules/RewardRules.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// The setting's default, which the game has too.
constexpr uint32_t kVoucherKey = 2774019461;

class Rewards : public ServerTest {
protected:
    static GameStats Game(int score) {
        GameStats stats;
        stats.gameType = GameType::Zoveze;
        stats.difficulty = GameDifficulty::Easy;
        stats.ranking = GameRanking::Failed;
        stats.score = score;
        stats.time = 45000;
        return stats;
    }
    // The home park is not part of GameStats, so it is added to the document by hand, and an empty
    // one is left out. The voucher is computed from the very stats that are sent, so it matches
    // them even when a test has made them impossible.
    Json Grant(const Player& player, int number, GameStats stats, const std::string& homeBase = "") {
        Json document = stats.ToJSON();
        if (!homeBase.empty()) document.Set("homeBase", homeBase);
        const std::string voucher = Base36::Encode(RewardVoucher(stats, kVoucherKey));
        return Transact(player, number, "/rewards/grant?voucher=" + voucher + "&",
                        Json::Object({{"gamestats", document}}).Write());
    }
    // The text goes into the query as it is, so a caller can add a further member, as with
    // "H&homeBase=HLNY".
    Json Board(const Player& player, const std::string& local) {
        return Get("/highscores/get?type=0&difficulty=0&mode=0&local=" + local + "&profile=" + player.Profile());
    }
};

TEST_F(Rewards, AGrantPaysAndPutsThePlayersBestOnTheListsOnce) {
    const Player player = Register();
    int number = 0;
    Transact(player, number++, "/variables/set?name=PlayerName&value=Tess&");
    Transact(player, number++, "/variables/set?name=CustomizationBodywear&value=70d0c7000000000000000194&");
    EXPECT_FALSE(Grant(player, number++, Game(2000), "HLNY").Has("error"));
    // A lower score than the first, so that the lists have something to leave out.
    EXPECT_FALSE(Grant(player, number++, Game(1500), "HLNY").Has("error"));

    const VarointData block = backend.Block(player.Profile());
    EXPECT_EQ(block.LarkBucks, 10) << "two failed games";
    // Each game gives 8 and a share that grows with its score: 16 for 2000 points and 12 for 1500,
    // 44 in all.
    EXPECT_EQ(block.ExpPoints, 8 + 16 + 8 + 12);
    EXPECT_EQ(block.Level, 0) << "a grant gains no level";
    EXPECT_EQ(block.QuestCount[static_cast<int>(QuestCounter::PlayedZovezeEasy)], 2);

    const Json global = Board(player, "G");
    EXPECT_EQ(global["topTen"][0]["player"].AsText(), "Tess");
    EXPECT_EQ(global["topTen"][0]["score"].AsInt(), 2000);
    // Tess's 1500 would beat the sample world's best of 1400 and take this row if the list held
    // games and not each player's best.
    EXPECT_NE(global["topTen"][1]["player"].AsText(), "Tess");
    EXPECT_EQ(global["topPlayer"]["bodywear"].AsText(), "70d0c7000000000000000194");
    // What the player has never chosen stands on the podium as the standard look has it, not uncoloured.
    EXPECT_EQ(global["topPlayer"]["bodyColor"].AsText(), "F2C9A0");
    EXPECT_EQ(global["topPlayer"]["headwear"].AsText(), "70d0c7000000000000000201");
    EXPECT_EQ(global["playerHighest"]["position"].AsInt(), 1);
    EXPECT_EQ(global["playerHighest"]["score"].AsInt(), 2000);
    EXPECT_EQ(Board(player, "HLNY")["topTen"][0]["player"].AsText(), "Tess");
    // In the versus list the row is named after the park, which leads through her 2000.
    EXPECT_EQ(Board(player, "H&homeBase=HLNY")["topTen"][0]["player"].AsText(), "HLNY");

    // The level that the experience now pays for, and then one too many.
    EXPECT_FALSE(Transact(player, number++, "/rewards/level?").Has("error"));
    EXPECT_EQ(backend.Block(player.Profile()).Level, 1);
    EXPECT_EQ(backend.Block(player.Profile()).LarkTokens, 1);
    // The level costs 40 of the 44, and the 4 left do not pay for another, so the next request is
    // refused.
    EXPECT_EQ(backend.Block(player.Profile()).ExpPoints, 44 - 40);
    EXPECT_THAT(Transact(player, number++, "/rewards/level?")["error"].AsText(), HasSubstr("no level is due"));
}

TEST_F(Rewards, AResultThatItsVoucherDoesNotCoverIsRefused) {
    const Player player = Register();
    const VarointData before = backend.Block(player.Profile());
    GameStats stats = Game(900);
    const std::string voucher = Base36::Encode(RewardVoucher(stats, kVoucherKey));
    // Raised after the voucher was made for 900, so the two no longer belong together.
    stats.score = 90000;
    const std::string body = Json::Object({{"gamestats", stats.ToJSON()}}).Write();
    int number = 0;
    // A voucher for another result, one that is not a number, and none at all. The explicit
    // std::string gives the list's elements one type, which the loop needs to deduce it.
    for (const std::string& start : {"/rewards/grant?voucher=" + voucher + "&",
                                     std::string("/rewards/grant?voucher=-&"), std::string("/rewards/grant?")}) {
        EXPECT_TRUE(Transact(player, number++, start, body).Has("error")) << start;
    }
    stats.gameType = GameType::Nb;
    // Grant makes a matching voucher here, so the refusal cannot come from the voucher.
    EXPECT_TRUE(Grant(player, number++, stats).Has("error")) << "no such game";
    // Each entry changes one count in a fresh result to a negative number. The voucher is made
    // afterwards and fits, so the count itself has to be what is refused.
    const std::function<void(GameStats&)> belowNothing[] = {
        [](GameStats& forged) { forged.jumped = -500; },
        [](GameStats& forged) { forged.time = -1; },
        [](GameStats& forged) { forged.shardCount[2] = -3; },
        [](GameStats& forged) { forged.ballsDodged = -1; },
    };
    for (const auto& forge : belowNothing) {
        GameStats forged = Game(900);
        forge(forged);
        EXPECT_TRUE(Grant(player, number++, forged).Has("error")) << "a count below nothing";
    }
    EXPECT_TRUE(Transact(player, number++, "/rewards/grant?voucher=1&", "{}").Has("error")) << "no result";
    // The block as a whole is unchanged after all these attempts, and position 0 below shows that
    // no score was listed either.
    EXPECT_EQ(backend.Block(player.Profile()), before);
    EXPECT_EQ(Board(player, "G")["playerHighest"]["position"].AsInt(), 0);
}

}  // namespace
}  // namespace hoplark
