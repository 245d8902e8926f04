#include <cmath>
#include <numbers>

#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/screen/CustomiserGUI.h"
#include "backend/ProfileClient.h"
#include "drive/Sights.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/prizes/VendorClient.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/InventoryRules.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/layout/UiRect.h"
#include "lobby/shop/LobbyShop.h"
#include "lobby/shop/PrizeVendor.h"
#include "lobby/vault/VaultGUI.h"
#include "play/LobbyVisit.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

constexpr int kPrice = 3;  // the tuning's price of one play

/// The prize vendor at the shop, played with the mouse: the shopkeeper's offer, the token dragged into the slot and
/// the handle turned round, the capsule; and the backend's record of it after a restart.
struct PrizeVendorRoad : LobbyVisit {
    static PrizeVendor& Vendor() { return *Named("Vendor").Get<PrizeVendor>(); }
    static std::string Profile() { return ProfileClient::Instance()->Profile().ToString(); }
    static int Tokens() { return ProfileClient::Instance()->Varoint().LarkTokens; }

    /// The server's own record of the player, read with the game stopped.
    struct Record {
        VarointData block;
        size_t vaultGifts = 0;
    };
    Record ReadServer(const std::string& profile) {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        return {Profiles::ReadBlock(database, profile), Vaults::List(database, profile).size()};
    }
    void WriteServer(const std::string& profile, const VarointData& block) {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        Profiles::WriteBlock(database, profile, block);
    }
    /// Quits once the backend has confirmed every play, and returns the block as the game had it then.
    std::string QuitWhenSent() {
        driver->WaitUntil([] { return ProfileClient::Instance()->WaitingTransactions() == 0; }, "the plays to be sent");
        std::string block = ProfileClient::Instance()->Varoint().ToJSON();
        driver.reset();
        return block;
    }

    /// The outfit on the player's figure, by its product's name.
    static std::string Outfit() {
        const Ref<Node> body = Named("Player").FindNamed("Body");
        return body ? AvatarParts::ProductName(*body->Get<SkinnedMeshRenderer>(), AvatarParts::kOutfitMaterial) : "";
    }

    static Vec2 PlaceOf(std::string_view name) {
        for (const Sight& sight : LookAtScreen())
            if (sight.name == name && sight.reachable) return sight.place;
        throw DriveError(fmt::format("'{}' is not on the screen", name));
    }
    /// Where to touch a control of that name that lies inside this node's rectangle.
    static Vec2 PlaceOf(std::string_view name, const Node& within) {
        const UiRect& rect = *within.Get<UiRect>();
        for (const Sight& sight : LookAtScreen())
            if (sight.name == name && sight.reachable && rect.ContainsScreenPoint(sight.place)) return sight.place;
        throw DriveError(fmt::format("'{}' is not on the screen in '{}'", name, within.Name()));
    }

    /// From the shopkeeper's bubble through the offer of the prize machine to its window.
    void AskTheShopkeeperForAGo() {
        driver->Tap("TalkShop");
        driver->WaitForText("make jumpers look super cool.");
        driver->Tap("ButtonNext");
        driver->WaitForText("silly socks!");
        driver->Tap("ButtonNo");
        driver->WaitForText("from the prize machine.");
        driver->Tap("ButtonNext");
        driver->WaitForText("Want a go?");
        driver->Tap("ButtonYes");
        driver->WaitForText("all the way round!");
        driver->Tap("ButtonNext");
        driver->WaitForText("to receive an Epic Outfit?");
    }

    /// The token dragged down into the slot, the handle turned once round with the button held, and the capsule.
    void PlayTheMachine() {
        const Vec2 token = PlaceOf("Token");
        driver->Swipe(token, token - Vec2(0, Screen::Height() * 0.3f), 0.6f);
        ASSERT_EQ(Vendor().State(), VendorState::Turn) << "the token is in the slot";
        Picture("vendor-turn.png");
        TurnTheHandle(400);
        driver->Wait(0.5f);
        Picture("vendor-capsule.png");
        driver->WaitUntil([] { return Vendor().State() == VendorState::Done; }, "the capsule to open");
        driver->Wait(2);
    }

