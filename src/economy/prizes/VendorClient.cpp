/*
 * Reads the prize vendor's rules once the profile is ready, then settles each play locally from
 * the sequence value of its queued transaction. StartUp sets isReady_ last, so Play refuses until
 * the rules have been read. Play makes its checks before it queues anything, because the steps
 * after the push apply the result without asking again.
 */
#include "economy/prizes/VendorClient.h"

#include "backend/ProfileClient.h"
#include "economy/ProfileReady.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace hoplark {

Routine VendorClient::StartUp() {
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    co_await Until([&] { return ProfileReady(profileClient); });
    inventoryClient = Inventory::Instance();
    giftClient = GiftClient::Instance();
    const TuningDocuments::Document vendorset = profileClient->Tuning().Find("vendorset");
    // Without this document isReady_ stays false, and Play keeps answering {0, false}.
    if (!vendorset) {
        DebugLogError("Missing vendorset tuning data");
        co_return;
    }
    rules_.Read(*vendorset);
    isReady_ = true;
}

bool VendorClient::HasEnoughTokens() const {
    return profileClient && rules_.HasEnoughTokens(profileClient->Varoint());
}

VendorPlayResult VendorClient::Play() {
    if (!isReady_ || !ProfileReady(profileClient)) {
        DebugLogWarning("The prize vendor is not ready");
        return {};
    }
    // A restart replaces the services; a play goes to those that take their place.
    if (!inventoryClient) inventoryClient = Inventory::Instance();
    if (!giftClient) giftClient = GiftClient::Instance();
    if (!inventoryClient || !giftClient) {
        DebugLogError("The prize vendor needs the inventory and the gift client");
        return {};
    }
    if (rules_.Prizes().empty()) {
        DebugLogWarning("Prize vendor empty!");
        return {};
    }
    if (!rules_.CanPlay(profileClient->Varoint())) {
        DebugLogWarning("Not enough LarkTokens for the prize vendor");
        return {};
    }
    uint32_t sequence = 0;
    // The push must come first, since the roll needs the sequence it returns. If it throws a
    // FileError, the play ends before the inventory has been touched.
    try {
        sequence = profileClient->PushTransaction("/vendor/play", "");
    } catch (const FileError& error) {
        Log::Error("The prize machine's play could not be queued, and it gives nothing: {}", error.what());
        return {};
    }
    DebugLog(fmt::format("Dice roll: {}", rules_.Dice(sequence)));
    const int productIdx = rules_.Roll(sequence);
    DebugLog(fmt::format("Prize: {}", productIdx));
    const auto payment = rules_.Payment(productIdx);
    // With no payment for the prize, its index is still returned, but nothing is added locally and
    // vault stays false.
    if (!payment) return {productIdx, false};
    // Ownership has to be read before the bundle is added; afterwards a newly won prize would look
    // as if it had been owned already and be reported as a vault prize.
    const bool owned = inventoryClient->IsOwned(productIdx);
    giftClient->AddBundleToInventoryLocal(*payment);
    return {productIdx, owned};
}

}  // namespace hoplark
