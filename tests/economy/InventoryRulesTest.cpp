/*
 * Checks the rules that write ownership, unlocks and counts into a VarointData block, using plain
 * data and no scene. The tests share one small constant catalogue and make their own blocks, so
 * their order does not matter. Single indexes come first, then adding and removing by product
 * type, and last whole bundles, where an item goes either into the block or to the gift callback.
 */
#include "economy/rules/InventoryRules.h"

#include <gmock/gmock.h>

#include "economy/rules/ProductCatalogue.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int kHat = 12;
constexpr int kShirt = 13;
constexpr int kCoupon = 20;
constexpr int kToken = 30;
constexpr int kPack = 40;

// The item list matters for a pack, which hands out these products when it is added.
ProductFacts Product(int idx, ProductType type, std::vector<int> items = {}) {
    ProductFacts facts;
    facts.idx = idx;
    facts.type = type;
    facts.products = std::move(items);
    return facts;
}

// Built at the first call and then shared by the tests, which can read it but not change it.
const ProductCatalogue& Products() {
    static const ProductCatalogue products({Product(kHat, ProductType::Headwear),
                                            Product(kShirt, ProductType::Bodywear),
                                            Product(kCoupon, ProductType::Coupon), Product(kToken, ProductType::Token),
                                            Product(kPack, ProductType::Pack, {kHat, kShirt, kCoupon})});
    return products;
}

TEST(InventoryRules, EachIndexHasItsOwnBitAndTheSignBitIsOneOfThem) {
    // A word holds 32 indexes: 37 is 32 + 5, so word 1, bit 5. The last index, 1023, is 31 * 32 +
    // 31, so it takes the top bit of word 31, and that word reads as INT32_MIN.
    const std::tuple<int, int, int> cases[] = {{37, 1, 1 << 5}, {0, 0, 1}, {1023, 31, INT32_MIN}};
    for (const auto& [idx, word, bits] : cases) {
        VarointData block;
        // None of these three indexes is in the catalogue, so adding has to work for an unlisted
        // product too.
        InventoryRules::AddOwnedItem(block, Products(), idx, 1);
        EXPECT_EQ(block.InvOwn[word], bits) << idx;
        EXPECT_EQ(block.InvUnl[word], bits) << idx;
        EXPECT_TRUE(InventoryRules::IsOwned(block, idx) && InventoryRules::IsDirectlyUnlocked(block, idx));
        InventoryRules::RemoveOwnedItem(block, Products(), idx);
        EXPECT_FALSE(InventoryRules::IsOwned(block, idx));
        EXPECT_TRUE(InventoryRules::IsDirectlyUnlocked(block, idx)) << "removing keeps the unlock";
    }
}

TEST(InventoryRules, IndexesOutsideTheTableAreLoggedAndChangeNothing) {
    LogCapture log;
    VarointData block;
    // -1 and 1024 lie just outside the two ends. Since -1 / 32 is 0 in C++, a negative index has
    // to be refused before the division, or it would pick a real word.
    for (const int idx : {-1, 1024, 5000}) {
        InventoryRules::AddOwnedItem(block, Products(), idx, 1);
        InventoryRules::AddUnlockedItem(block, idx);
        InventoryRules::RemoveOwnedItem(block, Products(), idx);
        EXPECT_FALSE(InventoryRules::IsOwned(block, idx));
    }
    // The two bad indexes are skipped without becoming gifts, so the result is false, and the hat
    // after them still arrives.
    EXPECT_FALSE(InventoryRules::ApplyBundle(block, Products(), {{{-3, 1}, {2048, 0}, {kHat, 1}}}, {}));
    EXPECT_EQ(block, [] {
        VarointData only;
        InventoryRules::AddOwnedItem(only, Products(), kHat, 1);
        return only;
    }());
    EXPECT_THAT(log.Text(), testing::HasSubstr("Product index 1024 is outside the table"));
}

