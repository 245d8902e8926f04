/*
 * Drives the customizer through small scenes written as YAML: looks are requested in code or given
 * by components, time is run forward, and the worn products are read back as a list of names.
 * Requests wait in a queue that may take many frames to empty, so a look is checked after time has
 * run or a session has ended. The player's own session, from a start call to `StopCustomPlayer`,
 * holds that queue up. Bad input shows up as log text and must not stop the rest.
 */
#include "avatar/AvatarTest.h"
#include "avatar/dressing/ItemEquipper.h"
#include "avatar/dressing/WearPicker.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using Dressing = AvatarTest;

// The services are still loading, so all four requests pile up. `Late` is asked for last and is
// dressed first, at a moment when `Kid`, asked for first, is still bare.
TEST_F(Dressing, EarlyRequestsAreServedNewestFirstAndABadOneStopsNothing) {
    Load(std::string(kStage) + "- {name: Late, template: figures/Avatar}\n- {name: Box}\n- {name: Gone}");
    ASSERT_FALSE(Customizer().IsReady());
    CustomizationSet look;
    // Served from the back, the queue reaches `Kid` only after passing `Gone`, destroyed by then,
    // and `Box`, which has no avatar.
    for (const char* name : {"Kid", "Box", "Gone", "Late"}) Customizer().RequestCustomization(look, Named(name));
    Named("Gone").DestroyNow();

    const std::string standard = std::string(kBare) + " HW_HairTuft";
    ASSERT_TRUE(RunUntil([&] { return Worn("Late") == standard; }));
    EXPECT_EQ(Worn("Kid"), kBare);
    EXPECT_FALSE(Customizer().IsPartReady());
    ASSERT_TRUE(RunUntil([] { return Customizer().IsFinished(); }));
    EXPECT_EQ(Worn("Kid"), standard);
    EXPECT_THAT(log.Text(), HasSubstr("Character not setup correctly"));
}

TEST_F(Dressing, ThePlayersTurnHoldsTheQueueAndIsNotDisturbedByIt) {
    Stage("- {name: Guest, template: figures/Avatar}");
    Customizer().RequestCustomization("<Bodywear>BW_Ninja</Bodywear>", Named("Guest"));
    Customizer().StartAndLoadCustomPlayer();
    // Asked for during the player's session, so it waits: a full second later the guest still
    // wears the ninja outfit. Stopping the session serves it within that call, as no frame runs
    // before the next check.
    Customizer().RequestCustomization("<Bodywear>BW_Pirate</Bodywear>", Named("Guest"));
    Wear({"BW_Royal"});
    RunSeconds(1);
    EXPECT_THAT(Worn("Guest"), HasSubstr("BW_Ninja"));
    Customizer().StopCustomPlayer(true);
    EXPECT_THAT(Worn("Guest"), HasSubstr("BW_Pirate"));
    EXPECT_EQ(Customizer().playerCustomization.bodywear, Product("BW_Royal").go);
}

TEST_F(Dressing, ALookWithoutAnOutfitIsNotSaved) {
    Stage();
    const Json before = Customizer().playerCustomization.ToJSON();
    Customizer().StartCustomPlayer();
    // Nothing was put on, so the saving stop finds no outfit and leaves the old set as it was.
    Customizer().StopCustomPlayer(true);
    EXPECT_THAT(log.Text(), HasSubstr("Invalid customization detected, aborting"));
    EXPECT_EQ(Customizer().playerCustomization.ToJSON(), before);
}

