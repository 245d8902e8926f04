/*
 * Answers the game's questions about input from the `InputState` that the current world's
 * `InputSystem` chooses, and keeps nothing of its own. Named buttons and axes are built on the key
 * and mouse functions, so blocking and the choice between frame and step reach them too. Text
 * entry and the block count live in the system.
 */
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace hoplark::Input {
namespace {

InputSystem& Devices() {
    return World::Current().Service<InputSystem>();
}

const InputState& State() {
    return Devices().State();
}

// The caller passes `Held`, `Pressed` or `Released`, so all three share one table of names.
// "Cancel" and "Fire1" go on working during text entry.
bool TestButton(std::string_view name, bool (*test)(Key)) {
    if (name == "Jump") return !IsTextEntry() && test(Key::Space);
    if (name == "Submit") return !IsTextEntry() && (test(Key::Return) || test(Key::Space));
    if (name == "Cancel") return test(kBackKey);
    if (name == "Fire1") return test(Key::MouseLeft);
    throw std::invalid_argument(fmt::format("unknown input button '{}'", name));
}

// Two keys for one direction count once: Right and D together give 1, not 2.
float EitherHeld(Key arrow, Key letter) {
    return Held(arrow) || Held(letter) ? 1 : 0;
}

}  // namespace

bool Held(Key key) {
    return State().held[static_cast<size_t>(key)];
}
bool Pressed(Key key) {
    return State().pressed[static_cast<size_t>(key)];
}
bool Released(Key key) {
    return State().released[static_cast<size_t>(key)];
}
bool PressedOrRepeated(Key key) {
    return Pressed(key) || State().repeated[static_cast<size_t>(key)];
}
bool AnyHeld() {
    return State().held.any();
}
bool AnyPressed() {
    return State().pressed.any();
}

// A view into the reader's own list, which changes when the reader advances. Copy what must last
// longer.
std::span<const Touch> Touches() {
    return State().touches;
}
Vec2 MousePosition() {
    return State().mouse;
}
Vec2 MouseDelta() {
    return State().mouseDelta;
}
float Scroll() {
    return State().scroll;
}

Vec2 Stick() {
    if (IsTextEntry()) return Vec2(0);
    // Opposite keys cancel out.
    const Vec2 keys(EitherHeld(Key::Right, Key::D) - EitherHeld(Key::Left, Key::A),
                    EitherHeld(Key::Up, Key::W) - EitherHeld(Key::Down, Key::S));
    // W and D give (1, 1), about 1.41 long, which is cut to about (0.71, 0.71).
    return ClampLength(keys + State().stick, 1);
}

float Axis(std::string_view name) {
    // A mouse move of 25 pixels reads as 2.5.
    constexpr float kTenth = 0.1f;
    if (name == "Horizontal") return Stick().x;
    if (name == "Vertical") return Stick().y;
    if (name == "Mouse X") return MouseDelta().x * kTenth;
    if (name == "Mouse Y") return MouseDelta().y * kTenth;
    if (name == "Mouse ScrollWheel") return Scroll() * kTenth;
    throw std::invalid_argument(fmt::format("unknown input axis '{}'", name));
}

bool ButtonHeld(std::string_view name) {
    return TestButton(name, Held);
}
bool ButtonPressed(std::string_view name) {
    return TestButton(name, Pressed);
}
bool ButtonReleased(std::string_view name) {
    return TestButton(name, Released);
}

const std::string& TypedText() {
    return State().typed;
}
void SetTextEntry(bool on) {
    Devices().textEntry = on;
}
bool IsTextEntry() {
    return Devices().textEntry;
}

void Block() {
    ++Devices().blocks;
}
void Unblock() {
    int& blocks = Devices().blocks;
    // A surplus call is ignored; a negative count would swallow the next `Block`.
    if (blocks > 0) --blocks;
}
bool IsBlocked() {
    return Devices().blocks > 0;
}

Quat GyroscopeAttitude() {
    // Pitch turns about x and yaw about y; there is no roll.
    return FromEuler({State().look.y, State().look.x, 0});
}

}  // namespace hoplark::Input
