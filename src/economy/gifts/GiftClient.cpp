/*
 * Holds the player's vault as a map from code to gift and changes it ahead of the backend.
 * Redeeming, selling, sending or expiring a gift queues a transaction, then edits the map at once;
 * a later list from the backend replaces the map. StartUp reads the cached map, adds early gifts,
 * moves held coupons over and asks for the first list, and OnFrame takes each reply when it has
 * come. Gifts made here carry a "__" code, and flags and a set of codes deal with changes that
 * cross a list on its way.
 */
#include "economy/gifts/GiftClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "core/files/LoadStoreUtilities.h"
#include "economy/ProfileReady.h"
#include "economy/inventory/Inventory.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/InventoryRules.h"
#include "economy/rules/VaultDocument.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr std::string_view kPendingPrefix = "__";
constexpr uint64_t kSoftSyncMs = 30000;

uint64_t Now() {
    return WebUtilities::UnixEpochMilliseconds();
}

GiftInfo FromDocument(VaultGift gift) {
    return {std::move(gift)};
}

const VaultGift& ToDocument(const GiftInfo& gift) {
    return gift;
}

}  // namespace

bool GiftInfo::IsExpired() const {
    return IsExpired(Now());
}

void GiftClient::OnStart() {
    Start(StartUp());
}

// Each wait guards the next step: the coupon handover needs the product table, and the cache
// file's path comes from the profile client. If either singleton is absent the routine ends and
// isReady_ stays false.
Routine GiftClient::StartUp() {
    productDatabase = ProductDatabase::Instance();
    if (!productDatabase) co_return;
    co_await Until([&] { return productDatabase->IsReady(); });
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    co_await Until([&] { return ProfileReady(profileClient); });
    inventoryClient = InventoryClient::Instance();
    const std::shared_ptr<VaultMap> early = std::exchange(vault_, std::make_shared<VaultMap>());
    LoadCache();
    // Gifts that a reward made before the cache was read; their transactions are queued before the first list.
    for (const auto& [code, gift] : *early) CreateGiftLocal(gift.contents);
    HandOverCoupons();
    Synchronize();
    ++updateCounter_;
    isReady_ = true;
}

void GiftClient::LoadCache() {
    const Files::Path file = profileClient->PlayerFile("GiftCache");
    if (!Files::Exists(file)) return;
    try {
        // TryLoad logs a document it cannot read and returns false; the catch is for what reading
        // the file throws. Neither stops start-up, and the first list can still fill the vault.
        if (!TryLoad(LoadStoreUtilities::LoadJSON(file), "cache")) vault_ = std::make_shared<VaultMap>();
    } catch (const std::exception& error) {
        Log::Error("The gift cache could not be read, so the vault starts empty: {}", error.what());
    }
}

/// Coupons are held only as gifts; any that the block still counts go to the vault now.
void GiftClient::HandOverCoupons() {
    for (const ProductFacts& product : productDatabase->Catalogue().All()) {
        if (product.type != ProductType::Coupon) continue;
        // Read once before the loop, because each CreateGift takes an item out of the same block.
        const int held = profileClient->Varoint().InvNum[product.idx];
        for (int i = 0; i < held; ++i) CreateGift(product.idx);
    }
}

void GiftClient::Synchronize() {
    if (!profileClient) return;
    // A live request is left to finish rather than doubled, while an aborted one is dropped and
    // replaced.
    if (wrr) {
        if (!wrr->abort) return;
        wrr.reset();
    }
    syncTime = Now();
    // The flag and the set describe the request about to be sent, so both start afresh with it.
    replyOutdated_ = false;
    madeWhileListing_.clear();
    std::string url = "/gift/list?";
    profileClient->AppendDeviceKey(url);
    wrr = profileClient->SendRequest(std::move(url), false);
    wrr->autoAbort = true;
    profileClient->RetryConnection();
}

void GiftClient::SynchronizeSoft() {
    // 0 means no list has been applied since launch. The time moves only when a list is read
    // successfully, so after a failed one the next call may ask again at once.
    if (lastUpdateTime == 0 || Now() - lastUpdateTime > kSoftSyncMs) Synchronize();
}

