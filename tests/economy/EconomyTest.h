#pragma once

#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "economy/EconomyTypes.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/prizes/VendorClient.h"
#include "economy/store/StoreClient.h"
#include "economy/store/TokenClient.h"

namespace hoplark {

/// The economy's clients in a scene, with the profile client, the product table and the real backend with the game's
/// tuning.
class EconomyTest : public BackendTest {
protected:
    static constexpr const char* kScene = R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}, VendorClient: {}}
)";

    /// The wear that products dress the avatar in is of the avatar's folder.
    EconomyTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
    }
    ~EconomyTest() override { Stop(); }

    static GiftClient& Gifts() { return *GiftClient::Instance(); }
    static InventoryClient& Items() { return *InventoryClient::Instance(); }
    static TokenClient& Tokens() { return *TokenClient::Instance(); }
    static StoreClient& Store() { return *StoreClient::Instance(); }
    static VendorClient& Vendor() { return *VendorClient::Instance(); }
    static VarointData& Block() { return Client().Varoint(); }

    /// Starts the game and waits until the economy is ready, online or from the caches.
    void Play() {
        Load(kScene);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil(
            [] { return Items().IsReady() && Gifts().IsReady() && Tokens().IsReady() && Vendor().IsReady(); }));
        Settle();
    }
    void Stop() { Quit(); }
    void Replay() { Stop(), Play(); }

    /// Sends what is queued and, when a vault list is on its way, applies it.
    void Settle() {
        for (int i = 0; i < 50; ++i) {
            Pass();
            RunFrames(2);
            if (!Gifts().Synchronizing()) break;
        }
    }

    /// Gives the backend's profile these balances; the game takes them at its next start.
    void Fund(int larkBucks, int larkTokens = 0) {
        VarointData block = backend.Block(ProfileId());
        block.LarkBucks = larkBucks;
        block.LarkTokens = larkTokens;
        backend.SetBlock(ProfileId(), block);
    }

    std::string ServerBlock() const { return backend.Block(ProfileId()).ToJSON(); }
    static std::string LocalBlock() { return Block().ToJSON(); }

    /// The codes of the vault, in order.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& [code, gift] : Gifts().Vault()) codes.push_back(code);
        return codes;
    }
};

}  // namespace hoplark
