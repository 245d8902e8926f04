/*
 * Checks the rules that turn a finished game into rewards, experience and levels. A roll takes the
 * reward sets from the lowest rank up to the one reached, uses the same sequence value for each,
 * and changes both the player's block and the inventory behind its callbacks. The voucher tests
 * pin down which parts of a game record are vouched for. The experience and level tests work
 * through small tables with rounding, missing data and the top level.
 */
#include "economy/rules/RewardRules.h"

#include <gmock/gmock.h>

#include <set>

#include "economy/rules/ExpTable.h"
#include "economy/rules/LevelTable.h"
#include "economy/rules/ProductCatalogue.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::Not;

// The two hats differ only in the fake inventory, where just kShopHat can be unlocked.
constexpr int kHat = 208, kOutfit = 186, kToken = 626, kShopHat = 211;

ProductCatalogue Products() {
    std::vector<ProductFacts> products(4);
    products[0].idx = kHat, products[0].type = ProductType::Headwear;
    products[1].idx = kOutfit, products[1].type = ProductType::Bodywear;
    products[2].idx = kToken, products[2].type = ProductType::Token;
    products[3].idx = kShopHat, products[3].type = ProductType::Headwear;
    return ProductCatalogue(std::move(products));
}

/// An inventory that the roll changes, as the game's and the backend's do.
struct FakeInventory {
    std::set<int> owned;
    std::set<int> unlockable{kShopHat};
    std::map<int, int> counts;

    // The callbacks capture this, so the inventory must outlive what is returned. Their order is
    // owned, unlockable, add, unlock; unlocking removes the index from the unlockable ones and
    // records it with a count of 0.
    RewardInventory Calls() {
        return {[this](int idx) { return owned.contains(idx); }, [this](int idx) { return unlockable.contains(idx); },
                [this](int idx, int amount) { owned.insert(idx), counts[idx] += amount; },
                [this](int idx) { unlockable.erase(idx), counts[idx]; }};
    }
};

// Read asks for documents by name and gets null for one that is absent. The parsed documents die
// when this returns, so the tables may not keep pointers into them.
RewardTables Tables(const std::map<std::string, std::string>& documents) {
    RewardTables tables;
    std::map<std::string, Json> parsed;
    for (const auto& [name, text] : documents) parsed[name] = Json::Parse(text);
    tables.Read([&](const std::string& name) -> const Json* {
        const auto found = parsed.find(name);
        return found == parsed.end() ? nullptr : &found->second;
    });
    return tables;
}

// BasketBall and Medium are the 3 and the 1 in document names such as rewardset:3:1:0; the last
// number there is the rank.
GameStats Played(GameRanking ranking) {
    GameStats stats;
    stats.gameType = GameType::BasketBall;
    stats.difficulty = GameDifficulty::Medium;
    stats.ranking = ranking;
    return stats;
}

TEST(RewardRoll, EveryRankRollsTheSameDiceInItsOwnRange) {
    // The dice show through which entry wins: each set has one entry for every value of its range.
    const auto everyValue = [](int total) {
        std::string rewards;
        for (int v = 0; v < total; ++v)
            rewards += fmt::format("{}{{\"chanceLt\":{},\"larkBucks\":{}}}", v ? "," : "", v + 1, v);
        return fmt::format(R"({{"chanceTotal":{},"rewards":[{}]}})", total, rewards);
    };
    const RewardTables tables = Tables({{"rewardset:3:1:0", everyValue(100)},
                                        {"rewardset:3:1:1", everyValue(50)},
                                        {"rewardset:3:1:2", everyValue(7)},
                                        {"rewardset:3:1:3", everyValue(3)}});
    LogCapture log;
    VarointData block;
    FakeInventory inventory;
    // The roll is the sequence value modulo the set's total: 1234 leaves 34 of 100, 34 of 50 and 2
    // of 7. TwoStars stops before the fourth set.
    const RewardBundle won =
        RollRewards(block, Products(), tables, Played(GameRanking::TwoStars), 1234, inventory.Calls());
    EXPECT_THAT(log.Text(), HasSubstr("Dice roll 0: 34"));
    EXPECT_THAT(log.Text(), HasSubstr("Dice roll 1: 34"));
    EXPECT_THAT(log.Text(), HasSubstr("Dice roll 2: 2"));
    EXPECT_THAT(log.Text(), Not(HasSubstr("Dice roll 3"))) << "a rank above the one reached";
    EXPECT_EQ(won.larkBucks, 34 + 34 + 2);
    // The roll credits the block itself, so a caller that added the returned bundle as well would
    // pay twice.
    EXPECT_EQ(block.LarkBucks, 70);
}

