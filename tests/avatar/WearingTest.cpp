/*
 * Puts products on a staged figure through the customizer and checks what ends up on it: the names
 * of the worn items, the face slots, the tints of the meshes, the body model and the boosts.
 * Customizing is already running when a test body begins, because the fixture's set-up stages a
 * second figure and then starts it. The tests share that one customizer, so the order of their
 * calls matters: an item that is worn again may come off, and stopping or starting decides whose
 * look is being changed.
 */
#include "avatar/AvatarTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::Not;

class Wearing : public AvatarTest {
protected:
    void SetUp() override {
        Stage("- {name: Other, template: figures/Avatar}");
        Customizer().StartAndLoadCustomPlayer();
    }

    // Writes one word per slot, with "-" for an empty one, so the text shows the position of an
    // item as well as its name. A space follows the last slot too, which the expected strings have
    // to include.
    static std::string Slots() {
        std::string names;
        for (const ProductEntry& item : Customizer().GetCurrentFaceProducts()) {
            names += item ? item.go->Name() + " " : "- ";
        }
        return names;
    }

    /// Whether the animator is moving the legs of the model that is there now.
    bool IsRunning() {
        // Looks the thigh up again at each call, because a costume replaces the model and a node
        // kept from before would belong to the old one.
        const auto thigh = [] { return Named("Kid").FindNamed("Thigh_L")->LocalRotation(); };
        RunFrames();
        const Quat before = thigh();
        RunFrames(3);
        return thigh() != before;
    }
};

TEST_F(Wearing, EveryProductGoesOnAndComesOffARunningFigure) {
    // Without a forward speed the legs could stand still, and the IsRunning checks below would say
    // nothing about the products.
    Named("Kid").Find<Animator>()->SetFloat("Forward", 4);
    const std::string own = Worn();
    const Asset<hoplark::Mesh> ownBody = Mesh("Body").Model;
    int worn = 0;
    for (const ProductEntry& product : ProductDatabase::Instance()->Entries()) {
        if (!product) continue;
        SCOPED_TRACE(product.go->Name());
        EXPECT_TRUE(product.data->icon);
        EXPECT_EQ(Customizer().ChangeWear(product.id->idx), product);
        // ChangeWear still returns the entry of a product that cannot be bought, but the figure
        // must stay as it was.
        if (!product.id->Buyable()) {
            EXPECT_EQ(Worn(), own);
            continue;
        }
        const Ref<ProductPack> pack = product.Data<ProductPack>();
        // A pack is checked item by item. A single product is treated as a list of one, so both go
        // through the same checks.
        for (const Ref<Node>& item : pack ? pack->products : std::vector{product.go}) {
            EXPECT_THAT(Worn(), HasSubstr(item->Name()));
            const Ref<ProductBodywear> outfit = item->Get<ProductBodywear>();
            // The body mesh must differ from the figure's own exactly when the outfit is a
            // costume. Items that are no outfit pass.
            EXPECT_TRUE(!outfit || outfit->isCostume == (Mesh("Body").Model != ownBody));
        }
        EXPECT_EQ(TintOf(Mesh("Head")), "F0B485");
        EXPECT_EQ(TintOf(Mesh("Head"), AvatarParts::kEyeMaterial), "2A80D8");
        EXPECT_TRUE(IsRunning());

        // Once by the record of what was put on, and once by what is found on the figure.
        Customizer().RevertChangesCustomPlayer();
        EXPECT_EQ(Worn(), own);
        // Puts the product on a second time, now without reverting it, so that it is still on the
        // figure when ResetCharacter runs.
        Customizer().ChangeWear(product.id->idx);
        Customizer().StopCustomPlayer(false);
        Customizer().ResetCharacter(Named("Kid"));
        Customizer().StartAndLoadCustomPlayer();
        EXPECT_EQ(Worn(), own);
        EXPECT_EQ(Mesh("Body").Model, ownBody);
        // A second child would be a costume's model left behind beside the figure's own.
        EXPECT_EQ(Named("Kid").At("Holder")->ChildCount(), 1);
        EXPECT_TRUE(IsRunning());
        ++worn;
    }
    // Keeps the test from passing on an empty or nearly empty product list, where the loop would
    // check little or nothing.
    EXPECT_GT(worn, 50);
    EXPECT_THAT(log.Text(), Not(HasSubstr("error")));
}

