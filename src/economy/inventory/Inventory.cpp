/*
 * Answers what the player owns or may buy, and applies changes to the same block of the profile.
 * Queries combine that block with the product table, the store's prices and the current time, and
 * answer false while a client they need is absent. Changes pass CanChange, edit the block through
 * the rules, then ask for its cache to be rewritten; coupons leave through the gift client.
 * BuyInternal also queues a transaction of its own, before it edits.
 */
#include "economy/inventory/Inventory.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "economy/ProfileReady.h"
#include "economy/gifts/GiftClient.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/InventoryRules.h"
#include "economy/store/StoreClient.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

/// A coupon is never held: it goes on to the vault as a gift, and "/gift/create" tells the backend.
InventoryRules::CouponHandler CouponsToVault(const Ref<GiftClient>& giftClient) {
    return [giftClient](int coupon) {
        if (giftClient) giftClient->CreateGift(coupon);
    };
}

}  // namespace

void Inventory::OnCreate() {
    Start(StartUp());
}

// The clients are set before the profile is waited for, so a query can reach the block while
// isReady is still false; callers should wait for IsReady. Without a product table, profile client
// or store client the routine ends and isReady stays false. A missing gift client does not stop
// it, as CanChange looks for one again.
Routine Inventory::StartUp() {
    productDatabase = ProductDatabase::Instance();
    if (!productDatabase) co_return;
    co_await Until([&] { return productDatabase->IsReady(); });
    profileClient = ProfileClient::Instance();
    storeClient = StoreClient::Instance();
    giftClient = GiftClient::Instance();
    if (!profileClient || !storeClient) co_return;
    co_await Until([&] { return ProfileReady(profileClient); });
    isReady = true;
}

bool Inventory::IsOwned(int idx) const {
    return profileClient && InventoryRules::IsOwned(profileClient->Varoint(), idx);
}

bool Inventory::IsDirectlyUnlocked(int idx) const {
    return profileClient && InventoryRules::IsDirectlyUnlocked(profileClient->Varoint(), idx);
}

bool Inventory::IsTechnicallyUnlocked(int idx) const {
    // The clock is read on every call, so the answer can change from one call to the next without
    // any change to the profile.
    return profileClient && storeClient &&
           StoreRules::IsTechnicallyUnlocked(profileClient->Varoint(), storeClient->Prices(), idx,
                                             WebUtilities::UnixEpochMilliseconds());
}

bool Inventory::IsUnlocked(int idx) const {
    return profileClient && storeClient && productDatabase &&
           StoreRules::IsUnlocked(profileClient->Varoint(), productDatabase->Catalogue(), storeClient->Prices(), idx,
                                  WebUtilities::UnixEpochMilliseconds());
}

bool Inventory::IsUnlockable(int idx) const {
    return profileClient && storeClient && productDatabase &&
           StoreRules::IsUnlockable(profileClient->Varoint(), productDatabase->Catalogue(), storeClient->Prices(), idx,
                                    WebUtilities::UnixEpochMilliseconds());
}

std::vector<InventoryItem> Inventory::GetItemsByType(ProductType type) const {
    std::vector<InventoryItem> items;
    if (!productDatabase || !profileClient) return items;
    for (int idx = 0; idx < ProductDatabase::MaxProducts; ++idx) {
        const ProductEntry product = productDatabase->GetByIdx(idx);
        if (!product || (type != ProductType::None && product.id->type != type)) continue;
        // A directly unlocked product is not listed for that alone: it must be owned, or count as
        // unlocked by the store's rules.
        if (!IsOwned(idx) && !IsUnlocked(idx)) continue;
        int count = 0;
        if (IsOwned(idx)) count = product.id->Multiple() ? profileClient->Varoint().InvNum[idx] : 1;
        items.push_back({product, count});
    }
    return items;
}

