/*
 * Presses, drags and lifts fingers on an on-screen joystick and checks the direction it reports
 * and where its parts are drawn. Positions are given in radii from the stick's resting centre and
 * turned into window points by At(), so an expected direction can be compared with the offset
 * directly. The scene also has a toggle that shrinks the stick.
 */
#include "core/CoreUiTest.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Toggle.h"

namespace hoplark {
namespace {

class Joystick : public CoreUiTest {
protected:
    static constexpr Vec2 kCentre{280, 280};
    static constexpr float kRadius = 165;

    // The options are pasted into the stick's own settings, and the toggle calls ChangeSize on the
    // resizer beside it when it changes.
    void ShowStick(const std::string& options = "") {
        Show("- {name: Stick, template: ui/Joystick, CanvasJoystick: {" + options + "}}" + R"(
- name: Small
  template: ui/Toggle
  with: {changed: {call: CanvasJoystickResizer.ChangeSize}}
  CanvasJoystickResizer: {})");
    }
    static CanvasJoystick& Stick() { return On<CanvasJoystick>("Stick"); }
    static Vec2 At(float x, float y) { return kCentre + Vec2(x, y) * kRadius; }
};

TEST_F(Joystick, TheOffsetInRadiiBecomesTheDirection) {
    // A row gives the touch, the drag, and the expected direction and base. An offset of 0.05 is
    // too small to count, 3 is cut to 1, and a touch that begins 4 radii out is ignored even when
    // it moves in. With StaticCenter off the base jumps to the touch, so 0.5 - 1 = -0.5. With
    // MovingCenter the base follows, but ends one radius from its rest.
    const struct {
        std::string options;
        Vec2 down, to, direction, base;
    } cases[] = {
        {"", At(0, 0), At(0.05f, 0), {0, 0}, kCentre},
        {"", At(1, 0), At(0, 0.5f), {0, 0.5f}, kCentre},
        {"", At(0, 0), At(3, 0), {1, 0}, kCentre},
        {"", At(4, 0), At(1, 0), {0, 0}, kCentre},
        {"Analogue: false", At(0, 0), At(0, 0.5f), {0, 1}, kCentre},
        {"StaticCenter: false", At(1, 0), At(0.5f, 0), {-0.5f, 0}, At(1, 0)},
        {"MovingCenter: true", At(0, 0), At(3, 0), {1, 0}, At(1, 0)},
    };
    for (const auto& [options, down, to, direction, base] : cases) {
        SCOPED_TRACE(options);
        ShowStick(options);
        Down(down);
        MoveTo(to);
        RunFrames();
        EXPECT_THAT(Stick().Direction(), IsNear(direction));
        // The nub is drawn relative to the base, so this also proves where the base went.
        EXPECT_THAT(BoxOf("Nub").Centre(), IsNear(base + direction * kRadius, 0.1f));
        Up(to);
        EXPECT_EQ(Stick().Direction(), Vec2(0));
    }
}

TEST_F(Joystick, TheFirstFingerKeepsItAndTheKeysHaveItOtherwise) {
    ShowStick("FadeAway: true");
    Post({.kind = Kind::KeyDown, .key = Key::Left});
    EXPECT_THAT(Stick().Direction(), IsNear(Vec2(-1, 0)));
    // The first finger overrides the key that is still down, and neither the second finger nor the
    // key's release may disturb it.
    Down(At(0, 1), 1);
    Down(At(1, 0), 2);
    Post({.kind = Kind::KeyUp, .key = Key::Left});
    EXPECT_THAT(Stick().Direction(), IsNear(Vec2(0, 1)));
    Up(At(0, 1), 1);
    RunSeconds(1.1f);
    EXPECT_EQ(Stick().Direction(), Vec2(0));
    EXPECT_EQ(On<UiGroup>("Stick").Opacity, 0);
}

TEST_F(Joystick, ItLetsGoWhenHiddenOrSwitchedOff) {
    ShowStick();
    Down(At(1, 0));
    Stick().Hide = true;
    RunFrames();
    EXPECT_EQ(Stick().Direction(), Vec2(0));
    EXPECT_EQ(On<UiGroup>("Stick").Opacity, 0);
    Stick().Hide = false;
    // The finger from before the hiding is still down and must lift before a new touch can begin.
    Up(At(1, 0));
    Down(At(1, 0));
    ASSERT_THAT(Stick().Direction(), IsNear(Vec2(1, 0)));
    Named("Stick").SetActive(false);
    // No frame runs in between, so switching the node off has to clear the direction at once.
    EXPECT_EQ(Stick().Direction(), Vec2(0));
}

TEST_F(Joystick, TheSmallOneNeedsLessTravelInEverySceneAndWindow) {
    ShowStick();
    Tap("Small");
    // Asking for the small size again must not shrink it twice: the base stays at 1.5 radii, three
    // quarters of the full two.
    Stick().ChangeSize(true);
    EXPECT_NEAR(BoxOf("Base").width, 1.5f * kRadius, 0.1f);

    ShowStick();
    EXPECT_TRUE(On<Toggle>("Small").IsOn);
    Screen::Resize(1024, 768);
    RunFrames();
    // The toggle's choice outlived the scene, so the radius is 0.75 and 0.375 / 0.75 = 0.5. The
    // layout has half its former scale in this window, so the whole point is halved.
    Down(At(0.375f, 0) / 2.f);
    EXPECT_THAT(Stick().Direction(), IsNear(Vec2(0.5f, 0)));
}

TEST_F(Joystick, ItWorksBeforeATurnedCamera) {
    Load(R"(
- {name: Eye, at: [3, 2, 1], turn: [20, 90, 0], Camera: {}}
- {name: Hud, Canvas: {Space: camera, View: Eye}, children: [{name: Stick, template: ui/Joystick}]})");
    RunFrames(2);
    // The window point must be carried onto the canvas plane as the camera sees it; with plain
    // world axes the turn would distort the direction.
    Down(At(0.3f, -0.4f));
    EXPECT_THAT(Stick().Direction(), IsNear(Vec2(0.3f, -0.4f)));
}

}  // namespace
}  // namespace hoplark