TEST_F(Wearing, FaceItemsFillSlotsFromTheLastReplaceTheirRegionAndComeOffWhenWornAgain) {
    Wear({"FW_EyePatch", "FW_TigerPaint", "FW_ClownNose", "FW_StarShades"});
    // The patch takes slot 3, the paint slot 2 and the nose slot 1. The shades then push the patch
    // out of slot 3 instead of moving on to slot 0.
    EXPECT_EQ(Slots(), "- FW_ClownNose FW_TigerPaint FW_StarShades ");
    EXPECT_THAT(Worn(), testing::EndsWith("FW_TigerPaint HW_HairTuft FW_ClownNose FW_StarShades"));
    Wear({"FW_TigerPaint", "FW_ClownNose"});
    // The shades stay in slot 3 when the two before them come off, so slots do not close up.
    EXPECT_EQ(Slots(), "- - - FW_StarShades ");
    EXPECT_EQ(Worn(), std::string(kBare) + " HW_HairTuft FW_StarShades");
}

TEST_F(Wearing, AHoodHidesGlassesWithoutLosingThem) {
    // The nose is tried on while the hood covers the face. It is not kept, since neither the saved
    // text nor the look without the hood has it.
    Wear({"FW_RoundGlasses", "HW_NinjaHood", "FW_ClownNose"});
    EXPECT_EQ(Worn(), std::string(kBare) + " HW_NinjaHood");
    EXPECT_EQ(Mesh("Head").BlendWeight(AvatarParts::kEarShape), 100);
    // The glasses are part of this text although the figure does not show them at the moment.
    EXPECT_EQ(
        Customizer().SaveCustomization(true),
        "<Bodywear>BW_AvatarProduct</Bodywear>\n<BodyColor>F0B485</BodyColor>\n<Headwear>HW_NinjaHood</Headwear>\n"
        "<Facewear>FW_RoundGlasses</Facewear>\n<HeadwearColor>5B3620</HeadwearColor>\n"
        "<Eyes>EY_AvatarEye00</Eyes>\n<EyesColor>2A80D8</EyesColor>\n<EyeLashes>0</EyeLashes>\n");
    Customizer().SaveCustomPlayer();
    // The player's stored look, in contrast, leaves the slot of the hidden glasses empty. The
    // customizer still knows them, as the next step brings them back.
    EXPECT_FALSE(Customizer().playerCustomization.facewear[3]);

    Wear({"HW_HairTuft"});
    EXPECT_EQ(Worn(), std::string(kBare) + " HW_HairTuft FW_RoundGlasses");
    EXPECT_EQ(Mesh("Head").BlendWeight(AvatarParts::kEarShape), 0);
}

TEST_F(Wearing, ACostumeKeepsAllElseAndIsSwappedInOnce) {
    Wear({"EY_Cat", "HW_HairCurls", "FW_TigerPaint", "FW_EyePatch", "BW_Dino"});
    const Ref<Node> model = Mesh("Body").Owner().Parent();
    // Unlike a face item, a costume that is worn again stays on, and its model must be the same
    // node as before, not a fresh copy.
    Wear({"BW_Dino"});
    EXPECT_TRUE(model);
    EXPECT_EQ(Worn(), "BW_Dino EY_Cat FW_TigerPaint HW_HairCurls FW_EyePatch");
    EXPECT_EQ(Mesh("Body").Owner().Layer(), Named("Kid").Layer());
    Wear({"BW_Pirate"});
    // The reference turns false once its node is destroyed, so this shows that the dinosaur's
    // model went when the pirate's came.
    EXPECT_FALSE(model);
    EXPECT_EQ(Worn(), "BW_Pirate EY_Cat FW_TigerPaint HW_HairCurls FW_EyePatch");
    EXPECT_EQ(TintOf(Mesh("Body")), "F0B485");
}

