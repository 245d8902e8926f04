/*
 * Drives the immediate-mode GUI with posted finger and mouse events, using hooks that draw
 * controls as the frames run. A control has no object of its own: its call returns the answer, and
 * the hook adds it to a counter or stores it. Finger posts one event and runs frames, so a press
 * and its release are met by separate passes of the hook. Other tests check how a button shields
 * the UI below it, and what text, order and placement the drawing ends up with.
 */
#include "engine/input/InputSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Toggle.h"
#include "support/GuiHook.h"

namespace hoplark {
namespace {

struct ImmediateGui : WorldTest {
    /// The place is from the top left, as the GUI has it.
    void Finger(InputEvent::Kind kind, Vec2 place) {
        // The GUI counts y from the top and input events from the bottom, so on a screen 720 high
        // a place at y = 40 is posted as 680.
        world.Service<InputSystem>().Post({.kind = kind, .position = {place.x, 720 - place.y}});
        RunFrames();
    }
    void Tap(Vec2 place) {
        Finger(InputEvent::Kind::FingerDown, place);
        Finger(InputEvent::Kind::FingerUp, place);
    }
};

TEST_F(ImmediateGui, AButtonAnswersOncePerTapThoughNothingIsDrawn) {
    int clicks = 0;
    bool enabled = true, shown = true, down = false;
    // The hook refers to the locals above, so changing enabled or shown between taps changes what
    // the next frames draw.
    GuiHook::Add([&] {
        if (!shown) return;
        down = Gui::Toggle({300, 20, 100, 40}, down, "Hold");
        // Keeps SetEnabled from reaching beyond this button; the toggle is drawn before it and
        // stays enabled.
        const Gui::Scope scope;
        Gui::SetEnabled(enabled);
        // The caption differs from frame to frame, so a press and its release must be matched by
        // something other than the text.
        clicks += Gui::Button({100, 20, 100, 40}, fmt::format("Frame {}", Time::Frame()));
    });
    Tap({150, 40});  // in the very frame in which the button first shows
    // The mirror image of the button's place, 720 - 40 = 680. It would click if y were counted
    // from the wrong end.
    Tap({150, 680});
    Tap({350, 40});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(down);

    enabled = false;
    Tap({150, 40});
    enabled = true;
    shown = false;
    // Pressed while the button is hidden and released once it shows: a click needs the press to
    // begin on the button.
    Finger(InputEvent::Kind::FingerDown, {150, 40});
    shown = true;
    RunFrames(2);
    Finger(InputEvent::Kind::FingerUp, {150, 40});
    Finger(InputEvent::Kind::FingerDown, {150, 40});
    // Pressed on the button and released over the toggle, which must answer neither of them.
    Finger(InputEvent::Kind::FingerUp, {350, 40});
    Finger(InputEvent::Kind::FingerDown, {150, 40});
    // Losing the focus drops the press instead of completing it.
    Finger(InputEvent::Kind::FocusLost, {});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(down);
}

TEST_F(ImmediateGui, ATapOnAButtonDoesNotReachTheUiBelowIt) {
    Load(R"([{name: Page, Canvas: {}, children: [{name: Switch, UiRect: {Anchor: fill}, Image: {}, Toggle: {}}]}])");
    int clicks = 0;
    GuiHook::Add([&] { clicks += Gui::Button({100, 20, 100, 40}, "Over"); });
    RunFrames();
    Tap({150, 40});
    EXPECT_EQ(clicks, 1);
    // The switch fills the whole page, so the tap lies over it as well and only the button may
    // take it.
    EXPECT_FALSE(On<Toggle>("Switch").IsOn);
    Tap({150, 400});
    EXPECT_TRUE(On<Toggle>("Switch").IsOn) << "beside the button";

    // With an empty scene there is no canvas left, so whatever IsPointerOver reports comes from
    // the button alone.
    Load("[]");
    GuiHook::Add([&] { clicks += Gui::Button({100, 20, 100, 40}, "Over"); });
    Finger(InputEvent::Kind::MouseMove, {150, 400});
    EXPECT_FALSE(Ui::IsPointerOver());
    Finger(InputEvent::Kind::MouseMove, {150, 40});
    EXPECT_TRUE(Ui::IsPointerOver()) << "the world leaves a touch on the button alone";
}

TEST_F(ImmediateGui, RichTextLosesItsTagsAndNothingElse) {
    GuiHook::Add([] { Gui::Label({0, 0, 300, 40}, "<color=red>1 < 2</color> > 0", {.RichText = true}); });
    RunFrames();
    // The single < and > are kept, as they belong to no tag.
    EXPECT_EQ(world.Service<GuiSystem>().Items().at(0).text, "1 < 2 > 0");
}

TEST_F(ImmediateGui, TheLowerDepthIsInFrontAndAScopePutsThePenBack) {
    const auto white = std::make_shared<Texture>(Bitmap(1, 1, {255, 255, 255, 255}));
    GuiHook::Add([&] {
        {
            // Ends with the inner braces, which puts back the depth, the tint and the rotation
            // before the second texture is drawn.
            const Gui::Scope scope;
            Gui::SetDepth(-5);
            Gui::SetTint(Color::Black());
            Gui::RotateAround(90, {100, 100});
            Gui::DrawTexture({100, 100, 50, 10}, white);
        }
        Gui::DrawTexture({100, 100, 50, 10}, white);
    });
    RunFrames();
    const GuiPicture picture;
    ASSERT_EQ(picture.shapes.size(), 2u);
    // The shapes are listed from back to front: the texture drawn last comes first, since depth -5
    // lies in front of the default.
    EXPECT_EQ(picture.shapes[0].box, (Rect{100, 100, 50, 10}));
    // Turned by 90 degrees about its own top left corner with y pointing down, the box of 50 by 10
    // swings to the left of x = 100 and covers x from 90 to 100 and y from 100 to 150.
    EXPECT_EQ(picture.shapes[1].box, (Rect{90, 100, 10, 50}));
    EXPECT_EQ(picture.shapes[1].tint, Color::Black());
}

}  // namespace
}  // namespace hoplark
