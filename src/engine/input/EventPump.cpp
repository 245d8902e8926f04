/*
 * Drains SDL's event queue into the world once per call. Window events act at once on the screen
 * size, the pause and the focus, while device events are translated into `InputEvent`s and wait in
 * the input system until it next advances. Positions are turned on the way from SDL's top-left
 * origin into picture pixels from the bottom left.
 */
#include "engine/input/EventPump.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

// Relies on both enums listing the run in the same unbroken order: SDL's D lies 3 after its A, and
// so does `Key::D` after `Key::A`.
Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

/// By the key's place, so that WASD stay together on any layout.
Key ToKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(Key::A, code - SDL_SCANCODE_A);
    // Zero has its own case below, because SDL puts it after 9 while `Key` puts it before 1.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(Key::Digit1, code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Offset(Key::F1, code - SDL_SCANCODE_F1);
    switch (code) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        // Keys without a name share one bit, so they still count for `AnyHeld` and `AnyPressed`.
        default: return Key::Other;
    }
}

// Side buttons also end up as the middle one.
Key ToMouseKey(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return Key::MouseLeft;
    return button == SDL_BUTTON_RIGHT ? Key::MouseRight : Key::MouseMiddle;
}

/// On a dense display the window counts in larger units than the picture does.
Vec2 ToScreen(Uint32 windowId, int x, int y) {
    // The picture's size stands in when the window cannot be found, which makes the scale 1.
    int width = Screen::Width(), height = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
    // The top row 0 becomes height - 1. With a 640 x 360 window and a 1280 x 720 picture, (320, 0)
    // turns into (320, 359) and then (640, 718).
    return Vec2(x, height - 1 - y) * Screen::Size() / Vec2(width, height);
}

// SDL gives finger positions as fractions of the window, so no window size is needed: (0.5, 0.25)
// on 1280 x 720 is (640, 540).
InputEvent FingerEvent(Kind kind, const SDL_TouchFingerEvent& finger) {
    return {.kind = kind, .position = Vec2(finger.x, 1 - finger.y) * Screen::Size(), .finger = finger.fingerId};
}

// Event types without a case here post nothing.
void Translate(const SDL_Event& event, InputSystem& input) {
    // The mouse events that SDL makes of touches are dropped: the input system makes its own.
    switch (event.type) {
        case SDL_KEYDOWN:
            // A repeat must not pass for a new press, so it travels as a kind of its own.
            return input.Post({event.key.repeat ? Kind::KeyRepeat : Kind::KeyDown, ToKey(event.key.keysym.scancode)});
        case SDL_KEYUP: return input.Post({Kind::KeyUp, ToKey(event.key.keysym.scancode)});
        case SDL_TEXTINPUT: return input.Post({.kind = Kind::Text, .text = event.text.text});
        case SDL_MOUSEWHEEL: return input.Post({.kind = Kind::Wheel, .position = {0, event.wheel.preciseY}});
        case SDL_FINGERDOWN: return input.Post(FingerEvent(Kind::FingerDown, event.tfinger));
        case SDL_FINGERMOTION: return input.Post(FingerEvent(Kind::FingerMove, event.tfinger));
        case SDL_FINGERUP: return input.Post(FingerEvent(Kind::FingerUp, event.tfinger));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            return input.Post(
                {.kind = Kind::MouseMove, .position = ToScreen(event.motion.windowID, event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // The move goes first because a press of the left button begins its touch wherever the
            // reader last saw the mouse.
            input.Post(
                {.kind = Kind::MouseMove, .position = ToScreen(event.button.windowID, event.button.x, event.button.y)});
            return input.Post(
                {event.button.state == SDL_PRESSED ? Kind::KeyDown : Kind::KeyUp, ToMouseKey(event.button.button)});
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event, World& world) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The event's numbers are in window units; the drawable size replaces them with
            // pixels.
            int width = event.data1, height = event.data2;
            SDL_GL_GetDrawableSize(SDL_GetWindowFromID(event.windowID), &width, &height);
            return Screen::Resize(width, height);
        }
        case SDL_WINDOWEVENT_MINIMIZED: return world.SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return world.SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return world.SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Queued rather than applied at once, so that it takes its place behind the input that
            // came before it.
            world.Service<InputSystem>().Post({Kind::FocusLost});
            return world.SetFocus(false);
    }
}

}  // namespace

void PumpWindowEvents(World& world) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Quitting is only requested, and the rest of the queue is still drained.
        if (event.type == SDL_QUIT) world.RequestQuit();
        // A new size takes effect before the next event is polled, so pointer positions that
        // follow in the same call are already scaled by it.
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window, world);
        Translate(event, world.Service<InputSystem>());
    }
}

}  // namespace hoplark