std::vector<InventoryItem> Inventory::GetBuyableItems() const {
    std::vector<InventoryItem> items;
    // GetItems returns a fresh vector, so its items can be moved out without touching anything
    // shared.
    for (InventoryItem& item : GetItems()) {
        // A count of 0 means unlocked but not owned. A counted product stays in the list however
        // many are held: one with a count of 3 is kept, while a single product already owned is
        // left out.
        if (item.product.id->Buyable() && (item.count == 0 || item.product.id->Multiple())) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

void Inventory::Buy(int idx) {
    // The change lives in the derived class, so an instance that is not an InventoryClient buys
    // nothing.
    if (const Ref<InventoryClient> client = Ref<Inventory>(this).As<InventoryClient>()) client->BuyInternal(idx);
}

void Inventory::LarkBucksCheat(int) {
    Log::Warning("LarkBucks cheat is deprecated");
}

bool InventoryClient::CanChange(std::string_view operation) {
    // Product table and gift client are fetched here if start-up has not set them, but the profile
    // client comes from StartUp alone, so changes asked for before that point are refused.
    if (!productDatabase) productDatabase = ProductDatabase::Instance();
    if (!giftClient) giftClient = GiftClient::Instance();
    if (productDatabase && productDatabase->IsReady() && ProfileReady(profileClient)) return true;
    Log::Error("The inventory cannot {} before the profile is ready", operation);
    return false;
}

Ref<InventoryClient> InventoryClient::Instance() {
    return Inventory::Instance().As<InventoryClient>();
}

void InventoryClient::AddUnlockedItem(int idx) {
    if (!CanChange("change")) return;
    InventoryRules::AddUnlockedItem(profileClient->Varoint(), idx);
    profileClient->SaveVarointCache();
}

void InventoryClient::RemoveUnlockedItem(int idx) {
    if (!CanChange("change")) return;
    InventoryRules::RemoveUnlockedItem(profileClient->Varoint(), idx);
    profileClient->SaveVarointCache();
}

void InventoryClient::AddOwnedItem(int idx, int nb) {
    if (!CanChange("change")) return;
    InventoryRules::AddOwnedItem(profileClient->Varoint(), productDatabase->Catalogue(), idx, nb,
                                 CouponsToVault(giftClient));
    // Handing a coupon over makes CreateGift save the block partway through a pack, so this save
    // at the end is needed for whatever changes after that.
    profileClient->SaveVarointCache();
}

void InventoryClient::RemoveOwnedItem(int idx) {
    if (!CanChange("change")) return;
    InventoryRules::RemoveOwnedItem(profileClient->Varoint(), productDatabase->Catalogue(), idx);
    profileClient->SaveVarointCache();
}

void InventoryClient::AddItems(const std::map<int, int>& items) {
    // For {3: 0, 5: 2} product 3 is unlocked and two of product 5 are owned. Each entry is checked
    // and saved by itself, so a refused one is logged and the loop goes on.
    for (const auto& [idx, count] : items) {
        if (count <= 0) {
            AddUnlockedItem(idx);
        } else {
            AddOwnedItem(idx, count);
        }
    }
}

/// The purchase is queued before it is applied, so that a coupon in it reaches the backend's vault after it, and so
/// that a disk that cannot queue it leaves the profile as it was. Both sides judge it at the same moment.
void InventoryClient::BuyInternal(int idx) {
    if (!CanChange("buy") || !storeClient) return;
    // One reading of the clock serves both the check and the queued transaction; a second could
    // fall on the other side of the end of a discount.
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    VarointData& block = profileClient->Varoint();
    const auto purchase =
        StoreRules::CheckPurchase(block, productDatabase->Catalogue(), storeClient->Prices(), idx, now);
    // A purchase the rules refuse ends here without a log entry, with nothing queued and nothing
    // spent.
    if (!purchase) return;
    try {
        // A discounted purchase of product 12 sends "product=12&discounted=1"; at the normal price
        // the second part is left out.
        profileClient->PushTransaction(
            "/inventory/buy", fmt::format("product={}{}", idx, purchase->discounted ? "&discounted=1" : ""), now);
    } catch (const FileError& error) {
        Log::Error("The purchase could not be queued, and nothing is bought: {}", error.what());
        return;
    }
    // Takes the verdict of the check above instead of judging again, so what is applied here
    // matches what was queued.
    StoreRules::Buy(block, productDatabase->Catalogue(), idx, *purchase, CouponsToVault(giftClient));
    profileClient->SaveVarointCache();
}

}  // namespace hoplark