TEST(RewardRoll, AnEntryGivesItsProductOrElseItsLarkBucks) {
    struct Case {
        const char* entry;
        std::set<int> owned;
        RewardItems items;
        int larkBucks;
    };
    // With a total of 1 the roll is 0, so chanceLt 1 wins and chanceLt 0 does not. Clothing is
    // given once, even for a count of 5, and pays LarkBucks if already owned, while tokens add up.
    // A count of 0 unlocks instead of giving, and falls back to LarkBucks if the product cannot be
    // unlocked. Products that are absent from the catalogue or outside the table fall back too.
    const Case cases[] = {
        {R"({"chanceLt":1,"larkBucks":25})", {}, {}, 25},
        {R"({"chanceLt":1,"product":186,"count":1,"larkBucks":30})", {}, {{kOutfit, 1}}, 0},
        {R"({"chanceLt":1,"product":186,"count":1,"larkBucks":30})", {kOutfit}, {}, 30},
        {R"({"chanceLt":1,"product":186,"count":5,"larkBucks":30})", {}, {{kOutfit, 1}}, 0},
        {R"({"chanceLt":1,"product":626,"count":3,"larkBucks":30})", {kToken}, {{kToken, 3}}, 0},
        {R"({"chanceLt":1,"product":211,"count":0,"larkBucks":15})", {}, {{kShopHat, 0}}, 0},
        {R"({"chanceLt":1,"product":208,"count":0,"larkBucks":15})", {}, {}, 15},
        {R"({"chanceLt":1,"product":500,"count":1,"larkBucks":10})", {}, {}, 10},
        {R"({"chanceLt":1,"product":4000,"count":1,"larkBucks":10})", {}, {}, 10},
        {R"({"chanceLt":0,"product":186,"count":1,"larkBucks":10})", {}, {}, 0},
    };
    LogCapture log;
    for (const Case& c : cases) {
        const RewardTables tables =
            Tables({{"rewardset:3:1:0", fmt::format(R"({{"chanceTotal":1,"rewards":[{}]}})", c.entry)}});
        VarointData block;
        FakeInventory inventory{c.owned};
        // Failed is the lowest rank, so set 0 is the only one rolled.
        const RewardBundle won =
            RollRewards(block, Products(), tables, Played(GameRanking::Failed), 7, inventory.Calls());
        EXPECT_EQ(won.items, c.items) << c.entry;
        EXPECT_EQ(won.larkBucks, c.larkBucks) << c.entry;
        EXPECT_EQ(block.LarkBucks, c.larkBucks) << c.entry;
        for (const auto& [idx, count] : c.items) EXPECT_EQ(inventory.counts[idx], count) << c.entry;
    }
    EXPECT_THAT(log.Text(), HasSubstr("Product index 4000 is outside the table"));
}

TEST(RewardRoll, AnEmptySetIsSkippedAndASecondWinOfAProductPaysInstead) {
    const std::string outfit =
        R"({"chanceTotal":10,"rewards":[{"chanceLt":10,"product":186,"count":1,"larkBucks":40}]})";
    // Set 0 has a total of 0, which cannot serve as a divisor, and set 2 has no document. Sets 1
    // and 3 both win with 99 modulo 10 = 9; the first gives the outfit, so the second finds it
    // owned and pays 40.
    const RewardTables tables = Tables({{"rewardset:3:1:0", R"({"chanceTotal":0,"rewards":[]})"},
                                        {"rewardset:3:1:1", outfit},
                                        {"rewardset:3:1:3", outfit}});
    LogCapture log;
    VarointData block;
    FakeInventory inventory;
    const RewardBundle won =
        RollRewards(block, Products(), tables, Played(GameRanking::ThreeStars), 99, inventory.Calls());
    EXPECT_THAT(log.Text(), Not(HasSubstr("Dice roll 0")));
    EXPECT_THAT(log.Text(), Not(HasSubstr("Dice roll 2"))) << "no document";
    EXPECT_EQ(won.items, (RewardItems{{kOutfit, 1}}));
    EXPECT_EQ(won.larkBucks, 40);
}

TEST(RewardVoucher, VouchesForEachPartOfTheResult) {
    GameStats stats = Played(GameRanking::TwoStars);
    stats.score = 1500;
    stats.time = 90000;
    const uint32_t voucher = RewardVoucher(stats, 2774019461);
    EXPECT_EQ(voucher, RewardVoucher(stats, 2774019461));
    EXPECT_NE(voucher, RewardVoucher(stats, 1));
    // Holds the original voucher and those of six altered records; a size of 7 proves that no two
    // are equal. The sequence value used is above the largest signed 32-bit number, so it has to
    // stay unsigned.
    std::set<uint32_t> changed{voucher};
    for (auto change : std::initializer_list<void (*)(GameStats&)>{
             [](GameStats& s) { s.gameType = GameType::Zoveze; },
             [](GameStats& s) { s.difficulty = GameDifficulty::Hard; },
             [](GameStats& s) { s.ranking = GameRanking::ThreeStars; }, [](GameStats& s) { ++s.score; },
             [](GameStats& s) { ++s.time; }, [](GameStats& s) { s.score = -1; }}) {
        GameStats other = stats;
        change(other);
        changed.insert(RewardVoucher(other, 2774019461));
    }
    EXPECT_EQ(changed.size(), 7u);
    // Nothing else of the record counts: the backend checks only these.
    GameStats more = stats;
    more.jumped = 50;
    EXPECT_EQ(RewardVoucher(more, 2774019461), voucher);
}

