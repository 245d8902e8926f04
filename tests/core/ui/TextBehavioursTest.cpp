/*
 * Checks components that choose, copy, scroll or bend text, by reading the labels, boxes and
 * letter nodes they leave behind. Each scene places variants of a component side by side, so that
 * a setting's effect shows as the difference between neighbours. Time is advanced only where the
 * text or its movement needs it.
 */
#include "core/CoreUiTest.h"
#include "core/ui/text/CurveText3D.h"
#include "core/ui/text/RandomTexts.h"
#include "core/ui/text/TextHelpers.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/WorldText.h"

namespace hoplark {
namespace {

using namespace testing;
using TextBehaviours = CoreUiTest;

TEST_F(TextBehaviours, RandomTextsNeverRepeatUnlessThereIsOnlyOne) {
    Show(R"(
- {name: Two, Label: {}, SetTextOnActive: {setText: ., texts: [a, b]}}
- {name: One, Label: {}, SetTextOnActive: {setTextPro: ., texts: [a]}}
- {name: Captions, Label: {}, LoadingTextRandomizer: {Texts: [a, b]}}
- {name: Caption, Label: {}, LoadingTextRandomizer: {Texts: [only]}}
- {name: Mute, LoadingTextRandomizer: {}})");
    // With two texts and no repeats each choice is forced, so a random pick still gives this exact
    // alternation.
    for (const char* caption : {"b", "a", "b", "a"}) {
        // This has to be read before the screen is hidden, because hiding takes the text away.
        const std::string before = On<Label>("Two").Text;
        Named("Screen").SetActive(false);
        EXPECT_EQ(On<Label>("Two").Text, "");
        Named("Screen").SetActive(true);
        RunSeconds(0.5f);
        EXPECT_EQ(On<Label>("Two").Text, before == "a" ? "b" : "a");
        EXPECT_EQ(On<Label>("One").Text, "a");
        On<LoadingTextRandomizer>("Captions").SetRandomText();
        EXPECT_EQ(On<Label>("Captions").Text, caption);
    }
    // A list of one has nothing else to pick, so the same text may come again. Mute has no label,
    // and its call ends in a log entry.
    On<LoadingTextRandomizer>("Caption").SetRandomText();
    EXPECT_EQ(On<Label>("Caption").Text, "only");
    On<LoadingTextRandomizer>("Mute").SetRandomText();
    EXPECT_THAT(log.Text(), HasSubstr("Cannot fetch Text component!"));
}

TEST_F(TextBehaviours, ACopyTakesOnlyWhatItIsToldTo) {
    // Source is inactive and half transparent. Plain takes only the text and stays visible and
    // opaque. Full is hidden along with its source and takes the alpha of 0.5, but keeps its own
    // red.
    Show(R"(
- {name: Source, active: false, Label: {Text: Hop, Tint: white 50%}}
- {name: Plain, Label: {}, DuplicateText: {InheritText: Source}}
- name: Full
  Label: {Tint: "#FF0000"}
  DuplicateTextPro: {InheritText: Source, InheritVisibility: true, InheritAlpha: true})");
    const Label &plain = On<Label>("Plain"), &full = On<Label>("Full");
    EXPECT_EQ(plain.Text + full.Text, "HopHop");
    EXPECT_TRUE(plain.IsEnabled() && !full.IsEnabled());
    EXPECT_EQ(plain.Tint.a, 1);
    EXPECT_EQ(full.Tint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(TextBehaviours, AMarqueeRunsFromRightToLeftAndAScalerTruncates) {
    Show(R"(
- {name: Scaled, Label: {Size: 20}, GUITextScaler: {}}
- name: Window
  UiRect: {Size: 200}
  ScrollView: {Content: Line, Horizontal: true, Vertical: false}
  ScrollRectMarquee: {Speed: 0.5}
  children: [{name: Line, UiRect: {Anchor: left, Size: [1000, 200]}}])");
    EXPECT_EQ(On<Label>("Scaled").Size, 102);
    On<ScrollRectMarquee>("Window").QuickScroll();
    // The line is 1000 wide in a window of 200, so 800 starts out hidden. A Speed of 0.5 moves
    // half of that, 400, in a second and 200 in each step. The second 0 shows that it stops at the
    // end.
    for (const float hidden : {600.f, 400.f, 200.f, 0.f, 0.f}) {
        RunSeconds(0.5f);
        EXPECT_NEAR(BoxOf("Window").x - BoxOf("Line").x, hidden, 8);
    }
}

TEST_F(TextBehaviours, ANameIsLaidRoundItsArcToBeReadFromOutside) {
    // Front and Back name each other as the curve to trigger, so a change to one has to reach the
    // other without going round for ever.
    Load(R"(
- {name: Letter, WorldText: {}, TextView: {TextMesh: .}}
- name: Front
  CurveText3D: {DisplayName: Zoë, Spacing: 90, TextObject: Letter, Advanced.TriggerOtherCurveText: Back}
- name: Back
  at: [0, 5, 0]
  turn: [0, 180, 0]
  CurveText3D: {DisplayName: Zoë, DistanceFromPivot: 2, TextObject: Letter, Advanced.TriggerOtherCurveText: Front})");
    RunFrames();
    const std::vector<Ref<Node>> letters = Named("Front").Children();
    // Letters are counted as characters, not bytes: ë is a single node.
    ASSERT_THAT(letters, SizeIs(3));
    EXPECT_EQ(letters[2]->Get<WorldText>()->Text, "ë");
    // A spacing of 90 degrees puts the first letter to the right of the pivot and the second
    // straight ahead at distance 1. The second faces back towards the pivot, which makes it
    // readable from outside.
    EXPECT_THAT(letters[0]->Position(), IsNear(Vec3(1, 0, 0)));
    EXPECT_THAT(letters[1]->Position(), IsNear(kForward));
    EXPECT_THAT(letters[1]->Rotation() * kForward, IsNear(-kForward));
    // Back is turned by 180 degrees with a distance of 2, so its middle letter lies at -2 along z,
    // at the node's own height of 5.
    EXPECT_THAT(Named("Back").Child(1)->Position(), IsNear(Vec3(0, 5, -2)));

    On<CurveText3D>("Front").SetText("");
    RunFrames();
    EXPECT_THAT(Named("Back").Children(), IsEmpty());
    On<TextView>("Letter").SetText("Q");
    EXPECT_EQ(On<WorldText>("Letter").Text, "Q");
}

}  // namespace
}  // namespace hoplark
