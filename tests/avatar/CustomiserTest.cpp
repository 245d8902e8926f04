#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "avatar/screen/CustomiserButton.h"
#include "avatar/screen/CustomiserGUI.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/EconomyTest.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "economy/products/ProductGroupManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The dressing room's screen in a scene of the economy's clients and the real backend, with the game's product
/// table and price list.
class Customiser : public EconomyTest {
protected:
    static constexpr const char* kRoom = R"(
- {template: services/Customizer}
- name: Kid
  tag: Player
  template: figures/Avatar
  change: {Holder: {Animator: {Controller: customiser/Studio}}}
- {name: Headings, template: services/ProductGroups}
- template: audio/SoundPool
  with: {sounds: [{id: ClothesChanged, audioFile: effects/Sparkle}]}
- {name: UI, template: customiser/Screen, with: {avatar: /Kid}}
)";

    /// The room on the park's kiosk, where it dresses a birthday child and leaves for the park's page.
    static constexpr const char* kKioskRoom = R"(
- {name: Loader}
- {name: Kiosk, FranchiseController: {FranchiseMode: true, WaitLoader: /Loader}}
- {name: Fader, template: scene/Fader}
- {template: services/Customizer}
- name: Kid
  tag: Player
  template: figures/Avatar
  change: {Holder: {Animator: {Controller: customiser/Studio}}}
- {name: Headings, template: services/ProductGroups}
- {name: UI, template: customiser/Screen, with: {avatar: /Kid, fader: /Fader}}
)";

    /// Opens the dressing room for a player with these LarkBucks on the backend, after `prepare`.
    void Open(int larkBucks = 0, const std::function<void()>& prepare = {}, const char* room = kRoom) {
        Play();
        Fund(larkBucks);
        Stop();
        if (prepare) prepare();
        Load(std::string(kScene) + room);
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Items().IsReady() && Gifts().IsReady(); }));
        Settle();
        ASSERT_TRUE(RunUntil([] { return Screen().IsSetUp(); }));
        RunFrames(10);
    }

    void OpenKiosk() {
        content.Provide("scenes/FranchiseSelectionScene.yaml", "[]");
        Open(
            0, [] { StoredSettings::Current().SetString("CurrentBirthday", kBirthdayLook); }, kKioskRoom);
    }
    static constexpr const char* kBirthdayLook = "<Headwear>HW_PirateHat</Headwear><Eyes>EY_AvatarEye00</Eyes>";

    static CustomiserGUI& Screen() { return On<CustomiserGUI>("UI"); }
    static void TapDone() { Named("Done").Get<Button>()->Click(); }
    static CharacterCustomizer& Dresser() { return *CharacterCustomizer::Instance(); }
    /// The button of a product in the screen's tabs, by its index.
    static Node* ButtonOf(int idx) {
        for (const CustomiserGUITab& tab : Screen().tabs) {
            if (const Ref<Node> button = tab.GetButton(idx)) return button.Get();
        }
        return nullptr;
    }
    static bool Priced(int idx) { return ButtonOf(idx)->At("Price")->IsActiveSelf(); }
    static std::string Price(int idx) { return ButtonOf(idx)->At("Price/Amount")->Get<Label>()->Text; }
    void OpenTab(std::string_view name) {
        Named("Tabs").At(name)->Get<Toggle>()->SetOn(true);
        RunFrames();
    }
    /// Taps products on, and lets the price update run.
    void Wear(std::initializer_list<int> products) {
        for (const int idx : products) {
            const Ref<Node> button = Node::Create(std::to_string(idx));
            Screen().ChangeWear(button);
            button->DestroyNow();
        }
        RunFrames(8);
    }
    static std::vector<int> Basket() {
        std::vector<int> indexes;
        for (const ProductEntry& entry : Screen().Basket()) indexes.push_back(entry.id->idx);
        return indexes;
    }
};