TEST(ExpTable, PaysTheBaseAndTheFactorAboveTheThreshold) {
    // Only the fourth game has data. The columns of expBase and expFactor follow the ranking from
    // Failed to ThreeStars, while starScore has one column per star.
    Json document = Json::Parse(R"({"starScore":[[],[],[],[[1000,2000,300]]],
        "expBase":[[],[],[],[[10,0,100,0]]], "expFactor":[[],[],[],[[0.1,0,0.5,0]]]})");
    LogCapture log;
    ExpTable table;
    table.fromJSON(document);
    EXPECT_THAT(log.Text(), HasSubstr("Failed to load exp table")) << "the other games are missing";
    const auto basket = GameType::BasketBall;
    const auto easy = GameDifficulty::Easy;
    // 100 + 0.5 * (2501 - 2000) = 350.5, cut to 350. Failed has a threshold of 0, so 10 + 0.1 * 15
    // gives 11.
    EXPECT_EQ(table.CalcExp(basket, easy, GameRanking::TwoStars, 2501), 350);
    EXPECT_EQ(table.CalcExp(basket, easy, GameRanking::Failed, 15), 11);
    // The factor's share is 0.5 * (1999 - 2000) = -0.5 and is cut to 0 before the base is added;
    // cutting the sum of 99.5 would give 99.
    EXPECT_EQ(table.CalcExp(basket, easy, GameRanking::TwoStars, 1999), 100) << "cut toward zero";
    EXPECT_EQ(table.GetStarScore(basket, easy, 3), 300);
    EXPECT_EQ(table.GetStarScore(basket, easy, 0), 0);
    EXPECT_EQ(table.CurrentRank(basket, GameDifficulty::Medium, 5), GameRanking::ThreeStars) << "all zero";
    EXPECT_EQ(table.CurrentRank(GameType::Nb, easy, 5), GameRanking::Failed) << "no game of its own, no stars";

    ExpTable stars;
    stars.fromJSON(Json::Parse(R"({"starScore":[[[100,200,300]]]})"));
    // Reaching a threshold is enough, and the score is not rounded up to it: 299.9 stays at two
    // stars.
    EXPECT_EQ(stars.CurrentRank(GameType::Zoveze, easy, 299.9f), GameRanking::TwoStars);
    EXPECT_EQ(stars.CurrentRank(GameType::Zoveze, easy, 300), GameRanking::ThreeStars);
    EXPECT_EQ(stars.CurrentRank(GameType::Zoveze, easy, 99), GameRanking::Failed);
    EXPECT_EQ(stars.CurrentStarScores(GameType::Zoveze, easy).TwoStarScore, 200);
}

TEST(LevelTable, TurnsExperienceIntoLevelsOneTokenEach) {
    const LevelTable table({100, 200, 300});
    VarointData block;
    block.ExpPoints = 350;
    // 350 pays for levels costing 100 and 200 and leaves 50, too little for the third at 300.
    EXPECT_EQ(table.CountLevelUp(block), 2);
    EXPECT_EQ(block.ExpPoints, 350) << "counting changes nothing";
    int gained = 0;
    while (table.GainLevel(block)) ++gained;
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(block.Level, 2);
    EXPECT_EQ(block.ExpPoints, 50);
    EXPECT_EQ(block.LarkTokens, 2);

    // Three costs mean that level 3 is the top. ExpMax is 0 there, which must read as no further
    // level and not as a free one, or a loop over GainLevel would not end.
    block.Level = 3;
    block.ExpPoints = 100000;
    EXPECT_EQ(table.ExpMax(block.Level), 0);
    EXPECT_FALSE(table.NeedLevelUp(block));
    EXPECT_FALSE(table.GainLevel(block));
    EXPECT_EQ(LevelTable().CountLevelUp(block), 0);

    LevelTable read;
    // Costs may be written as strings or as numbers.
    read.FromJSON(Json::Parse(R"({"list":["40",60]})"));
    EXPECT_EQ(read.Costs(), (std::vector<int>{40, 60}));
}

}  // namespace
}  // namespace hoplark