void GiftClient::OnFrame() {
    if (std::exchange(syncDue_, false)) Synchronize();
    if (!wrr) return;
    // An aborted request changes nothing in the vault; the next Synchronize asks anew.
    if (wrr->abort) {
        wrr.reset();
        return;
    }
    if (!wrr->finished) return;
    // Emptied before the reply is handled, since Synchronize returns early while wrr holds a live
    // request, and the call below would then do nothing.
    const std::shared_ptr<WebRequestResponse> reply = std::exchange(wrr, {});
    // A reply that predates a removal is discarded whole: applying it could bring back a gift the
    // player has already redeemed or sent.
    if (replyOutdated_) {
        Synchronize();
        return;
    }
    ApplyReply(reply->response);
}

void GiftClient::ApplyReply(const Json& reply) {
    // TryLoad puts a new map in vault_; this pointer keeps the previous one alive so that pending
    // gifts can be carried over from it.
    const std::shared_ptr<VaultMap> old = vault_;
    if (!TryLoad(reply, "list")) return;
    lastUpdateTime = Now();
    // Pending gifts made while the list was on its way may not be in it yet. Whether the backend's gift for one is
    // depends on whether its transaction went before the list or after, so such a gift is kept and the list asked for
    // again, which the transaction cannot overtake.
    for (const auto& [code, gift] : *old) {
        // Pending gifts made before the request are not carried over: the backend's list stands in
        // their place.
        if (!madeWhileListing_.contains(code)) continue;
        vault_->insert_or_assign(code, gift);
        syncDue_ = true;
    }
    madeWhileListing_.clear();
    SaveCache();
    ++updateCounter_;
}

bool GiftClient::TryLoad(const Json& document, std::string_view source) {
    try {
        std::vector<VaultDocument::Entry> entries = VaultDocument::Read(document);
        // The new map is built apart and swapped in only when complete, so a document that fails
        // halfway leaves the vault untouched. If a code occurs twice, the later entry wins.
        auto vault = std::make_shared<VaultMap>();
        for (auto& [code, gift] : entries) vault->insert_or_assign(code, FromDocument(std::move(gift)));
        vault_ = std::move(vault);
        ++updateCounter_;
        return true;
    } catch (const JsonError& error) {
        Log::Error("The vault's {} could not be read: {}", source, error.what());
        return false;
    }
}

void GiftClient::LoadFromJSON(const Json& document) {
    TryLoad(document, "document");
}

void GiftClient::SaveCache() {
    // The file belongs to the player, so without a profile client there is no path to write to. A
    // failed write is logged and the vault in memory stays as it is.
    if (!profileClient) return;
    Json entries = Json::Array();
    for (const auto& [code, gift] : *vault_) entries.Add(VaultDocument::WriteEntry(code, ToDocument(gift), false));
    try {
        LoadStoreUtilities::StoreJSON(profileClient->PlayerFile("GiftCache"), Json::Object({{"vault", entries}}));
    } catch (const FileError& error) {
        Log::Error("The gift cache could not be written: {}", error.what());
    }
}

/// A reward may come before start-up is done: it needs only the product table and the profile.
bool GiftClient::Started(std::string_view operation) {
    if (!productDatabase) productDatabase = ProductDatabase::Instance();
    if (!profileClient) profileClient = ProfileClient::Instance();
    if (productDatabase && productDatabase->IsReady() && profileClient && profileClient->ReadyForAction()) return true;
    Log::Error("The vault cannot {} before the profile is ready", operation);
    return false;
}

bool GiftClient::Queue(std::string_view handler, const std::string& query) {
    try {
        profileClient->PushTransaction(handler, query);
        return true;
    } catch (const FileError& error) {
        Log::Error("The vault's {} could not be queued, and nothing changes: {}", handler, error.what());
        return false;
    }
}

void GiftClient::AddBundleToInventoryLocal(const RewardBundle& bundle) {
    if (!Started("take a bundle")) return;
    // The two callbacks differ in who tells the backend: an item becomes a local gift, covered by
    // the caller's transaction, while a coupon goes through CreateGift, which queues its own.
    const bool madeGifts = InventoryRules::ApplyBundle(
        profileClient->Varoint(), productDatabase->Catalogue(), bundle,
        [this](int idx, int count) { CreateGiftLocal(idx, count); }, [this](int coupon) { CreateGift(coupon); });
    profileClient->SaveVarointCache();
    // A frame later, so that the caller's transaction, which makes the backend's gifts, goes before the request.
    if (madeGifts) syncDue_ = true;
}

