/*
 * Checks how store and token prices are read from tuning JSON and how the purchase rules use them.
 * The time is passed in as a number, so expiry is tested without a clock. The store tests read a
 * table first and then combine it with a block and a catalogue, since a purchase depends on all
 * three. The token test follows one block through a game's difficulties, so its later lines rely
 * on the unlocks and the balance left by earlier ones.
 */
#include <gmock/gmock.h>

#include "economy/rules/ProductCatalogue.h"
#include "economy/rules/StorePrices.h"
#include "economy/rules/TokenPrices.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

constexpr uint64_t kPast = 1000;
constexpr uint64_t kNow = 2000;
constexpr uint64_t kLater = 3000;

// Wraps the bare table in the document that Read expects, so that a test writes just the entries.
StorePrices Store(const std::string& products) {
    StorePrices prices;
    prices.Read(Json::Parse(R"({"products":)" + products + "}"));
    return prices;
}

// The purchase rules want a product in the catalogue as well as in the price table, so the two can
// be made to disagree.
ProductCatalogue Hats(std::initializer_list<int> indexes) {
    std::vector<ProductFacts> products;
    for (const int idx : indexes) products.push_back({.idx = idx, .type = ProductType::Headwear});
    return ProductCatalogue(std::move(products));
}

TEST(StorePrices, DiscountsAndUnlocksLastUntilTheirEnd) {
    // The doubled braces are fmt's escapes for single ones. Numbers come both as strings and as
    // plain JSON numbers, and both have to be read.
    const StorePrices prices = Store(fmt::format(
        R"({{"1":{{"retailPrice":"150","discountPrice":"100","discountExpiration":"{0}"}},
            "2":{{"retailPrice":150,"discountPrice":100}},
            "3":{{"retailPrice":"40","unlocked":"1","unlockedExpiration":{1}}},
            "4":{{"retailPrice":"40","unlocked":"true"}},
            "5":{{"unlocked":"1"}}}})",
        kPast, kLater));
    EXPECT_EQ(prices.GetPrice(1, kNow), 150);
    EXPECT_FALSE(prices.IsDiscounted(1, kNow));
    EXPECT_EQ(prices.GetPrice(2, kNow), 100);
    // A discount without an end does not run out.
    EXPECT_EQ(prices.Entry(2).discountExpiration, StorePrices::kNever);
    EXPECT_TRUE(prices.IsUnlocked(3, kNow));
    // The end itself is excluded: an unlock that expires at 3000 is already over at 3000.
    EXPECT_FALSE(prices.IsUnlocked(3, kLater));
    EXPECT_FALSE(prices.IsUnlocked(4, kNow)) << "only \"1\" unlocks";
    EXPECT_FALSE(prices.IsForSale(5)) << "no retail price, not for sale";
    EXPECT_FALSE(prices.IsForSale(6));
    // The entry keeps the discount as read even after it has expired, and GetPrice applies the
    // time. Without a discount price the entry takes the retail price, here 40.
    EXPECT_EQ(prices.Entry(1).discountPrice, 100);
    EXPECT_EQ(prices.Entry(3).discountPrice, 40);
}

TEST(StorePrices, BrokenDocumentsKeepWhatWasReadBeforeTheFault) {
    LogCapture log;
    StorePrices prices = Store(R"({"7":{"retailPrice":5}})");
    // A document without the table is logged, not thrown, and still clears what was read before.
    prices.Read(Json::Parse("{}"));
    EXPECT_FALSE(prices.IsForSale(7));
    EXPECT_THAT(log.Text(), HasSubstr("Missing products table in store tuning data"));

    prices = Store(R"({"1024":{"retailPrice":5},"-1":{"retailPrice":5},"8":{"retailPrice":5}})");
    EXPECT_TRUE(prices.IsForSale(8)) << "an index outside the table is skipped";
    EXPECT_THAT(log.Text(), HasSubstr("Product index 1024 is outside the table"));
    EXPECT_FALSE(prices.IsForSale(1023));

    // Read empties the old table and then fills it entry by entry. So 9, read before the bad key,
    // stays, and 8 from the document before is gone.
    EXPECT_THROW(prices.Read(Json::Parse(R"({"products":{"9":{"retailPrice":5},"hat":{"retailPrice":5}}})")),
                 JsonError);
    EXPECT_TRUE(prices.IsForSale(9));
    EXPECT_FALSE(prices.IsForSale(8));
    EXPECT_THROW(prices.Read(Json::Parse(R"({"products":{"9":{"retailPrice":"cheap"}}})")), JsonError);
}

