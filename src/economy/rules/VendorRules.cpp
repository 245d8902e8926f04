/*
 * Reads the prize table with its prices and turns a sequence value into a prize by weighted
 * chance. Read cleans the numbers and adds up the chances, Dice brings a sequence value into that
 * total, Roll walks the table with it, and Payment makes a bundle of the product won.
 */
#include "economy/rules/VendorRules.h"

#include "economy/rules/ProductCatalogue.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

int NotBelowZero(int value, const char* what) {
    if (value >= 0) return value;
    Log::Error("The prize vendor's {} is below 0; it counts as 0", what);
    return 0;
}

}  // namespace

void VendorRules::Read(const Json& vendorset) {
    prizes_.clear();
    prizesChanceTotal_ = 0;
    for (const Json& item : vendorset["prizes"].Items()) {
        Prize prize{NotBelowZero(item["chance"].AsInt(), "chance"), item["product"].AsInt()};
        if (prize.productIdx > 0 && !CheckProductIdx(prize.productIdx)) prize.productIdx = 0;
        // The total must match the chances in the table, or the walk in Roll would favour or miss
        // some prizes.
        prizesChanceTotal_ += prize.chance;
        prizes_.push_back(prize);
    }
    tokenCost_ = NotBelowZero(vendorset["tokenCost"].AsInt(), "price");
    tokenCostDiscounted_ = NotBelowZero(vendorset["tokenCostDiscounted"].AsInt(), "discounted price");
}

int64_t VendorRules::Dice(uint32_t sequence) const {
    return prizesChanceTotal_ > 0 ? static_cast<int64_t>(sequence) % prizesChanceTotal_ : 0;
}

int VendorRules::Roll(uint32_t sequence) const {
    if (prizesChanceTotal_ <= 0) return 0;
    const int64_t roll = Dice(sequence);
    int64_t sum = 0;
    // With chances 10, 30 and 60, a sequence of 235 rolls 35; the sums 10 and 40 make the second
    // prize win.
    for (const Prize& prize : prizes_) {
        sum += prize.chance;
        if (sum > roll) return prize.productIdx;
    }
    return 0;
}

std::optional<RewardBundle> VendorRules::Payment(int productIdx) const {
    if (productIdx <= 0) return std::nullopt;
    RewardBundle bundle;
    bundle.items[productIdx] = 1;
    bundle.larkTokens = -tokenCostDiscounted_;
    return bundle;
}

}  // namespace hoplark
