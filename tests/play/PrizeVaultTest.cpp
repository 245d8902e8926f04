#include "backend/ProfileClient.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/rules/InventoryRules.h"
#include "engine/ui/text/Label.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "lobby/vault/VaultGUI.h"
#include "lobby/vault/VaultGUICode.h"
#include "play/GameRecords.h"
#include "play/LobbyVisit.h"
#include "server/BackendService.h"
#include "server/store/Vaults.h"
#include "support/QrReader.h"

namespace hoplark {
namespace {

constexpr int kPartyHat = 208;   // the newcomer's gift, with 100 LarkBucks
constexpr int kNinjaSuit = 191;  // sold back for 25 LarkBucks
constexpr int kFreeJump = 248;   // a coupon, shown at the park's desk
constexpr int kSellback = 25;

/// A player's prize vault, played by mouse from the zip menu's gift button.
class PrizeVault : public LobbyVisit {
protected:
    static VaultGUI& Screen() { return *Named("Vault").Get<VaultGUI>(); }
    static QuestRewardGUI& Popup() { return *Named("QuestReward").Get<QuestRewardGUI>(); }
    static VarointData& Block() { return ProfileClient::Instance()->Varoint(); }
    static std::string Profile() { return ProfileClient::Instance()->Profile().ToString(); }

