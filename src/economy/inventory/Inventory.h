#pragma once

#include <atomic>
#include <map>
#include <string_view>

#include "core/singletons/SceneSingleton.h"
#include "economy/products/ProductId.h"

namespace hoplark {

class GiftClient;
class ProductDatabase;
class ProfileClient;
class StoreClient;

/// A product the player has unlocked or owns, with how many.
struct InventoryItem {
    ProductEntry product;
    /// 0 when only unlocked; 1 when owned; for a counted product, how many.
    int count = 0;
};

/// What the player owns, has unlocked and holds how many of, read from the profile's integer block. The instance in
/// the scene is an `InventoryClient`, which is the one place that changes these facts.
class Inventory : public SceneSingleton<Inventory> {
public:
    bool IsReady() const { return isReady; }

    bool IsOwned(int idx) const;
    bool IsDirectlyUnlocked(int idx) const;
    /// Unlocked by the store for everyone, for now, or for this player.
    bool IsTechnicallyUnlocked(int idx) const;
    /// A product the store offers that is technically unlocked: it can be bought.
    bool IsUnlocked(int idx) const;
    /// A product the store offers that is not technically unlocked.
    bool IsUnlockable(int idx) const;

    /// In index order, what is owned or unlocked; of one type unless `type` is `None`.
    std::vector<InventoryItem> GetItemsByType(ProductType type) const;
    std::vector<InventoryItem> GetItems() const { return GetItemsByType(ProductType::None); }
    /// Buyable products that are unlocked and not yet owned.
    std::vector<InventoryItem> GetBuyableItems() const;

    void Buy(int idx);
    /// Retired: changes nothing.
    void LarkBucksCheat(int amount);

    void OnCreate() override;

protected:
    Routine StartUp();

    std::atomic<bool> isReady = false;
    Ref<ProfileClient> profileClient;
    Ref<ProductDatabase> productDatabase;
    Ref<StoreClient> storeClient;
    Ref<GiftClient> giftClient;
};

/// The inventory's changes. Each asks the profile client to rewrite its cache of the block; only a purchase queues a
/// transaction, since the others come of an action that has its own.
class InventoryClient : public Inventory {
public:
    static Ref<InventoryClient> Instance();

    void AddUnlockedItem(int idx);
    void RemoveUnlockedItem(int idx);
    void AddOwnedItem(int idx) { AddOwnedItem(idx, 1); }
    /// A pack gives its items too; each coupon goes on to the vault as a gift.
    void AddOwnedItem(int idx, int nb);
    void RemoveOwnedItem(int idx);
    /// Count 0 or less unlocks, more owns; in the map's order.
    void AddItems(const std::map<int, int>& items);
    /// Spends LarkBucks on a product that is unlocked, if there are enough, and queues "/inventory/buy".
    void BuyInternal(int idx);

private:
    /// Logs a change asked for before the profile and the product table are there.
    bool CanChange(std::string_view operation);
};

}  // namespace hoplark