void GiftClient::CreateGift(int idx) {
    if (!Started("make a gift") || !CheckProductIdx(idx)) return;
    Log::Info("Create Gift: {}", idx);
    // Queued before anything is touched, so a failure leaves the product owned and makes no gift.
    if (!Queue("/gift/create", fmt::format("product={}", idx))) return;
    InventoryRules::RemoveOwnedItem(profileClient->Varoint(), productDatabase->Catalogue(), idx);
    profileClient->SaveVarointCache();
    CreateGiftLocal(idx, 1);
    // Comes last, so that the transaction is queued ahead of the list request. With no request
    // under way, the local gift is also not in madeWhileListing_ and gives way to the backend's
    // entry.
    Synchronize();
}

void GiftClient::CreateGiftLocal(int idx, int count) {
    if (!CheckProductIdx(idx)) return;
    RewardBundle bundle;
    // Makes one gift holding the whole count: (7, 3) gives a single gift with three of product 7.
    bundle.items[idx] = count;
    CreateGiftLocal(bundle);
}

void GiftClient::CreateGiftLocal(const RewardBundle& bundle) {
    // Assigned inside the loop's condition, so it ends as the first free code: with the counter at
    // 4 and "__4" taken, the counter moves to 5 and the code is "__5".
    std::string code;
    // A cached pending gift may hold a number that the counter, which starts again at each launch, would reach.
    while (vault_->contains(code = fmt::format("{}{}", kPendingPrefix, updateCounter_))) ++updateCounter_;
    vault_->insert_or_assign(code, GiftInfo{{.created = Now(), .contents = bundle}});
    if (wrr) madeWhileListing_.insert(code);
    // Serves two ends: it marks the vault as changed and moves the next pending code on.
    ++updateCounter_;
    SaveCache();
}

// Call it after the erase, so that the cache is written without the gift. A list asked for later
// needs no mark, because the removal's transaction is already queued.
void GiftClient::Removed() {
    ++updateCounter_;
    SaveCache();
    if (wrr) replyOutdated_ = true;
}

void GiftClient::Redeem(const std::string& code) {
    const auto found = vault_->find(code);
    if (found == vault_->end() || !Started("redeem")) return;
    // A copy, since the erase below destroys the entry before its contents are applied.
    const RewardBundle contents = found->second.contents;
    // Queued first: a coupon in a pack then reaches the backend's vault after the redemption that gives it.
    if (!Queue("/gift/redeem", "code=" + WebUtilities::UrlEncode(code))) return;
    vault_->erase(found);
    Removed();
    AddBundleToInventoryLocal(contents);
}

void GiftClient::Expire(const std::string& code) {
    const auto found = vault_->find(code);
    // Unlike the other changes, this one also requires that the gift has run out by the game's
    // clock.
    if (found == vault_->end() || !found->second.IsExpired() || !Started("expire")) {
        Log::Error("Cannot expire this vault entry");
        return;
    }
    if (!Queue("/gift/expire", "code=" + WebUtilities::UrlEncode(code))) return;
    vault_->erase(found);
    Removed();
}

void GiftClient::SellBack(const std::string& code) {
    const auto found = vault_->find(code);
    if (found == vault_->end() || !Started("sell")) {
        Log::Error("Try to sell vault code that doesn't exist");
        return;
    }
    if (!Queue("/gift/sellback", "code=" + WebUtilities::UrlEncode(code))) return;
    // Selling gives the gift's sellback bundle instead of its contents, copied before the erase
    // for the same reason as in Redeem.
    const RewardBundle sellback = found->second.sellback;
    vault_->erase(found);
    Removed();
    AddBundleToInventoryLocal(sellback);
}

void GiftClient::Send(const std::string& code, const DatabaseObjectId& friendId) {
    const auto found = vault_->find(code);
    if (found == vault_->end() || !Started("send")) {
        Log::Error("Try to gift vault code that doesn't exist");
        return;
    }
    if (!Queue("/gift/send", fmt::format("code={}&friend={}", WebUtilities::UrlEncode(code), friendId.ToString())))
        return;
    // The gift leaves at once, without waiting for the backend's answer, and the sender receives
    // nothing for it.
    vault_->erase(found);
    Removed();
}

void GiftClient::Denotify(const std::string& code) {
    const auto found = vault_->find(code);
    if (found == vault_->end() || !Started("denotify")) return;
    if (!Queue("/gift/denotify", "code=" + WebUtilities::UrlEncode(code))) return;
    // The gift stays in the vault, so Removed is not called.
    found->second.notify = false;
}

}  // namespace hoplark
