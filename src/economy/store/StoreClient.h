#pragma once

#include "core/singletons/SceneSingleton.h"
#include "economy/rules/StorePrices.h"

namespace hoplark {

class ProfileClient;

/// The shop's price list as the backend's tuning gives it: what is offered, for how many LarkBucks, and which timed
/// unlocks and discounts are in force. Until the tuning is read nothing is for sale.
class StoreClient : public SceneSingleton<StoreClient> {
public:
    bool IsForSale(int idx) const { return prices_.IsForSale(idx); }
    bool IsUnlocked(int idx) const;
    bool IsDiscounted(int idx) const;
    int GetRetailPrice(int idx) const { return prices_.Entry(idx).retailPrice; }
    int GetDiscountPrice(int idx) const { return prices_.Entry(idx).discountPrice; }
    uint64_t GetUnlockExpiration(int idx) const { return prices_.Entry(idx).unlockedExpiration; }
    uint64_t GetDiscountExpiration(int idx) const { return prices_.Entry(idx).discountExpiration; }
    int GetPrice(int idx) const;

    /// The same list, for the rules that judge a purchase.
    const StorePrices& Prices() const { return prices_; }

    /// Reads the document "store" again.
    void Synchronize();

    void OnCreate() override { Start(StartUp()); }

private:
    Routine StartUp();

    StorePrices prices_;
    Ref<ProfileClient> profileClient;
};

}  // namespace hoplark
