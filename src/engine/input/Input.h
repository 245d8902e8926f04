#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "platform/EnumNames.h"

namespace hoplark {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right, Home, End, PageUp, PageDown,
    Space, Return, Escape, Tab, Backspace, Delete, Shift, Control, Alt,
    MouseLeft, MouseRight, MouseMiddle,
    Other,  ///< any key that has no name here
};
// clang-format on

template <>
inline constexpr int kLastNamedValue<Key> = static_cast<int>(Key::Other);

/// The back key of a phone.
inline constexpr Key kBackKey = Key::Escape;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;  ///< the lowest number that was free when the finger came down
    Vec2 Position{0};  ///< pixels from the bottom left
    Vec2 Delta{0};     ///< since the last frame
    TouchPhase Phase = TouchPhase::Began;
    int TapCount = 1;        ///< 2 for the second of two quick taps in one place, and so on
    bool FromMouse = false;  ///< the left mouse button's stand-in, not a finger on the screen

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// What the player is doing. The left mouse button makes a touch and the first finger works the mouse, so code may read
/// either. A press or a release is seen once by the frame hooks and once by the physics-step hooks.
namespace Input {

bool Held(Key key);
bool Pressed(Key key);
bool Released(Key key);
/// Mouse buttons, and so touches, count as keys.
bool AnyHeld();
bool AnyPressed();

/// In the order in which they began. A touch is listed once more when it has ended.
std::span<const Touch> Touches();
/// Pixels from the bottom left.
Vec2 MousePosition();
Vec2 MouseDelta();
/// Notches of the wheel in this frame, positive away from the player.
float Scroll();

/// The arrow keys and WASD as a stick: at most 1 long, +y up. Zero during text entry.
Vec2 Stick();
/// "Horizontal", "Vertical", "Mouse X", "Mouse Y" and "Mouse ScrollWheel", the last three in tenths.
float Axis(std::string_view name);
/// "Jump" (the action button: Space), "Submit" (Return or Space), "Cancel" (the back key) and "Fire1" (a touch).
/// The first two are silent during text entry.
bool ButtonHeld(std::string_view name);
bool ButtonPressed(std::string_view name);
bool ButtonReleased(std::string_view name);

/// What was typed in this frame, as UTF-8.
const std::string& TypedText();
/// Pressed, or held for long enough to repeat: for editing text.
bool PressedOrRepeated(Key key);
/// While a text field has the keyboard, the keys type rather than steer.
void SetTextEntry(bool on);
bool IsTextEntry();

/// While blocked, the game sees no key, touch, stick or wheel (only where the mouse is): for a cut scene that plays
/// over a scene which would otherwise go on taking input. Blocks count, so each `Block` wants its `Unblock`.
void Block();
void Unblock();
bool IsBlocked();

/// Where the player is looking, as a rotation of the world's axes. On a desktop a right-button drag turns it.
Quat GyroscopeAttitude();
constexpr bool HasGyroscope() {
    return true;
}

}  // namespace Input
}  // namespace hoplark