    /// Round the handle's middle, clockwise, with the mouse's button held.
    void TurnTheHandle(float degrees) {
        using Kind = InputEvent::Kind;
        const Vec2 centre = PlaceOf("Handle");
        const float radius = Screen::Height() * 0.08f;
        const auto at = [&](float angle) {
            const float radians = angle * std::numbers::pi_v<float> / 180;
            return centre + radius * Vec2(std::cos(radians), std::sin(radians));
        };
        constexpr float kStart = 90, kDegreesPerFrame = 6;
        driver->Post({.kind = Kind::MouseMove, .position = at(kStart)});
        driver->Post({Kind::KeyDown, Key::MouseLeft});
        driver->Step();
        for (float turned = 0; turned < degrees; turned += kDegreesPerFrame) {
            driver->Post({.kind = Kind::MouseMove, .position = at(kStart - turned)});
            driver->Step();
        }
        driver->Post({Kind::KeyUp, Key::MouseLeft});
        driver->Step();
    }

    /// Out of the window, back to the hall.
    void Close() {
        driver->Tap("Close");
        driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
        driver->Wait(0.5f);
    }
};

TEST_F(PrizeVendorRoad, AMouseWinsACapsuleAndADoubleAndTheBackendAgreesAfterEachRestart) {
    Enter();
    driver->WaitUntil([] { return VendorClient::Instance() && VendorClient::Instance()->IsReady(); }, "the vendor");
    const std::string profile = Profile();
    const ProductCatalogue products = ProductDatabase::Instance()->Catalogue();
    std::vector<int> prizes;
    for (const int idx : VendorClient::Instance()->GetPrizes()) prizes.push_back(idx);
    driver.reset();
    // The fixture: tokens for a play, as a few games would have brought them.
    Record start = ReadServer(profile);
    start.block.LarkTokens = kPrice + 1;
    WriteServer(profile, start.block);

    Open();
    driver->PointWithMouse(true);
    ASSERT_EQ(Tokens(), kPrice + 1);
    WalkTo(Point("Shop").WalkPosition);
    // The hall's picture with the mannequin in it.
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
    Picture("vendor-shop.png");
    // By the stand, its arrows turn through the looks.
    LobbyShop& shop = *Named("Mannequin").Get<LobbyShop>();
    driver->WaitUntil([] { return Named("MannequinArrows").At("Float")->IsActive(); }, "the mannequin's arrows");
    driver->WaitUntil([&] { return !shop.switching; }, "the mannequin to stand ready");
    const int look = shop.at;
    driver->Tap("LookOn");
    driver->WaitUntil([&] { return shop.at != look && !shop.switching; }, "the next look");
    EXPECT_EQ(shop.at, (look + 1) % static_cast<int>(prizes.size()));
    driver->Wait(0.5f);
    Picture("vendor-mannequin.png");
    AskTheShopkeeperForAGo();
    EXPECT_FALSE(Named("Mannequin").Get<LobbyShop>()->IsCycling())
        << "the mannequin stands still while the shop is open";
    Picture("vendor-ask.png");
    driver->Tap("Yes, please!");
    driver->Wait(0.5f);
    Picture("vendor-token.png");
    PlayTheMachine();
    Picture("vendor-prize.png");
    const int won = Vendor().PrizeIdx();
    EXPECT_THAT(prizes, testing::Contains(won));
    EXPECT_FALSE(Vendor().Result().vault);
    EXPECT_TRUE(Inventory::Instance()->IsOwned(won));
    EXPECT_EQ(Tokens(), 1);
    EXPECT_FALSE(Named("UI").At("Screen/Vendor/Window/Body/Play/Prize/Buttons/Redo")->IsActive())
        << "one token does not pay for another go";
    const size_t vaultBefore = GiftClient::Instance()->Vault().size();
    // "Wear it!" takes the player into the dressing room, wearing the prize.
    driver->Tap("Wear it!");
    driver->WaitForScene("Customization");
    driver->WaitUntil([] { return Scenes::Find<CustomiserGUI>()->IsSetUp(); }, "the dressing room");
    const std::string prizeOutfit = CharacterCustomizer::Instance()->MakeCustomizationSetFromPack(won).bodywear->Name();
    driver->WaitUntil([&] { return Outfit() == prizeOutfit; }, "the prize to be put on");
    driver->Wait(1);
    Picture("vendor-wear.png");
    const std::string played = QuitWhenSent();

    const Record first = ReadServer(profile);
    EXPECT_EQ(first.block.ToJSON(), played) << "the backend paid the prize that the game showed, at the same price";
    EXPECT_EQ(first.block.LarkTokens, 1);
    EXPECT_TRUE(InventoryRules::IsOwned(first.block, won));
    EXPECT_EQ(first.vaultGifts, vaultBefore);
    // The fixture for a double: every outfit of the machine owned, and tokens for a go.
    VarointData owned = first.block;
    for (const int idx : prizes) InventoryRules::AddOwnedItem(owned, products, idx, 1);
    owned.LarkTokens = 2 * kPrice;
    WriteServer(profile, owned);

    Open();
    driver->PointWithMouse(true);
    EXPECT_EQ(Tokens(), 2 * kPrice) << "the backend's block replaced the game's";
    EXPECT_TRUE(Inventory::Instance()->IsOwned(won));
    EXPECT_EQ(GiftClient::Instance()->Vault().size(), first.vaultGifts);
    WalkTo(Point("Shop").WalkPosition);
    AskTheShopkeeperForAGo();
    driver->Tap("Yes, please!");
    driver->Wait(0.5f);
    PlayTheMachine();
    EXPECT_TRUE(Vendor().Result().vault);
    EXPECT_TRUE(driver->Shows("It waits in your Prize Vault")) << "the sell-back offer came by itself";
    Picture("vendor-double.png");
    driver->Tap("Okay");
    EXPECT_TRUE(Named("UI").At("Screen/Vendor/Window/Body/Play/Prize/Buttons/Sell")->IsActive());
    EXPECT_EQ(Tokens(), kPrice);
    const size_t vaultAfter = GiftClient::Instance()->Vault().size();
    EXPECT_EQ(vaultAfter, first.vaultGifts + 1);
    // A second go, from the redo button, which the tokens cover.
    driver->Tap("Again!");
    driver->Wait(0.5f);
    PlayTheMachine();
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(GiftClient::Instance()->Vault().size(), vaultAfter + 1);
    const int sold = Vendor().PrizeIdx();

    // This double is sold: its offer leads to the vault, whose row of it has the sell button.
    driver->WaitForText("It waits in your Prize Vault");
    driver->WaitUntil([] { return ProfileClient::Instance()->WaitingTransactions() == 0; }, "the plays to be sent");
    driver->Tap("To the vault");
    VaultGUI& vault = *Named("Vault").Get<VaultGUI>();
    const auto rowOf = [&]() -> Ref<Node> {
        for (const auto& [code, gift] : GiftClient::Instance()->Vault())
            if (gift.contents.firstProduct() == sold && vault.Entries().contains(code)) return vault.Entries().at(code);
        return {};
    };
    driver->WaitUntil([&] { return rowOf() && rowOf()->At("Buttons/Sell")->IsActive(); }, "the double's row");
    driver->Wait(1);
    Picture("vendor-vault.png");
    EXPECT_FALSE(Named("UI").At("Screen/Vendor/Window")->IsActive()) << "the vendor made way for the vault";
    EXPECT_TRUE(Named("Mannequin").Get<LobbyShop>()->IsCycling()) << "the shop is closed";
    const int larkBucks = ProfileClient::Instance()->Varoint().LarkBucks;
    driver->Touch(PlaceOf("Sell", *rowOf()));
    driver->WaitForText("Lark Bucks?");
    driver->Tap("Yes!");
    driver->WaitUntil([&] { return ProfileClient::Instance()->Varoint().LarkBucks > larkBucks; }, "the sale");
    driver->Wait(1);
    driver->Tap("Close");
    driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
    driver->Wait(0.5f);
    Picture("vendor-after-vault.png");
    EXPECT_EQ(GiftClient::Instance()->Vault().size(), vaultAfter) << "the one sold is gone";
    const std::string doubled = QuitWhenSent();

    const Record second = ReadServer(profile);
    EXPECT_EQ(second.block.ToJSON(), doubled);
    EXPECT_EQ(second.block.LarkTokens, 0);
    EXPECT_GT(second.block.LarkBucks, larkBucks) << "the backend paid the sale";
    EXPECT_EQ(second.vaultGifts, vaultAfter);
    Open();
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(GiftClient::Instance()->Vault().size(), second.vaultGifts);
}

}  // namespace
}  // namespace hoplark
