#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/screen/CustomiserGUI.h"
#include "backend/ProfileClient.h"
#include "economy/inventory/Inventory.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "minigame/game/MiniGame.h"
#include "play/GameRecords.h"
#include "play/LobbyVisit.h"
#include "server/BackendService.h"
#include "server/store/Profiles.h"

namespace hoplark {
namespace {

constexpr int kFunds = 500;
constexpr int kPirateOutfit = 188, kPirateOutfitPrice = 200;
constexpr int kBobbleHat = 209, kBobbleHatPrice = 60;
constexpr int kDressUp = 3;  ///< the costumes' group

/// A player goes from Stitch in the lobby into the dressing room by mouse, buys an outfit and a hat, and wears them in
/// the lobby and in a game.
class DressingRoom : public LobbyVisit {
protected:
    /// The outfit on the body of the player's figure, by its product's name.
    static std::string Outfit(Node& figure) {
        const Ref<Node> body = figure.FindNamed("Body");
        return body ? AvatarParts::ProductName(*body->Get<SkinnedMeshRenderer>(), AvatarParts::kOutfitMaterial) : "";
    }
    static bool Wears(Node& figure, std::string_view item) {
        return Outfit(figure) == item || static_cast<bool>(figure.FindNamed(item));
    }

    /// Gives the backend's profile LarkBucks to spend, while the game is not running; the next start takes them.
    void Fund(const std::string& profile) {
        driver.reset();
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        VarointData block = Profiles::ReadBlock(database, profile);
        block.LarkBucks = kFunds;
        Profiles::WriteBlock(database, profile, block);
    }

    void TalkToStitch() {
        WalkTo(Point("Shop").WalkPosition, 1.5f);
        Picture("wardrobe-corner.png");
        driver->Tap("TalkShop");
        driver->WaitForText("I'm Stitch.");
        driver->Wait(1);
        Picture("wardrobe-stitch.png");
        driver->Tap("ButtonNext");
        driver->WaitForText("Do you want new clothes?");
        driver->Tap("ButtonYes");
        driver->WaitForText("Come in! Mind the pins.");
        driver->Tap("ButtonNext");
        driver->WaitForScene("Customization");
        driver->WaitUntil([] { return Scenes::Find<CustomiserGUI>()->IsSetUp(); }, "the dressing room");
    }
};

TEST_F(DressingRoom, APlayerBuysAnOutfitByMouseAndWearsItInTheLobbyAndInAGameAndTheBackendAgrees) {
    Open();
    const std::string profile = ProfileClient::Instance()->Profile().ToString();
    Fund(profile);
    Open();
    driver->PointWithMouse(true);
    ASSERT_EQ(ProfileClient::Instance()->Varoint().LarkBucks, kFunds);

    TalkToStitch();
    driver->Wait(1);
    Picture("wardrobe-open.png");
    Node& avatar = Named("Player");
    // The pirate's outfit is among the costumes, which open out beside their heading.
    driver->Tap(std::to_string(kDressUp));
    driver->Wait(0.5f);
    Picture("wardrobe-costumes.png");
    driver->Tap(std::to_string(kPirateOutfit));
    driver->Tap("HatsTab");
    driver->Tap(std::to_string(kBobbleHat));
    driver->WaitForText(std::to_string(kPirateOutfitPrice + kBobbleHatPrice));
    EXPECT_EQ(Outfit(avatar), "BW_Pirate");
    EXPECT_TRUE(Wears(avatar, "HW_BobbleHat"));
    Picture("wardrobe-dressed.png");

    // "BUY" opens the basket with both pieces, and the purchase leaves "OK" to go.
    driver->Tap("Done");
    driver->WaitForText("Buy all of these and wear them?");
    driver->Wait(0.5f);
    Picture("wardrobe-basket.png");
    driver->Tap("Yes");
    driver->WaitUntil([] { return Inventory::Instance()->IsOwned(kPirateOutfit) && Named("OK").IsActive(); },
                      "the purchase");
    EXPECT_EQ(ProfileClient::Instance()->Varoint().LarkBucks, kFunds - kPirateOutfitPrice - kBobbleHatPrice);
    EXPECT_TRUE(Inventory::Instance()->IsOwned(kBobbleHat));
    driver->Wait(1);
    Picture("wardrobe-bought.png");
    driver->Tap("Done");

    // Back in the lobby the avatar wears the new look, and so it does in Zoveze's game.
    driver->WaitForScene("Lobby");
    // The avatar steps out of the dressing room at the shop, and the player has it back.
    driver->WaitUntil(
        [] {
            return Distance(Avatar().Position(), Point("CustomizationLeave").WalkPosition->Position()) < 1 &&
                   Avatar().Get<LobbyCharacterController>()->IsControllable() &&
                   CharacterCustomizer::Instance()->IsFinished();
        },
        "the way back");
    driver->Wait(1);
    EXPECT_EQ(Outfit(Avatar()), "BW_Pirate");
    EXPECT_TRUE(Wears(Avatar(), "HW_BobbleHat"));
    Picture("wardrobe-lobby.png");
    WalkTo(Point("DodgeEm").WalkPosition);
    driver->Tap("TalkZoveze");
    driver->WaitUntil([] { return DialogueRunner::Current().IsRunning(); }, "Zoveze's dialogue");
    for (int lines = 0; lines < 10 && !driver->Shows("Yes"); ++lines) {
        driver->WaitForText(Named("UI").Get<UIManager>()->CurrentText());
        driver->Tap("ButtonNext");
        driver->Wait(0.5f);
    }
    driver->Tap("ButtonYes");
    driver->Tap("ButtonNext");
    driver->WaitUntil([] { return Named("UI").At("Screen/Difficulty/Window")->IsActive(); }, "the difficulties");
    driver->Tap("Easy");
    driver->WaitForScene("Zoveze");
    driver->WaitUntil(
        [] { return MiniGame::GetInstance() && MiniGame::GetInstance()->GameState == MiniGame::eGameStates::Play; },
        "play");
    Node& jumper = Named("Player");
    EXPECT_EQ(Outfit(jumper), "BW_Pirate");
    EXPECT_TRUE(Wears(jumper, "HW_BobbleHat"));
    Picture("wardrobe-game.png");

    // After a restart the backend's inventory and LarkBucks are the game's, and the look is kept.
    const VarointData played = ProfileClient::Instance()->Varoint();
    driver.reset();
    {
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        const VarointData server = Profiles::ReadBlock(database, profile);
        EXPECT_EQ(server.LarkBucks, kFunds - kPirateOutfitPrice - kBobbleHatPrice);
        EXPECT_EQ(server.LarkBucks, played.LarkBucks);
        EXPECT_EQ(server.InvOwn, played.InvOwn);
    }
    Enter();
    driver->WaitUntil([] { return Inventory::Instance()->IsReady(); }, "the inventory");
    EXPECT_TRUE(Inventory::Instance()->IsOwned(kPirateOutfit));
    EXPECT_TRUE(Inventory::Instance()->IsOwned(kBobbleHat));
    EXPECT_EQ(ProfileClient::Instance()->Varoint().LarkBucks, played.LarkBucks);
    driver->WaitUntil([] { return CharacterCustomizer::Instance()->IsFinished(); }, "the look");
    EXPECT_EQ(Outfit(Avatar()), "BW_Pirate");
}

}  // namespace
}  // namespace hoplark
