#pragma once

#include <span>
#include <string>

#include "core/logging/DebugBehaviour.h"
#include "engine/input/Input.h"
#include "engine/scene/Signal.h"
#include "minigame/court/Direction.h"
#include "minigame/input/GestureRecognizer.h"

namespace hoplark {

enum class SwipeEventKind { Idle, Start, InProgress, End, Tap };
enum class EventOrigin { None, Tilt, Touch, Mouse, Keyboard };
enum class KeyboardInputKind { KeyRepeat, KeyDown, KeyUp, Default = KeyDown };

/// One moment of a swipe or a tap.
struct SwipeEventArgs {
    EventOrigin Origin = EventOrigin::None;
    SwipeEventKind Kind = SwipeEventKind::Idle;
    Direction direction = Direction::None;  ///< of the eight; none for a start and a tap
    float Degrees = 0;                      ///< clockwise from screen-up, in [0, 360); 0 for a start and a tap
    float TimeSinceSwipeStart = 0;          ///< seconds
    float SwipeLength = 0;                  ///< pixels travelled
    Vec3 Position{0};                       ///< of the pointer, pixels from the bottom left

    std::string ToString() const;
};

/// Turns the first finger on the screen, or the mouse's button without one, into swipe and tap events with their
/// direction, angle, length and duration, and reads the arrow keys as a direction. Whoever uses it calls `Get2DInput`
/// once a frame and listens to `OnSwipe`. It also keeps the gesture templates that the game ships with.
class InputBehaviour : public DebugBehaviour {
public:
    float MinimumSwipeLength = 2;  ///< pixels a pointer must travel to count as a swipe
    bool EnableSwiping = false;    ///< a switch for the users of the component

    /// With this component as the sender.
    Signal<InputBehaviour&, const SwipeEventArgs&> OnSwipe;

    static void Describe(Schema<InputBehaviour>& type);

    /// Reads the pointer once and raises the events of this frame. True while a press goes on.
    virtual bool Get2DInput();
    void RaiseOnSwipe(const SwipeEventArgs& args) { OnSwipe.Emit(*this, args); }

    bool IsPressed() const { return isPressed_; }
    bool WasPressed() const { return wasPressed_; }
    Vec3 CurrentPosition() const { return currentPosition_; }
    Vec3 PreviousPosition() const { return previousPosition_; }

    /// The eight-way sector of an angle in [0, 360), clockwise from up.
    static Direction GetSwipeDirection(float angle);
    /// The arrow keys as direction flags: held (`KeyRepeat`), pressed this frame, or released this frame.
    static Direction GetKeyboardInput(KeyboardInputKind kind = KeyboardInputKind::Default);

    /// The templates under "gestures" in the installed content, read on first use and kept. A folder that is missing
    /// or a template that does not read throws, and the next use tries again.
    static std::span<const GestureRecognizer::Gesture> TrainedGestures();

protected:
    /// Throws std::out_of_range for a phase that has no name.
    bool HandleSwiping(EventOrigin origin, Vec2 delta, TouchPhase phase);

private:
    void Raise(EventOrigin origin, SwipeEventKind kind, float degrees, float seconds, float length);

    Vec3 currentPosition_{0}, previousPosition_{0};
    bool isPressed_ = false, wasPressed_ = false;
    bool isTouched_ = false, wasTouched_ = false;
    bool hasMoved_ = false;
    float swipeStartTime_ = 0;
    Vec2 swipePositionDelta_{0};
    /// Before any touch the phase is that of a finger lifted, so that the first touch is seen to begin.
    TouchPhase previousTouchPhase_ = TouchPhase::Ended;
};

}  // namespace hoplark