TEST(InventoryRules, PacksOpenCountedProductsCountAndCouponsAreHandedOn) {
    VarointData block;
    std::vector<int> coupons;
    const auto collect = [&](int idx) { coupons.push_back(idx); };
    InventoryRules::AddOwnedItem(block, Products(), kPack, 1, collect);
    // The second pack finds the hat and the shirt owned already, yet its coupon still counts and
    // is handed on again.
    InventoryRules::AddOwnedItem(block, Products(), kPack, 1, collect);
    for (const int idx : {kPack, kHat, kShirt, kCoupon}) EXPECT_TRUE(InventoryRules::IsOwned(block, idx)) << idx;
    EXPECT_EQ(block.InvNum[kCoupon], 2);
    EXPECT_EQ(block.InvNum[kHat], 0) << "a product that is not counted has no count";
    EXPECT_THAT(coupons, ElementsAre(kCoupon, kCoupon));

    InventoryRules::AddOwnedItem(block, Products(), kToken, 2);
    // Removing takes one off a counted product. The owned bit stays at 2 - 1 = 1 and goes when the
    // count reaches 0.
    InventoryRules::RemoveOwnedItem(block, Products(), kToken);
    EXPECT_EQ(block.InvNum[kToken], 1);
    EXPECT_TRUE(InventoryRules::IsOwned(block, kToken));
    InventoryRules::RemoveOwnedItem(block, Products(), kToken);
    EXPECT_EQ(block.InvNum[kToken], 0);
    EXPECT_FALSE(InventoryRules::IsOwned(block, kToken));
}

// In a bundle a count of 0 stands for an unlock and a higher one for copies to own. ApplyBundle
// returns whether it made a gift.
TEST(InventoryRules, ABundleGivesWhatItCanAndMakesGiftsOfTheRest) {
    struct Case {
        RewardBundle bundle;
        std::vector<std::pair<int, int>> gifts;
    };
    VarointData start;
    start.LarkTokens = 3;
    InventoryRules::AddOwnedItem(start, Products(), kHat, 1);
    // The shirt is unlocked but not owned, so a bundle can still give a copy of it, while a second
    // unlock becomes a gift.
    InventoryRules::AddUnlockedItem(start, kShirt);
    const Case cases[] = {
        {{{{kHat, 1}}}, {{kHat, 1}}},        // owned already
        {{{{kShirt, 0}}}, {{kShirt, 0}}},    // unlocked already
        {{{{kCoupon, 3}}}, {{kCoupon, 3}}},  // a coupon is always a gift
        {{{{kToken, 2}, {kShirt, 1}}}, {}},  // counted, or new
        {{{{kPack, 1}}}, {}},                // a pack opens, even over what is owned
        {{{}, 10, -2, 7}, {}},               // amounts, negative ones too
    };
    for (const Case& test : cases) {
        VarointData block = start;
        std::vector<std::pair<int, int>> gifts;
        std::vector<int> coupons;
        const bool made = InventoryRules::ApplyBundle(
            block, Products(), test.bundle, [&](int idx, int count) { gifts.emplace_back(idx, count); },
            [&](int idx) { coupons.push_back(idx); });
        EXPECT_EQ(gifts, test.gifts) << test.bundle.toJSON().Write();
        EXPECT_EQ(made, !test.gifts.empty());
        // The start block has no bucks and no experience, so these equal the bundle's amounts.
        // Tokens start at 3, and the bundle with -2 has to leave 1.
        EXPECT_EQ(block.LarkBucks, test.bundle.larkBucks);
        EXPECT_EQ(block.LarkTokens, 3 + test.bundle.larkTokens);
        EXPECT_EQ(block.ExpPoints, test.bundle.expPoints);
        // The coupon inside a pack goes to the coupon callback, unlike a coupon that lies in the
        // bundle itself, which becomes a gift.
        if (test.bundle.items.contains(kPack)) {
            EXPECT_THAT(coupons, ElementsAre(kCoupon)) << "a pack's coupon is handed on";
            EXPECT_TRUE(InventoryRules::IsOwned(block, kShirt));
        }
        if (test.bundle.items.contains(kToken)) {
            EXPECT_EQ(block.InvNum[kToken], 2);
            EXPECT_TRUE(InventoryRules::IsOwned(block, kShirt));
        }
        if (!test.gifts.empty()) {
            // This holds because the cases with gifts carry nothing else. A case that mixes a gift
            // with an amount would need its own check.
            EXPECT_EQ(block, start) << "what becomes a gift leaves the inventory as it was";
        }
    }
}

}  // namespace
}  // namespace hoplark
