/*
 * Gives UI tests a screen, a canvas loaded from YAML, and helpers that act as fingers, mouse and
 * keyboard. The input helpers all go through Post, which runs a frame for each event, so the
 * result can be checked straight after the call. BoxOf and Texts read back where a node lies and
 * which texts are seen.
 */
#pragma once

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiSurvey.h"
#include "engine/ui/layout/UiRect.h"
#include "support/WorldTest.h"

namespace hoplark {

/// A world whose screen has a pixel for each canvas unit, worked through real input events.
class UiTest : public WorldTest {
protected:
    using Kind = InputEvent::Kind;

    UiTest() { Screen::Resize(2048, 1536); }

    /// Loads a list of nodes under an overlay canvas, and lets popups open.
    void Show(const std::string& children) {
        // The added line break lets the replacement indent the first line like the others, so that
        // the list nests under the children, whether or not it begins with a break itself.
        Load("- name: Screen\n  Canvas: {}\n  children:\n" + Strings::Replace("\n" + children, "\n", "\n    "));
        RunSeconds(0.5f);
    }

    void Post(const InputEvent& event) {
        world.Service<InputSystem>().Post(event);
        RunFrames();
    }
    void Down(Vec2 at, int finger = 0) { Post({.kind = Kind::FingerDown, .position = at, .finger = finger}); }
    void MoveTo(Vec2 at, int finger = 0) { Post({.kind = Kind::FingerMove, .position = at, .finger = finger}); }
    void Up(Vec2 at, int finger = 0) { Post({.kind = Kind::FingerUp, .position = at, .finger = finger}); }
    // Takes two frames, one for each event; tests that count frames have to reckon with that.
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
    void Tap(std::string_view name) { Tap(BoxOf(name).Centre()); }
    void Swipe(Vec2 from, Vec2 to, int frames) {
        Down(from);
        // Starts at one step, since the finger is already down at the beginning, and ends exactly
        // on the target, so the lift adds no movement.
        for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / frames));
        Up(to);
    }
    void Type(std::string text) { Post({.kind = Kind::Text, .text = std::move(text)}); }
    void Hit(Key key) {
        Post({.kind = Kind::KeyDown, .key = key});
        Post({.kind = Kind::KeyUp, .key = key});
    }

    /// The pixels of a node on an overlay.
    static Rect BoxOf(std::string_view name) {
        // Takes no account of masks or covers, so a node that cannot be seen has a box as well.
        const Node& node = Named(name);
        return Flat(AsBounds(UiRect::AreaOf(node)).Transformed(node.WorldMatrix()));
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const SeenText& text : UiSurvey::Take().Texts) texts.push_back(text.Text);
        return texts;
    }
};

MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << fmt::format("which is {}, {}, {} x {}", arg.x, arg.y, arg.width, arg.height);
    // Corner and size may each be off by less than 0.05, which leaves room for rounding.
    return Distance(arg.Min(), Vec2(x, y)) < 0.05f && Distance(arg.Size(), Vec2(width, height)) < 0.05f;
}

}  // namespace hoplark
