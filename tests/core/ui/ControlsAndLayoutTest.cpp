/*
 * Drives buttons, the keyboard, layout helpers and colour effects with simulated input and counted
 * time, then reads the result from the components, the laid-out boxes or the drawn pixels. Most
 * scenes go through Show, which puts the elements on a screen, while tests that need their own
 * canvas or none use Load. Expected sizes and colours follow from the numbers in the scene text.
 */
#include "core/CoreUiTest.h"
#include "core/ui/colour/ColourEffects.h"
#include "core/ui/controls/ButtonPress.h"
#include "core/ui/controls/Keyboard.h"
#include "core/ui/controls/ToggleButton.h"
#include "core/ui/layout/LayoutHelpers.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "support/GuiHook.h"
#include "support/Pictures.h"

namespace hoplark {
namespace {

using namespace testing;
using UiBehaviours = CoreUiTest;

TEST_F(UiBehaviours, AButtonIsHeldUntilTheFingerLiftsWhereverThatIs) {
    Show("- {name: Hold, template: ui/Button, ButtonPress: {}}");
    const ButtonPress& press = On<ButtonPress>("Hold");
    Down(kMiddle);
    // The finger leaves the button here, and the hold must last until it lifts, even though it
    // lifts outside.
    MoveTo({10, 10});
    EXPECT_TRUE(press.ButtonHold && !press.ButtonRelease);
    Up({10, 10});
    EXPECT_TRUE(!press.ButtonHold && press.ButtonRelease);
}

TEST_F(UiBehaviours, ATapOnOneToggleButtonReleasesTheOther) {
    const auto a = std::make_shared<ToggleButton>("A", false, 100), b = std::make_shared<ToggleButton>("B", true, 100);
    ToggleButton::MakeMutuallyExclusive({a, b});
    // The hook copies the shared pointers, so the buttons live as long as it may draw them.
    GuiHook::Add([=] {
        a->Draw();
        b->Draw();
    });
    RunFrames();
    const Vec2 first = GuiPicture().shapes.at(0).box.Centre();
    // The picture and the pointer measure height from opposite edges, so y is flipped within the
    // window's height of 720.
    Tap({first.x, 720 - first.y});
    // WasPressed keeps the state from before the tap, which makes the change visible in both
    // buttons.
    EXPECT_TRUE(a->IsPressed() && !a->WasPressed);
    EXPECT_TRUE(!b->IsPressed() && b->WasPressed);
}

TEST_F(UiBehaviours, TheKeyboardEditsUntilReturnAndForgetsOnTheBackKey) {
    Load("- {name: Keys, Keyboard: {}}");
    Keyboard& keyboard = *Keyboard::Instance();
    EXPECT_TRUE(keyboard.IsDone() && keyboard.IsCanceled());
    ASSERT_TRUE(keyboard.Open("Zo", "Name"));
    // "Zo" and "ëë" less one Backspace must leave "Zoë". The key has to take a whole character, as
    // ë is two bytes in UTF-8.
    Type("ëë");
    Hit(Key::Backspace);
    EXPECT_FALSE(keyboard.IsDone());
    Hit(Key::Return);
    EXPECT_TRUE(keyboard.IsDone() && !keyboard.IsCanceled());
    EXPECT_EQ(keyboard.Text(), "Zoë");

    ASSERT_TRUE(keyboard.Open("", "Name"));
    Hit(kBackKey);
    EXPECT_FALSE(keyboard.Text() || Input::IsTextEntry());
}

TEST_F(UiBehaviours, AWandererRoamsItsPenAndStaysInIt) {
    Show("- {name: Pen, UiRect: {Size: 400}, children: [{name: Fly, UiRect: {Size: 100}, CatchUI: {}}]}");
    Bounds roamed;
    for (int frame = 0; frame < 3000; ++frame) {
        RunFrames();
        // Measured from the middle of the pen, the centre of a box of 100 in a pen of 400 has (400
        // - 100) / 2 = 150 to each side. The many frames give it time to reach all four.
        roamed.Add(Vec3(BoxOf("Fly").Centre() - kMiddle, 0));
    }
    EXPECT_THAT(roamed.Min, IsNear(Vec3(-150, -150, 0), 0.1f));
    EXPECT_THAT(roamed.Max, IsNear(Vec3(150, 150, 0), 12)) << "it may pass the far edges by one frame's way";
}

TEST_F(UiBehaviours, GridsFitTheirActiveChildrenOrAnotherRectangle) {
    Show(R"(
- name: Fitted
  UiRect: {}
  GridLayout: {Columns: 3, CellSize: [100, 50], Spacing: [10, 5]}
  GridResizeByElements: {}
  children: [{repeat: 7, name: Cell$i, UiRect: {}, UIOrderSwitch: {}}]
- {name: Loose, UiRect: {Size: [600, 400]}, GridLayout: {}, GridResizeByElements: {}}
- name: Shared
  UiRect: {}
  GridLayout: {}
  GridLayoutElementsResizer: {InheritSize: Loose, useX: true, useY: true, Xdivine: 3, Updating: true})");
    // Seven cells in three columns need three rows: 3 * 100 + 2 * 10 = 320 wide and 3 * 50 + 2 * 5
    // = 160 high. With Cell6 off, two rows remain, 2 * 50 + 5 = 105 high.
    EXPECT_THAT(BoxOf("Fitted").Size(), IsNear(Vec2(320, 160)));
    Named("Cell6").SetActive(false);
    On<GridResizeByElements>("Fitted").UpdateSize();
    EXPECT_THAT(BoxOf("Fitted").Size(), IsNear(Vec2(320, 105)));
    EXPECT_THAT(log.Text(), HasSubstr("Loose(GridResizeByElements) : Grid Constraint set to flexible"));
    // A flexible grid has no fixed number of columns to fit, so the component logs this and
    // removes itself.
    EXPECT_FALSE(Named("Loose").Get<GridResizeByElements>());

    // Xdivine splits the width, 900 / 3 = 300, and the height is taken whole. Updating lets the
    // change arrive without a call.
    On<UiRect>("Loose").Size.x = 900;
    RunFrames();
    EXPECT_EQ(On<GridLayout>("Shared").CellSize, Vec2(300, 400));

    On<UIOrderSwitch>("Cell4").SetFirstIndex();
    EXPECT_EQ(Named("Cell4").SiblingIndex(), 0);
    On<UIOrderSwitch>("Cell4").ResetChildIndex();
    EXPECT_EQ(Named("Cell4").SiblingIndex(), 4);
}

TEST_F(UiBehaviours, ACanvasHandedToACameraKeepsItsPlaceAndSize) {
    Screen::Resize(1280, 720);
    Load(R"(
- {name: Eye, at: [0, 0, -10], Camera: {Orthographic: true}}
- name: Screen
  Canvas: {}
  ScreenSpaceSwitcher: {UICamera: Eye}
  children: [{name: Corner, UiRect: {Anchor: top-right}}])");
    RunFrames(2);
    // The corner keeps its pixel position of 1280 by 720 as world units, on a plane one unit in
    // front of the camera at -10.
    EXPECT_THAT(Named("Corner").Position(), IsNear(Vec3(1280, 720, -9), 0.1f));
}

TEST_F(UiBehaviours, AColourRunIsNotRestartedAndALoopWithoutTimeEnds) {
    Show(R"(
- name: Lamp
  Image: {}
  UIColorPong: {Colors: [{color: "#000000"}, {time: 1, color: "#FF0000"}]}
- {name: Flash, Image: {}, UIColorPong: {Colors: [{color: "#000000"}, {color: "#00FF00"}]}})");
    UIColorPong& lamp = On<UIColorPong>("Lamp");
    for (const bool loop : {false, true}) {
        lamp.DoPong(loop);
        RunSeconds(0.5f);
        // This call must not restart the run or end its loop. At 1.25 seconds a single run rests
        // at 1, and a loop has begun again from black and reached 0.25; a restart would show 0.75.
        lamp.DoPong();
        EXPECT_NEAR(On<Image>("Lamp").Tint.r, 0.5f, 0.03f);
        RunSeconds(0.75f);
        EXPECT_NEAR(On<Image>("Lamp").Tint.r, loop ? 0.25f : 1, 0.04f);
        EXPECT_EQ(lamp.actived(), loop);
    }
    // Neither colour has a time, so a loop would never advance; it ends at once on the last
    // colour.
    On<UIColorPong>("Flash").DoPong(true);
    EXPECT_EQ(On<Image>("Flash").Tint.g, 1);
}

TEST_F(UiBehaviours, AGradientRunsFromTheBottomToTheTop) {
    Screen::Resize(128, 96);
    Show("- {name: Sky, UiRect: {Anchor: fill}, Image: {}, ExtendedGradient: {}}");
    const Bitmap picture = Graphics::Capture();
    // The grey equals the height: a quarter of the way up gives 0x40, or 64 of 255, and three
    // quarters gives 0xC0, or 192.
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.25f), Shows("#404040", 6));
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.75f), Shows("#C0C0C0", 6));
}

}  // namespace
}  // namespace hoplark
