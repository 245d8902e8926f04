/*
 * Checks the prize vendor's rules on small JSON tables: which prize a sequence value wins, when a
 * play is allowed and what it costs. A roll is reduced modulo the sum of the chances and then
 * matched against their running sum. Broken values are corrected and logged while the table is
 * read, so rolling and paying can rely on what was stored.
 */
#include <gmock/gmock.h>

#include "economy/rules/VendorRules.h"
#include "platform/Json.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

VendorRules Vendor(std::string_view document) {
    VendorRules rules;
    rules.Read(Json::Parse(document));
    return rules;
}

TEST(VendorRules, TheSequenceValueWinsByTheRunningSumOfTheChances) {
    const VendorRules rules = Vendor(R"({"tokenCost":5,"tokenCostDiscounted":"3","prizes":[
        {"chance":50,"product":301},{"chance":30,"product":302},{"chance":20,"product":303}]})");
    EXPECT_EQ(rules.PrizesChanceTotal(), 100);
    EXPECT_EQ(rules.TokenCost(), 5);
    EXPECT_EQ(rules.TokenCostDiscounted(), 3);
    // The running sums are 50, 80 and 100, so remainders 0 to 49 win 301, 50 to 79 win 302 and 80
    // to 99 win 303. 1073 leaves 73 and wins 302.
    const struct {
        uint32_t sequence;
        int prize;
    } cases[] = {{0, 301},  {49, 301},  {50, 302},   {73, 302},        {79, 302}, {80, 303},
                 {99, 303}, {100, 301}, {1073, 302}, {UINT32_MAX, 303} /* 4294967295 leaves 95: read as unsigned */};
    for (const auto& [sequence, prize] : cases) EXPECT_EQ(rules.Roll(sequence), prize) << sequence;
    EXPECT_EQ(rules.Dice(1073), 73);
}

TEST(VendorRules, APlayNeedsAPrizeAndThePriceAndPaysTheProductForIt) {
    const VendorRules rules =
        Vendor(R"({"tokenCost":5,"tokenCostDiscounted":3,"prizes":[{"chance":1,"product":301}]})");
    VarointData block;
    // Play is measured against the discounted price of 3, not the list price of 5, so 2 is too
    // little and 3 is just enough.
    block.LarkTokens = 2;
    EXPECT_FALSE(rules.CanPlay(block));
    block.LarkTokens = 3;
    EXPECT_TRUE(rules.CanPlay(block));
    const auto payment = rules.Payment(301);
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->items, (RewardItems{{301, 1}}));
    EXPECT_EQ(payment->larkTokens, -3) << "the discounted price";
    EXPECT_FALSE(rules.Payment(0)) << "a blank is free";
    EXPECT_FALSE(rules.Payment(-4));

    block.LarkTokens = 100;
    EXPECT_FALSE(Vendor(R"({"tokenCost":1,"tokenCostDiscounted":1})").CanPlay(block)) << "no prizes";
}

TEST(VendorRules, BrokenTablesNeitherDivideByNothingNorPayThePlayer) {
    LogCapture log;
    const VendorRules empty = Vendor(R"({"prizes":{"chance":5,"product":301}})");
    EXPECT_TRUE(empty.Prizes().empty()) << "not an array";
    EXPECT_EQ(empty.TokenCostDiscounted(), 0);

    const VendorRules nothing = Vendor(R"({"prizes":[{"chance":0,"product":301},{"product":302}]})");
    EXPECT_EQ(nothing.Prizes().size(), 2u);
    // A missing chance counts as 0, so the total is 0 and Roll must return before dividing by it.
    EXPECT_EQ(nothing.Roll(12345), 0) << "chances that add up to nothing win nothing";

    const VendorRules negative = Vendor(R"({"tokenCost":-2,"tokenCostDiscounted":-2,"prizes":[
        {"chance":-50,"product":301},{"chance":10,"product":302},{"chance":10,"product":4096}]})");
    // The negative chance is stored as 0, which makes the total 20 and not -30. The product
    // outside the table becomes 0 but keeps its chance of 10, so the odds of the others do not
    // change.
    EXPECT_THAT(negative.Prizes(), ElementsAre(Prize{0, 301}, Prize{10, 302}, Prize{10, 0}));
    EXPECT_EQ(negative.Roll(3), 302) << "a negative chance would have let the walk run past the roll";
    // Remainders 0 to 9 win 302, and 10 to 19 win the blank.
    EXPECT_EQ(negative.Roll(13), 0) << "a product outside the table is a blank";
    EXPECT_EQ(negative.TokenCostDiscounted(), 0) << "a play never pays LarkTokens";
    EXPECT_THAT(log.Text(), HasSubstr("The prize vendor's chance is below 0"));
    EXPECT_THAT(log.Text(), HasSubstr("The prize vendor's discounted price is below 0"));
}

}  // namespace
}  // namespace hoplark
