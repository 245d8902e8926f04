#pragma once

#include <functional>

#include "backend/protocol/VarointData.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

class ProductCatalogue;

/// What owning, unlocking and counting a product does to the integer block, and what a bundle does to it. The game's
/// inventory and gift clients and the backend apply every change through these, so the two copies of a block agree.
/// An index outside the table is logged and changes nothing.
namespace InventoryRules {

bool IsOwned(const VarointData& block, int idx);
bool IsDirectlyUnlocked(const VarointData& block, int idx);

void AddUnlockedItem(VarointData& block, int idx);
void RemoveUnlockedItem(VarointData& block, int idx);

/// Called once for each coupon that becomes owned.
using CouponHandler = std::function<void(int idx)>;

/// Owns and unlocks the product, the items of a pack as well (the same number of each), counts a product that is
/// counted, and hands each coupon to `onCoupon` if there is one.
void AddOwnedItem(VarointData& block, const ProductCatalogue& products, int idx, int nb,
                  const CouponHandler& onCoupon = {});
/// One fewer of a counted product; the owned bit goes when none is left, or at once for any other. It stays unlocked.
void RemoveOwnedItem(VarointData& block, const ProductCatalogue& products, int idx);

/// Called for each item that cannot enter the inventory: a coupon, a product already owned, an unlock of one that is
/// unlocked already. Each becomes a gift in the vault, of that one item.
using GiftMaker = std::function<void(int idx, int count)>;

/// Adds a bundle's currencies and experience (no level is gained here) and its items, in the bundle's order. A coupon
/// inside a pack goes to `onCoupon`, as in `AddOwnedItem`. Returns whether any item went to `makeGift`.
bool ApplyBundle(VarointData& block, const ProductCatalogue& products, const RewardBundle& bundle,
                 const GiftMaker& makeGift, const CouponHandler& onCoupon = {});

}  // namespace InventoryRules
}  // namespace hoplark