TEST_F(Customiser, TheCatalogueShowsWhatIsForSaleAtItsPriceAndLeavesOutWhatIsLocked) {
    Open(0, [] { StoredSettings::Current().SetString("NewestItems", "182;oops;999;182;"); });
    // Free clothes show no price; a sale shows its cut and its price in red; a locked outfit has no button at all.
    EXPECT_FALSE(Priced(181));
    EXPECT_EQ(Price(182), "80");
    EXPECT_FALSE(ButtonOf(182)->At("Sale")->IsActiveSelf());
    EXPECT_EQ(Price(186), "75");
    EXPECT_EQ(ButtonOf(186)->At("Sale/Text")->Get<Label>()->Text, "-25%");
    EXPECT_NE(ButtonOf(186)->At("Price/Amount")->Get<Label>()->Tint, Color::White());
    EXPECT_EQ(ButtonOf(191), nullptr) << "not unlocked";
    // The newest items are marked once, on this visit only.
    EXPECT_TRUE(ButtonOf(182)->At("New")->IsActiveSelf());
    EXPECT_FALSE(ButtonOf(183)->At("New")->IsActiveSelf());
    EXPECT_EQ(StoredSettings::Current().GetString("NewestItems"), "");

    // Locked packs are shown, dark and out of reach, after the sets for sale.
    OpenTab("SetsTab");
    CustomiserButton& locked = *ButtonOf(305)->Get<CustomiserButton>();
    EXPECT_FALSE(locked.button->Interactable);
    EXPECT_TRUE(locked.lockedIcon->IsActiveSelf());
    EXPECT_EQ(locked.icon->Tint.r, 0);
    EXPECT_TRUE(ButtonOf(301)->Get<Button>()->Interactable);
    EXPECT_EQ(Price(301), "400");
    // A scene may switch a button off and on again, but never opens a locked one.
    locked.Lock(true);
    EXPECT_FALSE(locked.button->Interactable);
    CustomiserButton& forSale = *ButtonOf(301)->Get<CustomiserButton>();
    forSale.Lock(false);
    EXPECT_FALSE(forSale.button->Interactable);
    forSale.Lock(true);
    EXPECT_TRUE(forSale.button->Interactable);
}

TEST_F(Customiser, OnlyWhatIsWornAndNotOwnedIsPricedAndEyesAreNeverCharged) {
    Open(1000);
    EXPECT_TRUE(Basket().empty());
    EXPECT_TRUE(Named("OK").IsActive());

    Wear({188, 83});
    EXPECT_EQ(Basket(), std::vector<int>{188}) << "the cat's eyes cost nothing here";
    EXPECT_EQ(Screen().larkbuckPrice->At("Text")->Get<Label>()->Text, "200");
    EXPECT_TRUE(Named("BUY").IsActive());
    EXPECT_FALSE(Named("OK").IsActive());

    // Tapping the worn product again puts it on again, without the sound of a change; another one sounds.
    SoundPoolManager& sounds = *SoundPoolManager::GetInstance();
    ASSERT_TRUE(sounds.isPlaying("ClothesChanged"));
    ASSERT_TRUE(RunUntil([&] { return !sounds.isPlaying("ClothesChanged"); }));
    Wear({83});
    EXPECT_FALSE(sounds.isPlaying("ClothesChanged"));
    EXPECT_EQ(Basket(), std::vector<int>{188});
    Wear({182});
    EXPECT_TRUE(sounds.isPlaying("ClothesChanged"));
}

