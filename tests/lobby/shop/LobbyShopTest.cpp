/*
 * Checks that the shop's mannequin goes through the outfits of the prize vendor, one per period,
 * pauses while the shop is open and copes with a vendor that has no prizes or is not there. A
 * change takes time: the figure goes down into its stand, is dressed and comes up again, so the
 * tests wait for the change to end before they read the outfit. What is worn is read from the
 * body's material and compared with the look made from the prize's pack.
 */
#include "avatar/AvatarTest.h"
#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CharacterCustomizer.h"
#include "economy/EconomyTest.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "lobby/LobbyTypes.h"
#include "lobby/shop/LobbyShop.h"
#include "lobby/shop/VendorTuning.h"

namespace hoplark {
namespace {

/// The shop's mannequin of the lobby's content, with the game's prize vendor and its six outfits.
struct LobbyShopTest : EconomyTest {
    static constexpr const char* kShopStage = R"(
- {template: services/Customizer}
- {name: Mannequin, template: lobby/Mannequin}
)";

    LobbyShopTest() { RegisterLobbyTypes(TypeRegistry::Current()); }

    // The vendor must be ready before its prizes are read, and the wait of RunFor(0) lets the
    // first look come on. The tests index prizes in the same order as the shop's looks.
    void Open() {
        Load(fmt::format("{}{}", kScene, kShopStage));
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Vendor().IsReady() && Shop().IsCycling(); }));
        RunFor(0);
        for (const int idx : Vendor().GetPrizes()) prizes.push_back(idx);
    }
    // This and the other static helpers are also called by the fixture without a vendor, which
    // does not derive from this one.
    static LobbyShop& Shop() { return On<LobbyShop>("Mannequin"); }
    /// The outfit that the mannequin shows.
    static std::string Outfit() {
        return AvatarParts::ProductName(*Named("Mannequin").FindNamed("Body")->Get<SkinnedMeshRenderer>(),
                                        AvatarParts::kOutfitMaterial);
    }
    /// The outfit of a prize's pack.
    static std::string OutfitOf(int pack) {
        // Gives an empty name for a pack without bodywear, so a comparison with a dressed
        // mannequin fails instead of dereferencing null.
        const CustomizationSet look = CharacterCustomizer::Instance()->MakeCustomizationSetFromPack(pack);
        return look.bodywear ? look.bodywear->Name() : "";
    }
    /// And then until the look that was due is on, and shown.
    void RunFor(float seconds) {
        // The time given is a minimum: a change that has begun is waited out on top of it.
        // RunFor(0) therefore just finishes the change under way.
        RunSeconds(seconds);
        ASSERT_TRUE(RunUntil([] { return !Shop().switching && Stand().CurrentState(0).IsTag("Ready"); }, 5));
    }
    static Animator& Stand() { return *Shop().Owner().Get<Animator>(); }
    static Node& Figure() { return *Named("Mannequin").FindNamed("Figure"); }

    std::vector<int> prizes;
};

TEST_F(LobbyShopTest, TheMannequinWearsTheVendorsOutfitsInTurnAndStandsStillWhileTheShopIsOpen) {
    Open();
    ASSERT_EQ(prizes.size(), 6u);
    EXPECT_EQ(Shop().at, 0);
    EXPECT_EQ(Outfit(), OutfitOf(prizes[0])) << "the first look at once";
    EXPECT_FALSE(Stand().GetBool("Hide"));
    EXPECT_NEAR(Figure().LocalScale().y, 1, 0.01f) << "shown at full size, not left in the stand";
    // With six outfits, look 6 comes out as 6 % 6 = 0, so the last round checks the return to the
    // first.
    for (int look = 1; look <= 6; ++look) {
        RunFor(LobbyShop::kSwitchPeriod);
        EXPECT_EQ(Shop().at, look % 6);
        EXPECT_EQ(Outfit(), OutfitOf(prizes[look % 6]));
    }

    Shop().StartShop();
    // Long enough for three changes if the cycle were still running.
    RunFor(3 * LobbyShop::kSwitchPeriod);
    EXPECT_EQ(Shop().at, 0) << "still while the shop is open";
    // Closed twice in a row, as start-up and a closing shop both do: the changes still come one a period.
    Shop().StopShop();
    RunFor(LobbyShop::kSwitchPeriod / 2);
    Shop().StopShop();
    // 1/2 + 3/4 = 1 1/4 periods have passed since the first closing but only 3/4 since the second,
    // so a timer left over from the first would have made a change by now. Another half period
    // takes the second past its full one.
    RunFor(LobbyShop::kSwitchPeriod * 3 / 4);
    EXPECT_EQ(Shop().at, 0) << "the first change comes a whole period after the last closing";
    RunFor(LobbyShop::kSwitchPeriod / 2);
    EXPECT_EQ(Shop().at, 1);

    // Opening the shop stops the timed changes, so the steps below come from SwitchCharacter
    // alone. From 1, the first call leads to 0; had the second counted too, the mannequin would be
    // at 5.
    Shop().StartShop();
    Shop().SwitchCharacter(-1);
    Shop().SwitchCharacter(-1);
    RunFor(0);
    EXPECT_EQ(Shop().at, 0) << "one change at a time; the second, asked for while hidden, is dropped";
    Shop().SwitchCharacter(-1);
    RunFor(0);
    EXPECT_EQ(Shop().at, 5) << "back from the first is the last";
    EXPECT_EQ(Outfit(), OutfitOf(prizes[5]));
}