TEST(StoreRules, APurchaseNeedsAnUnlockTheMoneyAndNoCopyOwned) {
    const ProductCatalogue hats = Hats({12, 13, 14});
    const StorePrices prices = Store(R"({"12":{"retailPrice":40,"discountPrice":30,"unlocked":"1"},
                                         "13":{"retailPrice":40},"15":{"retailPrice":1,"unlocked":"1"}})");
    VarointData block;
    block.LarkBucks = 29;
    EXPECT_FALSE(StoreRules::CheckPurchase(block, hats, prices, 12, kNow)) << "one below the price";
    block.LarkBucks = 30;
    // The result carries the price and whether it was discounted, and Buy charges from it, so the
    // check has to come first.
    const auto purchase = StoreRules::CheckPurchase(block, hats, prices, 12, kNow);
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->price, 30);
    EXPECT_TRUE(purchase->discounted);
    StoreRules::Buy(block, hats, 12, *purchase);
    EXPECT_EQ(block.LarkBucks, 0);
    EXPECT_TRUE(InventoryRules::IsOwned(block, 12));
    // With money to spare, only the owned copy can be the reason for the refusal.
    block.LarkBucks = 100;
    EXPECT_FALSE(StoreRules::CheckPurchase(block, hats, prices, 12, kNow)) << "owned already";

    // 13 has a price but no unlock in the table, so it can be unlocked but not bought. The unlock
    // added to the block below is enough to change that.
    EXPECT_TRUE(StoreRules::IsUnlockable(block, hats, prices, 13, kNow));
    EXPECT_FALSE(StoreRules::CheckPurchase(block, hats, prices, 13, kNow)) << "locked";
    InventoryRules::AddUnlockedItem(block, 13);
    EXPECT_TRUE(StoreRules::CheckPurchase(block, hats, prices, 13, kNow));
    EXPECT_FALSE(StoreRules::IsUnlocked(block, hats, prices, 14, kNow)) << "not for sale";
    EXPECT_FALSE(StoreRules::IsUnlockable(block, hats, prices, 14, kNow));
    // 15 has a price and an unlock, but the catalogue does not list it.
    EXPECT_FALSE(StoreRules::IsUnlocked(block, hats, prices, 15, kNow)) << "not in the table";
}

TEST(TokenPrices, ZoviDuveKeepsNoPriceAndEachDifficultyNeedsTheOneBelow) {
    TokenPrices prices;
    EXPECT_EQ(prices.GetRequiredTokens(0, 0), TokenPrices::kNoPrice);
    // Rows are games and columns are difficulties. A wrong type costs that one price, and games
    // past the last row have none.
    prices.Read(Json::Parse(R"({"games":[[0,5,10],[0,5,9],[0,0,0],[3,"x",9],[-1]]})"));
    EXPECT_EQ(prices.GetRequiredTokens(1, 2), 9);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(prices.GetRequiredTokens(2, d), TokenPrices::kNoPrice);
    EXPECT_EQ(prices.GetRequiredTokens(3, 1), TokenPrices::kNoPrice) << "no integer, no price";
    EXPECT_EQ(prices.GetRequiredTokens(5, 0), TokenPrices::kNoPrice);
    EXPECT_EQ(prices.GetRequiredTokens(6, 0), TokenPrices::kNoPrice);

    VarointData block;
    block.LarkTokens = 10;
    // Ten tokens would cover -1, so it is the negative price itself that is refused.
    EXPECT_FALSE(prices.CanUnlockGame(block, 4, 0)) << "a negative price";
    // Ten tokens cover the price of 9, so this fails because of the order alone.
    EXPECT_FALSE(prices.UnlockGame(block, 1, 2)) << "Medium is still locked";
    EXPECT_TRUE(prices.UnlockGame(block, 1, 0));
    EXPECT_FALSE(prices.CanUnlockGame(block, 1, 0)) << "unlocked already";
    EXPECT_TRUE(prices.UnlockGame(block, 1, 1));
    // The second difficulty cost 5 of the 10 tokens, which leaves too few for 9.
    EXPECT_FALSE(prices.CanUnlockGame(block, 1, 2)) << "5 tokens left";
    block.LarkTokens = 10;
    EXPECT_TRUE(prices.UnlockGame(block, 1, 2));
    EXPECT_EQ(block.LarkTokens, 1);
    // Each unlocked difficulty sets its own bit, so three of them make 0b111. The refused attempts
    // above left no trace.
    EXPECT_EQ(block.GameUnl[1], 0b111);
    EXPECT_FALSE(prices.CanUnlockGame(block, 7, 0));
    EXPECT_FALSE(prices.CanUnlockGame(block, 0, 3));
}

}  // namespace
}  // namespace hoplark
