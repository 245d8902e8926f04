/*
 * Reads the store's tuning into an array by product index, then answers what is for sale, unlocked
 * and discounted at a given time. The time is always passed in, so nothing here reads a clock.
 * `StoreRules` joins these answers with the player's block and the catalogue. A purchase takes two
 * steps: `CheckPurchase` settles the price and whether it is allowed, and `Buy` carries it out.
 */
#include "economy/rules/StorePrices.h"

#include "economy/rules/ProductCatalogue.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

template <class Number>
Number ReadNumber(const Json& value, std::string_view what) {
    const auto number = Strings::Parse<Number>(value.AsText());
    if (!number) throw JsonError(fmt::format("The store's {} is not a whole number", what));
    return *number;
}

// The fallback stands in only for a missing member; one that is present but malformed still
// throws.
template <class Number>
Number ReadNumber(const Json& entry, std::string_view member, Number otherwise) {
    return entry.Has(member) ? ReadNumber<Number>(entry[member], member) : otherwise;
}

}  // namespace

void StorePrices::Read(const Json& store) {
    // A product that the new document leaves out stops being sold. Its old figures stay in the
    // entry, so the flag has to be tested before they are used.
    for (StoreEntry& entry : entries_) entry.forSale = false;
    if (!store.Has("products")) {
        Log::Error("Missing products table in store tuning data");
        return;
    }
    for (const auto& [name, product] : store["products"].Members()) {
        // The member's name is wrapped as a `Json` so that the same reader can parse it.
        const int idx = ReadNumber<int>(Json(name), "product index");
        if (!CheckProductIdx(idx) || !product.Has("retailPrice")) continue;
        StoreEntry& entry = entries_[idx];
        entry.retailPrice = ReadNumber<int>(product["retailPrice"], "retailPrice");
        entry.unlocked = product["unlocked"].AsText() == "1";
        entry.unlockedExpiration = ReadNumber(product, "unlockedExpiration", kNever);
        entry.discounted = product.Has("discountPrice");
        // Comes after `retailPrice`, which it falls back on.
        entry.discountPrice = ReadNumber(product, "discountPrice", entry.retailPrice);
        entry.discountExpiration = ReadNumber(product, "discountExpiration", kNever);
        // Set last, so an entry whose numbers fail to parse is not put on sale.
        entry.forSale = true;
    }
}

const StoreEntry& StorePrices::Entry(int idx) const {
    static const StoreEntry none;
    return idx >= 0 && idx < kMaxProducts ? entries_[idx] : none;
}

bool StorePrices::IsUnlocked(int idx, uint64_t nowMs) const {
    const StoreEntry& entry = Entry(idx);
    // The end is exclusive: with an expiration of 1000 the product is unlocked at 999 and no
    // longer at 1000.
    return entry.forSale && entry.unlocked && nowMs < entry.unlockedExpiration;
}

bool StorePrices::IsDiscounted(int idx, uint64_t nowMs) const {
    const StoreEntry& entry = Entry(idx);
    return entry.forSale && entry.discounted && nowMs < entry.discountExpiration;
}

// With a retail price of 100 and a discount price of 60 until 1000, it costs 60 at 999 and 100 at
// 1000.
int StorePrices::GetPrice(int idx, uint64_t nowMs) const {
    return IsDiscounted(idx, nowMs) ? Entry(idx).discountPrice : Entry(idx).retailPrice;
}

namespace StoreRules {

// The store's unlock holds for everyone until it expires; the bit in the block belongs to the
// player and has no end.
bool IsTechnicallyUnlocked(const VarointData& block, const StorePrices& prices, int idx, uint64_t nowMs) {
    return prices.IsUnlocked(idx, nowMs) || InventoryRules::IsDirectlyUnlocked(block, idx);
}

bool IsUnlocked(const VarointData& block, const ProductCatalogue& products, const StorePrices& prices, int idx,
                uint64_t nowMs) {
    return products.GetByIdx(idx) && prices.IsForSale(idx) && IsTechnicallyUnlocked(block, prices, idx, nowMs);
}

// The opposite of `IsUnlocked` for a known product that is for sale. For any other both are false.
bool IsUnlockable(const VarointData& block, const ProductCatalogue& products, const StorePrices& prices, int idx,
                  uint64_t nowMs) {
    return products.GetByIdx(idx) && prices.IsForSale(idx) && !IsTechnicallyUnlocked(block, prices, idx, nowMs);
}

std::optional<Purchase> CheckPurchase(const VarointData& block, const ProductCatalogue& products,
                                      const StorePrices& prices, int idx, uint64_t nowMs) {
    // Price and discount flag are taken at the same `nowMs`, so they agree even close to an
    // expiration.
    const Purchase purchase{prices.GetPrice(idx, nowMs), prices.IsDiscounted(idx, nowMs)};
    // Also proves that the product exists, which the dereference of `GetByIdx` below needs.
    if (!IsUnlocked(block, products, prices, idx, nowMs)) return std::nullopt;
    // Buying again what is owned would take the money and give nothing.
    if (InventoryRules::IsOwned(block, idx) && !products.GetByIdx(idx)->Multiple()) return std::nullopt;
    // A negative price would add money when subtracted. A balance equal to the price is enough.
    if (purchase.price < 0 || block.LarkBucks < purchase.price) return std::nullopt;
    return purchase;
}

// Checks neither balance nor unlock, so `purchase` must come from `CheckPurchase` for the same
// product and an unchanged block.
void Buy(VarointData& block, const ProductCatalogue& products, int idx, const Purchase& purchase,
         const InventoryRules::CouponHandler& onCoupon) {
    block.LarkBucks -= purchase.price;
    InventoryRules::AddOwnedItem(block, products, idx, 1, onCoupon);
}

}  // namespace StoreRules
}  // namespace hoplark
