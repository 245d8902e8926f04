/*
 * Checks how a reward bundle is read from JSON, written back, added to another and searched for
 * coupons. Item order matters throughout, because the first item is the one a bundle reports as
 * its product.
 */
#include "economy/rules/RewardBundle.h"

#include <gmock/gmock.h>

#include "economy/rules/ProductCatalogue.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

TEST(RewardBundle, ReadsWhatDocumentsHoldAndWritesItInOrder) {
    const std::string nothing = R"({"items":{},"larkBucks":0,"larkTokens":0,"expPoints":0})";
    const std::string whole = R"({"items":{"40":0,"12":1},"larkBucks":50,"larkTokens":-2,"expPoints":120})";
    // Counts may be strings, so "3" reads as 3, while "x" and the fraction 1.5 become 0. Indexes
    // outside the table are dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"null", nothing},
        {whole, whole},
        {R"({"items":{"7":"3","8":"x"},"larkBucks":"25","expPoints":1.5})",
         R"({"items":{"7":3,"8":0},"larkBucks":25,"larkTokens":0,"expPoints":0})"},
        {R"({"items":{"1024":1,"-1":1}})", nothing},
    };
    LogCapture log;
    for (const auto& [document, written] : cases) {
        // Starts filled so that a value fromJSON failed to reset would show up in the output.
        RewardBundle bundle{{{1, 1}}, 9, 9, 9};
        bundle.fromJSON(Json::Parse(document));
        EXPECT_EQ(bundle.toJSON().Write(), written);
    }
    EXPECT_THAT(log.Text(), testing::HasSubstr("Product index 1024 is outside the table"));
    EXPECT_THROW(RewardBundle().fromJSON(Json::Parse(R"({"items":{"hat":1}})")), JsonError);
}

TEST(RewardBundle, SumsKeepTheOrderOfFirstAppearance) {
    // Product 5 sums to 1 + 1 and 9 to 0 + 2, both at their first places; 3 is new and goes last.
    const RewardBundle sum = RewardBundle::combine({{{5, 1}, {9, 0}}, 10, 0, 1}, {{{9, 2}, {5, 1}, {3, 0}}, 0, 1, 2});
    EXPECT_EQ(sum, (RewardBundle{{{5, 2}, {9, 2}, {3, 0}}, 10, 1, 3}));
    EXPECT_EQ(sum.firstProduct(), 5);
    EXPECT_EQ(RewardBundle().firstProduct(), 0);

    const auto catalogueOf = [](int idx, ProductType type) {
        std::vector<ProductFacts> products(1);
        products[0].idx = idx;
        products[0].type = type;
        return ProductCatalogue(products);
    };
    // Product 3 has a count of 0 and still makes the bundle hold a coupon.
    EXPECT_TRUE(sum.hasCoupon(catalogueOf(3, ProductType::Coupon)));
    EXPECT_FALSE(sum.hasCoupon(catalogueOf(3, ProductType::Token)));
    EXPECT_FALSE(sum.hasCoupon(catalogueOf(4, ProductType::Coupon)));
}

}  // namespace
}  // namespace hoplark