TEST_F(Dressing, ASceneGivesLooksAndItemsWaitForTheCostume) {
    // `Winner` has both a `set` and XML. The set wins as a whole, so the cat eyes of the XML do
    // not appear and the default eyes stay. The first item has no `obj` and is merely logged.
    Stage(R"(
- name: Winner
  template: figures/Avatar
  CustomizeCharacter: {set: {bodywear: {template: products/AvatarBody/BW_Dino}}, customizationXML: <Eyes>EY_Cat</Eyes>}
  ItemEquipper:
    extraWaitTime: 0.1
    items: [{childTransformName: Hand_L}, {childTransformName: Hand_R, obj: Cup, localPos: [0, 1, 0]}]
  children: [{name: Cup}]
- name: Typo
  template: figures/Avatar
  CustomizeCharacter: {customizationXML: <Bodywear>BW_Ninja</Bodywear><BodyColor>purple</BodyColor>}
)");
    // Longer than the `extraWaitTime` of 0.1, so the items have been equipped by now.
    RunSeconds(0.2f);
    EXPECT_THAT(Worn("Winner"), HasSubstr("BW_Dino EY_AvatarEye00"));
    // The broken colour in the XML does not take the outfit before it down with it.
    EXPECT_THAT(Worn("Typo"), HasSubstr("BW_Ninja"));
    EXPECT_EQ(Named("Cup").Parent()->Name(), "Hand_R");
    EXPECT_THAT(log.Text(), AllOf(HasSubstr("Error in CustomizeCharacter customizationXML for 'Typo'"),
                                  HasSubstr("Trying to equip empty item in 'Winner'")));

    On<ItemEquipper>("Winner").UnequipItems();
    Customizer().ResetCharacter(Named("Winner"));
    EXPECT_EQ(Named("Cup").Parent()->Name(), "Winner");
    // Back where it lay, not left in the air where the hand was.
    EXPECT_EQ(Named("Cup").LocalPosition(), Vec3(0));
}

TEST_F(Dressing, ACrowdUsesEveryLookOfItsFileEquallyOften) {
    // Three of the four looks count: the first is commented out in spite of its leading spaces. A
    // trailing comment is cut off, and mixed line endings and blank lines add no looks. Nine
    // guests over three looks make three each.
    content.Provide("Crowd.txt",
                    "  // <Bodywear>BW_Royal</Bodywear>\r\n<Bodywear>BW_Ninja</Bodywear> // fast\n\n"
                    "<Bodywear>BW_Pirate</Bodywear>\r<Bodywear>BW_Dino</Bodywear>");
    content.Provide("Comments.txt", "// nothing\n");
    Stage(R"(
- {repeat: 9, name: Guest$i, template: figures/Avatar, CustomizeCharacterRandomFromConfigFile: {ConfigFile: Crowd.txt}}
- {name: Nobody, CustomizeCharacterRandomFromConfigFile: {ConfigFile: Comments.txt}}
)");
    std::map<std::string, int> counts;
    for (int i = 0; i < 9; ++i) ++counts[AvatarParts::ProductName(Mesh("Body", fmt::format("Guest{}", i)), 0)];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"BW_Dino", 3}, {"BW_Ninja", 3}, {"BW_Pirate", 3}}));
    EXPECT_THAT(log.Text(), HasSubstr("The picked line is empty"));
}

TEST_F(Dressing, ThePickersButtonsChangeWearAndColour) {
    content.Provide(
        "templates/Choice.yaml",
        "{Image: , GUICustomizeWear: , WearableMaterial: {Material: wear/EY_Cat}, children: [{name: Text, Label: }]}");
    Stage(R"(
- {name: Eyes, MakeCustomizationList: {wearType: Eyes, buttonTemplate: {template: Choice}}}
- {name: Colours, MakeColorList: {wearType: Eyes, buttonTemplate: {template: Choice}, colorList: ["#112233"]}}
)");
    RunSeconds(0.3f);
    Customizer().StartAndLoadCustomPlayer();
    // The node of a wear button and its label both carry the product's display name, which is how
    // the button is found below.
    const std::string name = Product("EY_Cat").data->displayName;
    EXPECT_EQ(Named(name).Find<Label>()->Text, name);
    EXPECT_TRUE(Named(name).Get<WearableMaterial>()->Material) << "a copied button keeps the material it was given";
    // The colour is chosen before the eyes, so the tint has to carry over to the newly worn
    // `EY_Cat`.
    Named("Colours").Child(0)->Send("ChangeColour");
    Named(name).Send("ChangeWear");
    EXPECT_THAT(Worn(), HasSubstr("EY_Cat"));
    EXPECT_EQ(TintOf(Mesh("Head"), AvatarParts::kEyeMaterial), "112233");
}

}  // namespace
}  // namespace hoplark