TEST_F(Customiser, TheBuyWindowStandsItsSlotsCentredAndShrinksThemForFiveOrMore) {
    Open(1000);
    struct Case {
        std::vector<int> worn;
        std::vector<float> offsets;
        float scale;
    };
    const Case cases[] = {
        {{182}, {0}, 1},
        {{182, 206}, {-175, 175}, 1},
        {{182, 206, 102, 107, 110}, {-500, -250, 0, 250, 500}, 0.7f},
    };
    for (const Case& each : cases) {
        Screen().RevertChanges();
        RunFrames(8);
        for (const int idx : each.worn) Wear({idx});
        Screen().CheckOut();
        RunFrames();
        for (size_t i = 0; i < Screen().buyItems.size(); ++i) {
            Node& slot = Screen().buyItems[i]->Owner();
            ASSERT_EQ(slot.IsActiveSelf(), i < each.offsets.size()) << each.worn.size() << " worn, slot " << i;
            if (!slot.IsActiveSelf()) continue;
            EXPECT_EQ(slot.Get<UiRect>()->Offset.x, each.offsets[i]) << each.worn.size() << " worn, slot " << i;
            EXPECT_FLOAT_EQ(slot.LocalScale().x, each.scale);
        }
        EXPECT_TRUE(Screen().confirmBuy->IsActiveSelf());
        // Worded for one product or for more, whether the player can pay or not.
        const bool one = each.worn.size() == 1;
        for (const Ref<Node>& panel : {Screen().confirmBuy, Screen().insufficientBuy}) {
            EXPECT_EQ(panel->At("One")->IsActiveSelf(), one) << each.worn.size() << " worn";
            EXPECT_EQ(panel->At("Many")->IsActiveSelf(), !one) << each.worn.size() << " worn";
        }
        Screen().CancelBuy();
    }
}

TEST_F(Customiser, HeadwearThatHidesARegionLocksTheFaceWearThereAndLeavesItOutOfTheBasket) {
    Open();
    Wear({110, 214});
    const auto usable = [](int idx) { return ButtonOf(idx)->Get<Button>()->Interactable; };
    EXPECT_FALSE(usable(110)) << "the dino hood covers the moustache";
    EXPECT_TRUE(usable(102));
    EXPECT_THAT(Basket(), testing::ElementsAre(214));

    Wear({206});
    EXPECT_TRUE(usable(110));
    EXPECT_THAT(Basket(), testing::ElementsAre(206, 110));
}

// Only what the inventory really sold is shown as owned, whichever tab it is in and however many a tab holds.
TEST_F(Customiser, APurchaseShowsEveryProductThatWasBoughtAsOwnedAndKeepsTheRefusedOneForSale) {
    Open(100);
    OpenTab("FacesTab");
    Wear({188, 102, 107});
    ASSERT_THAT(Basket(), testing::UnorderedElementsAre(188, 102, 107));
    Screen().CheckOut();
    RunFrames();
    EXPECT_TRUE(Screen().insufficientBuy->IsActiveSelf()) << "280 is more than 100";
    EXPECT_FALSE(Screen().confirmBuy->IsActiveSelf());

    Screen().ConfirmBuy();
    RunSeconds(1);
    EXPECT_TRUE(Items().IsOwned(102));
    EXPECT_TRUE(Items().IsOwned(107));
    EXPECT_FALSE(Items().IsOwned(188));
    EXPECT_EQ(Block().LarkBucks, 20);
    EXPECT_FALSE(Priced(102));
    EXPECT_FALSE(Priced(107));
    EXPECT_TRUE(Priced(188));
    EXPECT_EQ(Basket(), std::vector<int>{188});
    EXPECT_TRUE(Named("BUY").IsActive());
    Settle();
    EXPECT_EQ(ServerBlock(), LocalBlock());
}

// A set worn whole is sold at the set's price, not piece by piece, and brings all its pieces.
TEST_F(Customiser, ASetThatIsWornWholeIsSoldAsTheSet) {
    Open(1000);
    Wear({301});
    EXPECT_THAT(Basket(), testing::ElementsAre(301));
    EXPECT_EQ(Screen().CalculateBasket(), 400);
    Screen().ConfirmBuy();
    RunSeconds(1);
    for (const int piece : {301, 188, 205, 104, 109}) EXPECT_TRUE(Items().IsOwned(piece)) << piece;
    EXPECT_EQ(Block().LarkBucks, 600);
    EXPECT_FALSE(Priced(188));

    // Once a piece is swapped, the others are sold one by one.
    Screen().RevertChanges();
    RunFrames(8);
    Wear({302, 182});
    EXPECT_THAT(Basket(), testing::Not(testing::Contains(302)));
    EXPECT_THAT(Basket(), testing::Contains(182));
    Settle();
    EXPECT_EQ(ServerBlock(), LocalBlock());
}

