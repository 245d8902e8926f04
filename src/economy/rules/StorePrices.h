#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "backend/protocol/VarointData.h"
#include "economy/rules/InventoryRules.h"
#include "economy/rules/ProductTypes.h"

namespace hoplark {

class Json;
class ProductCatalogue;

/// What the shop asks for one product, and until when.
struct StoreEntry {
    bool forSale = false;
    bool unlocked = false;            ///< for everyone, without the player's own unlock
    uint64_t unlockedExpiration = 0;  ///< Unix milliseconds
    int retailPrice = 0;              ///< LarkBucks
    bool discounted = false;          ///< the tuning gives a discount price
    int discountPrice = 0;            ///< LarkBucks; the retail price when there is no discount
    uint64_t discountExpiration = 0;  ///< Unix milliseconds
};

/// The shop's price list, from the tuning document "store". Every question that depends on time takes the moment it
/// is asked for, so that the backend can judge a purchase at the moment the player made it.
class StorePrices {
public:
    /// An unlock or discount without an end.
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    /// Marks every product not for sale, then reads the member "products". A document without it is logged and leaves
    /// nothing for sale. Throws `JsonError` at a name or a number that is no integer; what was read before it stays.
    /// A product index outside the table is logged and skipped.
    void Read(const Json& store);

    /// A product outside the table has an empty entry.
    const StoreEntry& Entry(int idx) const;
    bool IsForSale(int idx) const { return Entry(idx).forSale; }
    bool IsUnlocked(int idx, uint64_t nowMs) const;
    bool IsDiscounted(int idx, uint64_t nowMs) const;
    /// The discount price while the discount lasts, else the retail price.
    int GetPrice(int idx, uint64_t nowMs) const;

private:
    std::array<StoreEntry, kMaxProducts> entries_{};
};

/// The shop's rules over the integer block, for the inventory and for the backend.
namespace StoreRules {

/// Unlocked by the store for now, or by the player.
bool IsTechnicallyUnlocked(const VarointData& block, const StorePrices& prices, int idx, uint64_t nowMs);
/// A product of the table that the store offers and that is technically unlocked.
bool IsUnlocked(const VarointData& block, const ProductCatalogue& products, const StorePrices& prices, int idx,
                uint64_t nowMs);
/// A product of the table that the store offers and that is not technically unlocked.
bool IsUnlockable(const VarointData& block, const ProductCatalogue& products, const StorePrices& prices, int idx,
                  uint64_t nowMs);

struct Purchase {
    int price = 0;  ///< LarkBucks
    bool discounted = false;
};

/// What the product costs now, or nothing when it cannot be bought: it is not unlocked, the player owns it already,
/// or the LarkBucks are too few.
std::optional<Purchase> CheckPurchase(const VarointData& block, const ProductCatalogue& products,
                                      const StorePrices& prices, int idx, uint64_t nowMs);
/// Spends the price and owns the product; a coupon in it goes to `onCoupon`.
void Buy(VarointData& block, const ProductCatalogue& products, int idx, const Purchase& purchase,
         const InventoryRules::CouponHandler& onCoupon = {});

}  // namespace StoreRules
}  // namespace hoplark
