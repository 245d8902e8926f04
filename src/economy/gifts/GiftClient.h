#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "core/singletons/SceneSingleton.h"
#include "economy/rules/VaultDocument.h"

namespace hoplark {

class DatabaseObjectId;
class InventoryClient;
class ProductDatabase;
class ProfileClient;
struct WebRequestResponse;

/// One entry of the player's copy of the prize vault.
struct GiftInfo : VaultGift {
    using VaultGift::IsExpired;
    /// By the game's clock.
    bool IsExpired() const;
};

/// The player's copy of the prize vault, and every change to it, each queued for the backend. It is also the one road
/// by which a bundle that is not a game's reward reaches the profile.
class GiftClient : public SceneSingleton<GiftClient> {
public:
    using VaultMap = std::map<std::string, GiftInfo>;

    /// Made, to last across scenes, when no scene has one, so that a reward always has a road to the profile.
    static Ref<GiftClient> Instance() {
        AllowLazyInstantiation() = true;
        return SceneSingleton::Instance();
    }

    /// Replaced whole by every reload: fetch it each time, do not keep it.
    const VaultMap& Vault() const { return *vault_; }
    int UpdateCounter() const { return updateCounter_; }

    void Synchronize();
    /// Only when the last reply is more than half a minute old.
    void SynchronizeSoft();

    /// Adds currencies and experience, unlocks and owns items, and makes a pending gift of each item that cannot enter
    /// the inventory. Queues nothing: the caller's own transaction tells the backend.
    void AddBundleToInventoryLocal(const RewardBundle& bundle);
    /// Moves one owned product into the vault, and queues "/gift/create".
    void CreateGift(int idx);
    void CreateGiftLocal(int idx, int count);
    void CreateGiftLocal(const RewardBundle& bundle);

    void Redeem(const std::string& code);
    void Expire(const std::string& code);
    void SellBack(const std::string& code);
    void Send(const std::string& code, const DatabaseObjectId& friendId);
    void Denotify(const std::string& code);

    void LoadFromJSON(const Json& document);
    void SaveCache();

    /// Start-up is done: the cache is read and the first list asked for.
    bool IsReady() const { return isReady_; }
    /// A vault list is on its way, or due.
    bool Synchronizing() const { return wrr || syncDue_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Routine StartUp();
    void LoadCache();
    void HandOverCoupons();
    /// Replaces the vault with the document's entries; false, with the vault as it was, for a document without them.
    bool TryLoad(const Json& document, std::string_view source);
    void ApplyReply(const Json& reply);
    /// After each removal: the cache, and a list asked for before it, which may still hold the gift.
    void Removed();
    /// Says whether it is queued; what cannot be, on a full disk, is logged and must change nothing.
    bool Queue(std::string_view handler, const std::string& query);
    bool Started(std::string_view operation);

    std::shared_ptr<VaultMap> vault_ = std::make_shared<VaultMap>();
    int updateCounter_ = 0;
    Ref<ProductDatabase> productDatabase;
    Ref<InventoryClient> inventoryClient;
    Ref<ProfileClient> profileClient;
    std::shared_ptr<WebRequestResponse> wrr;
    uint64_t syncTime = 0;
    uint64_t lastUpdateTime = 0;
    bool replyOutdated_ = false;  ///< the pending list was asked for before a removal
    bool syncDue_ = false;        ///< ask for the list once the caller's own transaction is queued
    /// Pending gifts made since the list was last asked for: kept by code, since a gift and the request can fall in one
    /// millisecond.
    std::set<std::string> madeWhileListing_;
    bool isReady_ = false;
};

}  // namespace hoplark