TEST_F(Wearing, AnOutfitGivesItsControllerForThisSceneToThePlayerAlone) {
    const auto other = content.Get<AnimatorController>("figure/Face");
    // The first entry is for another scene and has no controller. Taking it by position instead of
    // by scene name would miss the one expected below.
    Product("BW_Dino").Data<ProductBodywear>()->sceneAnimations = {{"Elsewhere", nullptr}, {"Test", other}};
    Animator& animator = *Named("Kid").Find<Animator>();
    Wear({"BW_Dino"});
    EXPECT_NE(animator.Controller, other);
    animator.Owner().SetTag("Player");
    // Changes to another costume first, because wearing the same one again would not put it on
    // afresh.
    Wear({"BW_Pirate", "BW_Dino"});
    EXPECT_EQ(animator.Controller, other);
}

TEST_F(Wearing, ColoursStayOnOneFigureAndHairIsReusedInTheNextWearersColour) {
    const Ref<Node> hair = Named("Kid").FindNamed("HW_HairTuft");
    const std::string otherSkin = TintOf(Mesh("Body", "Other"));
    // The first colour goes to the hair and the second to the skin, as the next two checks show.
    Customizer().SetColor(HexColor::HexToColor("111111"), HexColor::HexToColor("222222"), Color::Black());
    EXPECT_EQ(TintOf(*hair->Get<MeshRenderer>()), "111111");
    EXPECT_EQ(TintOf(Mesh("Body")), "222222");
    EXPECT_EQ(TintOf(Mesh("Body", "Other")), otherSkin);

    Wear({"HW_PartyHat"});
    EXPECT_FALSE(hair->IsActive());
    Customizer().StopCustomPlayer(false);
    // This text names a colour but no headwear. The hair that the hat had switched off on the
    // first figure is then expected on the other one, as the same node in the new colour.
    Customizer().RequestCustomization("<HeadwearColor>333333</HeadwearColor>", Named("Other"));
    EXPECT_TRUE(hair->IsActive() && hair->IsUnder(Named("Other")));
    EXPECT_EQ(TintOf(*hair->Get<MeshRenderer>()), "333333");
}

TEST_F(Wearing, APackIsALookWithTheBoostsOfItsOutfitAndHat) {
    const CustomizationSet pirate = Customizer().MakeCustomizationSetFromPack(Product("PK_Pirate").id->idx);
    EXPECT_EQ(pirate.facewear[1], Product("FW_PirateBeard").go);
    EXPECT_EQ(pirate.eyes, Product("EY_AvatarEye00").go);

    const auto boost = [](const std::string& name, ProductBoostType type, int amount) {
        Product(name).Data<ProductWearable>()->boostType = type;
        Product(name).Data<ProductWearable>()->boostAmount = amount;
    };
    boost("BW_Pirate", ProductBoostType::Power, 3);
    boost("HW_PirateHat", ProductBoostType::Speed, 2);
    boost("FW_EyePatch", ProductBoostType::Speed, 7);
    // Power is the first part and speed the second. The patch's 7 is left out, or the speed would
    // be 2 + 7 = 9.
    EXPECT_EQ(CharacterCustomizer::GetCustomizationSetStatBoost(pirate), Vec2(3, 2));
    Wear({"FW_ClownNose", "PK_Pirate"});
    // The pack replaces the nose too, as it is a whole look. The beard is in slot 2 here, though
    // the set above holds it at index 1.
    EXPECT_EQ(Slots(), "- - FW_PirateBeard FW_EyePatch ");
    EXPECT_EQ(Customizer().GetCurrentStatBoost(), Vec2(3, 2));
    // The pack is only being tried on: nothing in this test has saved it as the player's look.
    EXPECT_EQ(Customizer().GetPlayerStatBoost(), Vec2(0));
}

}  // namespace
}  // namespace hoplark