TEST_F(Customiser, TheVendorsPrizeIsPutOnAsTheRoomOpensAndTheBackButtonKeepsTheSavedLook) {
    Open(0, [] { StoredSettings::Current().SetInt("Vendor", 301); });
    EXPECT_EQ(StoredSettings::Current().GetInt("Vendor"), -1);
    EXPECT_EQ(Dresser().GetCurrentProduct(ProductType::Bodywear).id->idx, 188) << "the pirate set's outfit";
    EXPECT_EQ(Screen().lastIdx, 301);

    const Ref<Node> saved = Dresser().playerCustomization.bodywear;
    Screen().StopCustomization();
    RunFrames(8);
    EXPECT_EQ(Dresser().playerCustomization.bodywear, saved);
    EXPECT_EQ(AvatarParts::ProductName(*Named("Body").Get<SkinnedMeshRenderer>(), AvatarParts::kOutfitMaterial),
              "BW_AvatarProduct");
}

TEST_F(Customiser, GroupsGatherTheirMembersAndOpenOneAtATime) {
    Open();
    // The hairstyles are the group "Hair". By hand here, the crew cap sits in the subgroup "Helmets" inside it.
    const Ref<ProductWearable> cap = ProductDatabase::Instance()->GetByIdx(207).Data<ProductWearable>();
    cap->group = 1, cap->subgroup = 2;
    OpenTab("HatsTab");
    ASSERT_TRUE(Screen().groupButtons[1] && Screen().subgroupButtons[2]);
    const GroupButton& hair = *Screen().groupButtons[1];
    EXPECT_EQ(hair.containerButton->Name(), "1");
    EXPECT_EQ(hair.buttons.size(), 6u) << "five hairstyles and the subgroup";
    EXPECT_EQ(hair.containerButton->At("Amount")->Child(0)->Get<Label>()->Text, "6");
    EXPECT_EQ(ButtonOf(207)->Parent()->Name(), "Buttons") << "waits inside its subgroup";
    for (const Ref<Node>& member : hair.buttons) EXPECT_FALSE(member->IsActiveSelf());

    // The outfits' tab, built as the room opens, holds the sports kits and the costumes.
    OpenTab("OutfitsTab");
    ASSERT_TRUE(Screen().groupButtons[2] && Screen().groupButtons[3]);
    const GroupButton& sports = *Screen().groupButtons[2];
    const GroupButton& dressUp = *Screen().groupButtons[3];
    EXPECT_EQ(sports.buttons.size(), 2u);
    EXPECT_EQ(dressUp.buttons.size(), 3u) << "the locked costumes have no button";
    const auto tap = [&](const GroupButton& group) {
        Toggle& toggle = *group.containerButton->Get<Toggle>();
        toggle.SetOn(!toggle.IsOn);
        RunSeconds(0.5f);
    };
    tap(sports);
    EXPECT_EQ(Screen().openGroup, 2);
    for (const Ref<Node>& member : sports.buttons) EXPECT_TRUE(member->IsActiveSelf());
    tap(dressUp);
    EXPECT_EQ(Screen().openGroup, 3);
    for (const Ref<Node>& member : sports.buttons) EXPECT_FALSE(member->IsActiveSelf());
    EXPECT_TRUE(sports.containerButton->Get<Toggle>()->IsOn);
    tap(dressUp);
    EXPECT_EQ(Screen().openGroup, 0);

    // A subgroup opens its members in a window of their own, and takes them back when it closes.
    OpenTab("FacesTab");
    ASSERT_TRUE(Screen().subgroupButtons[1]);
    EXPECT_EQ(Screen().subgroupButtons[1]->buttons.size(), 2u) << "the face paints for sale";
    Screen().OpenSubgroup(Screen().subgroupButtons[1]->containerButton);
    RunFrames(2);
    EXPECT_EQ(Screen().openSubgroup, 1);
    EXPECT_EQ(ButtonOf(112)->Parent(), Screen().subgroupGrid);
    EXPECT_TRUE(ButtonOf(112)->IsActiveSelf());
    Screen().CloseSubgroup();
    RunSeconds(1);
    EXPECT_EQ(ButtonOf(112)->Parent()->Name(), "Buttons");
}

