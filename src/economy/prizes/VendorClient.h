#pragma once

#include <ranges>
#include <string_view>

#include "core/singletons/SceneSingleton.h"
#include "economy/prizes/VendorPlayResult.h"
#include "economy/rules/VendorRules.h"

namespace hoplark {

class GiftClient;
class Inventory;
class ProfileClient;

/// The prize vendor's table and price from the backend's tuning, and the plays. Each play queues "/vendor/play" and
/// is won by the sequence value of that transaction, which the backend rolls again by the same rules: the prize needs
/// no answer from the network, and both sides pay the same.
class VendorClient : public SceneSingleton<VendorClient> {
public:
    /// The stored setting that holds the product index of a won prize for the customisation screen to put on the
    /// avatar, -1 for none.
    static constexpr std::string_view kWearSetting = "Vendor";

    bool IsReady() const { return isReady_; }

    /// Queues the play and applies it: the prize is owned, or goes to the vault when it was owned already, and the
    /// price leaves the LarkTokens. Nothing is queued and {0, false} comes back when the table is empty or the
    /// LarkTokens do not cover the price.
    VendorPlayResult Play();

    /// The prizes' product indexes, in table order.
    auto GetPrizes() const { return std::views::transform(rules_.Prizes(), &Prize::productIdx); }
    int GetPrizesCount() const { return static_cast<int>(rules_.Prizes().size()); }
    int GetTokenCost() const { return rules_.TokenCost(); }
    int GetTokenCostDiscounted() const { return rules_.TokenCostDiscounted(); }
    /// The player's LarkTokens cover one play.
    bool HasEnoughTokens() const;

    const VendorRules& Rules() const { return rules_; }

    void OnCreate() override { Start(StartUp()); }

private:
    Routine StartUp();

    Ref<ProfileClient> profileClient;
    Ref<Inventory> inventoryClient;
    Ref<GiftClient> giftClient;
    VendorRules rules_;
    bool isReady_ = false;
};

}  // namespace hoplark