    std::vector<VaultDocument::Entry> ServerVault(const std::string& profile) const {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        return Vaults::List(database, profile);
    }
    /// Puts a gift into the backend's vault, as a friend's gift or a park's prize would arrive.
    void GiveOnServer(const std::string& profile, const VaultGift& gift) const {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        Vaults::Add(database, profile, gift);
    }
    static std::string CodeOf(const std::vector<VaultDocument::Entry>& vault, int product) {
        for (const auto& [code, gift] : vault) {
            if (gift.contents.firstProduct() == product) return code;
        }
        return "";
    }
    void WaitForTheVaultList(size_t gifts) {
        driver->WaitUntil(
            [&] {
                const Ref<GiftClient> client = GiftClient::Instance();
                return client && client->IsReady() && !client->Synchronizing() && client->Vault().size() == gifts;
            },
            "the vault's list");
    }
};

TEST_F(PrizeVault, APlayerRedeemsOneGiftSellsAnotherAndShowsAThirdByMouseAndTheBackendAgreesAfterARestart) {
    Open();
    const std::string profile = Profile();
    VaultGift suit;
    suit.contents.items[kNinjaSuit] = 1;
    suit.sellback.larkBucks = kSellback;
    GiveOnServer(profile, suit);
    VaultGift coupon;
    coupon.contents.items[kFreeJump] = 1;
    GiveOnServer(profile, coupon);
    const std::vector<VaultDocument::Entry> given = ServerVault(profile);
    ASSERT_EQ(given.size(), 3u) << "the newcomer's gift, the suit and the coupon";
    const std::string couponCode = CodeOf(given, kFreeJump);

    // The gift button beside the menu's tab opens the vault, which asks the backend for its list.
    Picture("vault-lobby.png");
    Node& badge = *Named("VaultButton").At("New");
    driver->WaitUntil([&] { return badge.IsActive(); }, "the vault's \"new\" badge");
    driver->PointWithMouse(true);
    driver->Tap("VaultButton");
    WaitForTheVaultList(3);
    driver->WaitUntil([] { return Screen().Entries().size() == 3; }, "a row for each gift");
    driver->Wait(1);
    Picture("vault-list.png");
    const Driver::Stats drawn = driver->Measure();
    EXPECT_LT(drawn.triangles, 60000);
    EXPECT_LT(drawn.draws, 200);
    std::cout << "the open vault: " << drawn.triangles << " triangles, " << drawn.draws << " draws\n";
    EXPECT_FALSE(Named("Vault").At("Panel/Body/Empty")->IsActive());
    EXPECT_FALSE(badge.IsActiveSelf()) << "seen";
    // The rows' buttons read alike: none has its word squeezed smaller than the others'.
    const auto letters = [](const char* button) {
        for (const auto& [code, row] : Screen().Entries()) {
            if (const Ref<Node> face = row->At(std::string("Buttons/") + button + "/Face/Text"); face->IsActive())
                return face->Get<Label>()->Arranged().FontSize;
        }
        return 0.0f;
    };
    EXPECT_EQ(letters("Redeem"), letters("Code"));
    EXPECT_EQ(letters("Sell"), letters("Code"));
    EXPECT_GT(letters("Code"), 40) << "big enough to read";

    // Redeemed: the party hat and the LarkBucks come in, and the pop-up shows them under the gift's name.
    const int larkBucks = Block().LarkBucks;
    driver->Tap("Take it!");
    driver->WaitUntil([] { return Popup().RewardActive(); }, "the reward pop-up");
    driver->Wait(1);
    Picture("vault-redeemed.png");
    EXPECT_TRUE(driver->Shows("Party Hat"));
    EXPECT_TRUE(Named("QuestReward").At("Overlay/RewardPanel/Stars")->IsActive());
    EXPECT_TRUE(InventoryClient::Instance()->IsOwned(kPartyHat));
    EXPECT_EQ(Block().LarkBucks, larkBucks + 100);
    driver->Tap("Great!");
    driver->WaitUntil([] { return !Named("QuestReward").At("Overlay")->IsActive(); }, "the pop-up to close");

    // Sold, after a question that names the price.
    driver->Tap("Sell");
    driver->WaitForText("Sell this gift for 25 Lark Bucks?");
    driver->Wait(0.5f);
    Picture("vault-sell.png");
    driver->Tap("Yes!");
    driver->WaitUntil([] { return Screen().Entries().size() == 1; }, "the suit to go");
    EXPECT_EQ(Block().LarkBucks, larkBucks + 100 + kSellback);

    // Shown: the coupon's code, which a reader takes from a picture of the screen.
    driver->Tap("Code");
    driver->WaitForText("Show this code at the desk of your park");
    driver->Wait(1);
    const std::filesystem::path picture = dataFolder / "code.png";
    driver->Screenshot(picture);
    Picture("vault-code.png");
    EXPECT_EQ(ReadQrCode(picture), VaultGUICode::GiftLink(couponCode));
    EXPECT_EQ(ReadQrCode(picture), "https://gift.hoplark.app/?code=" + couponCode);
    driver->Tap("Close");
    driver->WaitUntil([] { return !Named("Vault").At("VaultCode/Window")->IsActive(); }, "the code to close");
    driver->Tap("Close");
    driver->WaitUntil([&] { return driver->Offers("VaultButton"); }, "the zip menu to come back");

    for (const auto& [code, gift] : given)
        EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr(code))) << "a code is never logged";

    // The backend has taken every step; after a restart the game's balances and vault are the backend's and agree.
    driver->WaitUntil([&] { return ServerVault(profile).size() == 1; }, "the backend's vault");
    const VarointData played = Block();
    driver.reset();
    Open();
    WaitForTheVaultList(1);
    EXPECT_EQ(GiftClient::Instance()->Vault().begin()->first, couponCode);
    EXPECT_EQ(CodeOf(ServerVault(profile), kFreeJump), couponCode);
    const OnServer server = OnServer::Read(dataFolder.Path(), GameType::Zoveze, GameDifficulty::Easy);
    for (const VarointData* block : {&server.block, static_cast<const VarointData*>(&Block())}) {
        EXPECT_EQ(block->LarkBucks, played.LarkBucks);
        EXPECT_EQ(block->LarkTokens, played.LarkTokens);
        EXPECT_EQ(block->ExpPoints, played.ExpPoints);
        EXPECT_EQ(block->InvOwn, played.InvOwn);
        EXPECT_TRUE(InventoryRules::IsOwned(*block, kPartyHat));
        EXPECT_FALSE(InventoryRules::IsOwned(*block, kNinjaSuit)) << "sold, not redeemed";
    }
}

}  // namespace
}  // namespace hoplark