// A heading whose button cannot be made is passed over, and its members stand in the tab by themselves.
TEST_F(Customiser, WearWhoseHeadingHasNoButtonStandsInTheTab) {
    Open();
    // The hairstyles are the group "Hair"; by hand, the crew cap is in the subgroup "Helmets" inside it.
    const Ref<ProductWearable> cap = ProductDatabase::Instance()->GetByIdx(207).Data<ProductWearable>();
    cap->group = 1, cap->subgroup = 2;
    Screen().groupTemplate = {};
    Screen().subgroupTemplate = {};
    OpenTab("HatsTab");
    EXPECT_FALSE(Screen().groupButtons[1]);
    EXPECT_FALSE(Screen().subgroupButtons[2]);
    for (const int idx : {201, 206, 207}) {
        Node& button = *ButtonOf(idx);
        EXPECT_TRUE(button.IsActiveSelf()) << idx;
        EXPECT_TRUE(button.Parent()->Get<GridLayout>()) << idx;
    }
}

TEST_F(Customiser, OnTheKioskEverythingIsOwnedAndTheBirthdayChildIsSavedOnlyWithAName) {
    OpenKiosk();
    EXPECT_TRUE(Named("BirthdayName").IsActive());
    EXPECT_FALSE(Screen().cameraButton->IsActive());
    EXPECT_FALSE(Named("Currency").IsActive()) << "nothing is sold, so no LarkBucks are shown";
    EXPECT_FALSE(Priced(182));
    EXPECT_FALSE(Priced(186));
    EXPECT_EQ(Dresser().GetCurrentProduct(ProductType::Headwear).go->Name(), "HW_PirateHat") << "the child's look";
    Wear({188, 182});
    EXPECT_TRUE(Basket().empty());
    EXPECT_TRUE(Named("OK").IsActive());
    EXPECT_FALSE(Named("BUY").IsActive());

    // OK with no name saves nothing and flashes the field red; pressed again during the flash, the flash starts
    // again and still ends white.
    const Image& field = *Screen().nameInputField->Owner().Get<Image>();
    TapDone();
    RunSeconds(0.5f);
    EXPECT_GT(field.Tint.r - field.Tint.b, 0.3f) << "red";
    TapDone();
    RunSeconds(0.2f);
    EXPECT_GT(field.Tint.r - field.Tint.b, 0.6f) << "red again";
    RunSeconds(6);
    EXPECT_EQ(field.Tint, Color::White());
    EXPECT_EQ(StoredSettings::Current().GetString("CurrentBirthday"), kBirthdayLook);
    EXPECT_EQ(StoredSettings::Current().GetString("CurrentBirthdayName"), "");
    EXPECT_FALSE(Scenes::IsLoaded("FranchiseSelectionScene"));

    Screen().nameInputField->Text = "Mia";
    TapDone();
    EXPECT_EQ(StoredSettings::Current().GetString("CurrentBirthdayName"), "Mia");
    EXPECT_THAT(StoredSettings::Current().GetString("CurrentBirthday"), testing::HasSubstr("BW_"));
    EXPECT_TRUE(RunUntil([] { return Scenes::IsLoaded("FranchiseSelectionScene"); }));
}

TEST_F(Customiser, OnTheKioskTheWayBackLeavesTheChildsLookAsItWasAndReturnsToThePark) {
    OpenKiosk();
    Wear({188});
    Named("Catalogue").FindNamed("Back")->Get<Button>()->Click();
    EXPECT_TRUE(RunUntil([] { return Scenes::IsLoaded("FranchiseSelectionScene"); }));
    EXPECT_EQ(StoredSettings::Current().GetString("CurrentBirthday"), kBirthdayLook);
}

}  // namespace
}  // namespace hoplark