TEST_F(LobbyShopTest, WithoutLooksTheMannequinKeepsTheOneItHas) {
    Open();
    const std::string worn = Outfit();
    Shop().customizations.clear();
    // Tries both ways to a change with no looks left: a direct call, and the timer that StopShop
    // starts, given two periods to fire.
    Shop().SwitchCharacter(1);
    Shop().StopShop();
    RunSeconds(2 * LobbyShop::kSwitchPeriod);
    EXPECT_FALSE(Shop().switching) << "no change begun";
    EXPECT_EQ(Outfit(), worn);
    EXPECT_FALSE(Stand().GetBool("Hide")) << "not hidden for a change that cannot come";
}

TEST_F(LobbyShopTest, AVendorWithoutPrizesLeavesTheMannequinStandingInTheDefaultLook) {
    const TempFolder content;
    // Served before the scene loads, so the vendor starts with the empty table. Open is not used
    // here because it waits for IsCycling, which stays false without prizes.
    ServeVendorTuning(backend, content, "vendorset: {tokenCost: 3, tokenCostDiscounted: 3, prizes: []}");
    Load(fmt::format("{}{}", kScene, kShopStage));
    Client().NoAuth();
    RunFrames();
    Rest();
    ASSERT_TRUE(RunUntil([] { return Vendor().IsReady() && Stand().CurrentState(0).IsTag("Ready"); }))
        << "up out of the stand";
    EXPECT_TRUE(Shop().customizations.empty());
    EXPECT_EQ(Outfit(), CharacterCustomizer::Instance()->GetDefaultCustomization().bodywear->Name());
    RunSeconds(1);
    EXPECT_NEAR(Figure().LocalScale().y, 1, 0.01f);
    EXPECT_FALSE(Shop().IsCycling()) << "nothing to go through";
}

/// The mannequin where no scene carries the prize vendor.
struct LobbyShopWithoutVendor : AvatarTest {
    LobbyShopWithoutVendor() { RegisterLobbyTypes(TypeRegistry::Current()); }
};

TEST_F(LobbyShopWithoutVendor, TheMannequinWearsTheDefaultLookAndIsDressedInItAgainAtEachChange) {
    Stage("- {name: Mannequin, template: lobby/Mannequin}");
    LobbyShop& shop = LobbyShopTest::Shop();
    ASSERT_TRUE(RunUntil([&] { return shop.IsCycling() && !shop.switching; }));
    // Without a vendor the default look is the one entry in the list and the cycle runs, whereas a
    // vendor with no prizes leaves the list empty and nothing cycles.
    ASSERT_EQ(shop.customizations.size(), 1u);
    const std::string outfit = LobbyShopTest::Outfit();
    EXPECT_EQ(outfit, Customizer().GetDefaultCustomization().bodywear->Name());
    ASSERT_TRUE(RunUntil([&] { return shop.switching; }, LobbyShop::kSwitchPeriod)) << "a change comes";
    // The outfit is the same before and after, so passing through the state tagged Idle is the
    // visible sign that a change took place.
    EXPECT_TRUE(RunUntil([] { return LobbyShopTest::Stand().CurrentState(0).IsTag("Idle"); }, 2))
        << "it goes down into the stand to be dressed again";
    ASSERT_TRUE(RunUntil([&] { return !shop.switching; }, 5));
    EXPECT_EQ(LobbyShopTest::Outfit(), outfit);
}

}  // namespace
}  // namespace hoplark
