#pragma once

#include <bitset>
#include <deque>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/System.h"

namespace hoplark {

/// Something that a device reports. The window and the test driver both speak in these.
struct InputEvent {
    enum class Kind {
        KeyDown,  ///< mouse buttons too
        KeyUp,
        KeyRepeat,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        Wheel,
        Text,
        Stick,
        FocusLost,  ///< lets go of everything
    };

    Kind kind;
    Key key = Key::None;
    Vec2 position{0};    ///< pixels from the bottom left; or the wheel's turn, or the stick's deflection
    int64_t finger = 0;  ///< the device's own number for it
    std::string text;
};

/// The devices as one reader sees them. Frames and physics steps each have their own, since they run at different
/// rates.
struct InputState {
    using Keys = std::bitset<static_cast<size_t>(Key::Other) + 1>;

    Keys held, pressed, released, repeated;
    std::vector<Touch> touches;
    Vec2 mouse{0}, mouseDelta{0}, stick{0};
    Vec2 look{0};  ///< the gyroscope's yaw and pitch, in degrees
    float scroll = 0;
    std::string typed;
};

/// Turns a queue of events into one `InputState` after another.
class InputReader {
public:
    void Post(const InputEvent& event);
    /// Takes events until one would undo what an earlier one did in the same state, so no tap is ever too quick to see.
    void Advance();
    const InputState& State() const { return state_; }

private:
    struct Finger {
        int64_t device;
        int id;
    };

    bool MustWait(const InputEvent& event) const;
    void Apply(const InputEvent& event);
    void SetKey(Key key, bool down);
    void MoveMouse(Vec2 position);
    void BeginTouch(int64_t device, Vec2 position);
    void MoveTouch(int64_t device, Vec2 position);
    void EndTouch(int64_t device, TouchPhase phase);
    Touch* TouchOf(int64_t device);

    InputState state_;
    std::deque<InputEvent> queue_;
    std::vector<Finger> fingers_;  ///< those that are down; the first works the mouse
    Touch lastTap_;
    int statesSinceTap_ = 1000;
};

/// Hands the devices' events to the game, a frame at a time. Game code reads them through `Input`.
class InputSystem : public System {
public:
    void Post(const InputEvent& event);
    void Run(Stage stage) override;
    /// What is pressed while the game is held is let go of, not kept for later.
    bool RunsWhileHeld() const override { return true; }
    /// The physics step's view during a step, else the frame's.
    /// Nothing at all while input is blocked, but for where the mouse is.
    const InputState& State() const;

    bool textEntry = false;
    int blocks = 0;  ///< each `Input::Block` adds one, each `Input::Unblock` takes it back

private:
    InputReader frame_;
    InputReader step_;
    bool inStep_ = false;
    mutable InputState blocked_;
};

}  // namespace hoplark
