/*
 * Turns device events into the states that frames and physics steps read. Each event is queued in
 * two readers, which advance separately. Advancing first clears what lasts for one state only,
 * then applies events in order until one has to wait. The left mouse button and fingers share the
 * touch functions, and these set `Key::MouseLeft` and move the mouse.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

// Marks the left mouse button's entry among the fingers.
constexpr int64_t kMouseFinger = -1;
// Counted in states of the reader, not in time, so frames and steps may judge the same taps
// differently.
constexpr int kDoubleTapFrames = 20;
constexpr float kDoubleTapPixels = 30;
constexpr float kLookDegreesPerPixel = 0.2f;
constexpr float kSteepestLook = 85;

size_t Bit(Key key) {
    return static_cast<size_t>(key);
}

}  // namespace

// Only neighbouring moves merge, so a click between two moves keeps its place. Positions are
// absolute, so moves to 10, 12 and 15 can shrink to 15 without losing distance.
void InputReader::Post(const InputEvent& event) {
    const bool continuesMove =
        event.kind == Kind::MouseMove && !queue_.empty() && queue_.back().kind == Kind::MouseMove;
    if (continuesMove) queue_.pop_back();
    queue_.push_back(event);
}

void InputReader::Advance() {
    state_.pressed = state_.released = state_.repeated = {};
    state_.mouseDelta = Vec2(0);
    state_.scroll = 0;
    state_.typed.clear();
    // An ended touch has been seen for one state by now.
    std::erase_if(state_.touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : state_.touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = Vec2(0);
    }
    // The cap keeps the count from growing without end; 21 is already too late for a double tap.
    statesSinceTap_ = std::min(statesSinceTap_ + 1, kDoubleTapFrames + 1);

    // An event that waits holds back all behind it, which keeps their order. After the clearing
    // above nothing makes the first event wait, so the queue always moves on.
    for (; !queue_.empty() && !MustWait(queue_.front()); queue_.pop_front()) Apply(queue_.front());
}

// Judges by what this state has taken so far. A key's down, up and down again spread over three
// states.
bool InputReader::MustWait(const InputEvent& event) const {
    const auto changed = state_.pressed | state_.released;
    const auto anyTouch = [&](TouchPhase phase) {
        return std::ranges::count(state_.touches, phase, &Touch::Phase) > 0;
    };
    const bool touchChanged = anyTouch(TouchPhase::Began) || anyTouch(TouchPhase::Ended);
    // Text and the keys that edit it go in separate frames, or their order would be lost.
    const bool edits = event.key >= Key::Up && event.key <= Key::Delete && event.key != Key::Space;
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyRepeat: return changed[Bit(event.key)] || (edits && !state_.typed.empty());
        case Kind::KeyUp:
            // With a finger already down, the mouse's touch begins without a key change, so its
            // phase is checked as well.
            return changed[Bit(event.key)] || (event.key == Key::MouseLeft && anyTouch(TouchPhase::Began));
        // Typing a, Backspace, b gives three states, so the Backspace removes the a and not the b.
        case Kind::Text: return state_.pressed[Bit(Key::Backspace)] || state_.pressed[Bit(Key::Return)];
        case Kind::FingerDown: return anyTouch(TouchPhase::Ended);
        case Kind::FingerUp: return anyTouch(TouchPhase::Began);
        case Kind::MouseMove:  // a touch is seen where it began and where it ended
        case Kind::FingerMove: return touchChanged;
        case Kind::FocusLost: return changed.any() || touchChanged;
        default: return false;
    }
}

void InputReader::Apply(const InputEvent& event) {
    switch (event.kind) {
        case Kind::KeyDown:
            // `BeginTouch` sets the key itself, if this is the first contact.
            if (event.key == Key::MouseLeft) return BeginTouch(kMouseFinger, state_.mouse);
            return SetKey(event.key, true);
        case Kind::KeyUp:
            if (event.key == Key::MouseLeft) return EndTouch(kMouseFinger, TouchPhase::Ended);
            return SetKey(event.key, false);
        case Kind::KeyRepeat: state_.repeated.set(Bit(event.key)); return;
        // If the mouse's touch is the first, `MoveTouch` has already moved the mouse, and the
        // second call finds a distance of 0.
        case Kind::MouseMove: MoveTouch(kMouseFinger, event.position); return MoveMouse(event.position);
        case Kind::FingerDown: return BeginTouch(event.finger, event.position);
        case Kind::FingerMove: return MoveTouch(event.finger, event.position);
        // The last stretch enters the touch's delta before its phase becomes `Ended`.
        case Kind::FingerUp: MoveTouch(event.finger, event.position); return EndTouch(event.finger, TouchPhase::Ended);
        case Kind::Wheel: state_.scroll += event.position.y; return;
        case Kind::Text: state_.typed += event.text; return;
        case Kind::Stick: state_.stick = event.position; return;
        case Kind::FocusLost:
            while (!fingers_.empty()) EndTouch(fingers_.back().device, TouchPhase::Canceled);
            // The touches have gone by now; the remaining keys count as released in this state.
            state_.released |= std::exchange(state_.held, {});
            return;
    }
}

void InputReader::SetKey(Key key, bool down) {
    // A repeated down or up leaves no second mark.
    if (state_.held[Bit(key)] == down) return;
    state_.held[Bit(key)] = down;
    (down ? state_.pressed : state_.released).set(Bit(key));
}

void InputReader::MoveMouse(Vec2 position) {
    const Vec2 moved = position - std::exchange(state_.mouse, position);
    state_.mouseDelta += moved;
    if (!state_.held[Bit(Key::MouseRight)]) return;
    // Dragging 100 pixels right adds 20 degrees, so a yaw of 350 wraps to 10. Pitch stops at its
    // limits instead.
    state_.look.x = Repeat(state_.look.x + moved.x * kLookDegreesPerPixel, 360);
    state_.look.y = Clamp(state_.look.y - moved.y * kLookDegreesPerPixel, -kSteepestLook, kSteepestLook);
}

Touch* InputReader::TouchOf(int64_t device) {
    const auto finger = std::ranges::find(fingers_, device, &Finger::device);
    // A finger leaves `fingers_` as soon as its touch is over, so the touch is still listed here.
    // Adding or erasing touches makes the pointer invalid.
    return finger == fingers_.end() ? nullptr : &*std::ranges::find(state_.touches, finger->id, &Touch::FingerId);
}

void InputReader::BeginTouch(int64_t device, Vec2 position) {
    if (TouchOf(device)) return;
    Touch touch{.Position = position, .FromMouse = device == kMouseFinger};
    while (std::ranges::count(state_.touches, touch.FingerId, &Touch::FingerId) > 0) ++touch.FingerId;
    // Measured from where and when the last touch ended, however long it was held. A landing 20
    // pixels away two states later counts as tap 2.
    if (statesSinceTap_ <= kDoubleTapFrames && Distance(position, lastTap_.Position) <= kDoubleTapPixels) {
        touch.TapCount = lastTap_.TapCount + 1;
    }
    state_.touches.push_back(touch);
    fingers_.push_back({device, touch.FingerId});
    // Later fingers neither press the button nor move the mouse.
    if (fingers_.size() > 1) return;
    state_.mouse = position;  // a finger does not travel to where it lands
    SetKey(Key::MouseLeft, true);
}

void InputReader::MoveTouch(int64_t device, Vec2 position) {
    Touch* touch = TouchOf(device);
    if (!touch || touch->Position == position) return;
    touch->Delta += position - std::exchange(touch->Position, position);
    touch->Phase = TouchPhase::Moved;
    if (fingers_.front().device == device) MoveMouse(position);
}

void InputReader::EndTouch(int64_t device, TouchPhase phase) {
    Touch* touch = TouchOf(device);
    if (!touch) return;
    touch->Phase = phase;
    lastTap_ = *touch;
    statesSinceTap_ = 0;
    std::erase_if(fingers_, [&](const Finger& finger) { return finger.device == device; });
    if (fingers_.empty()) {
        SetKey(Key::MouseLeft, false);
    } else {
        // The button stays down while a finger remains. The mouse jumps to the oldest one without
        // adding to its delta.
        state_.mouse = TouchOf(fingers_.front().device)->Position;
    }
}

const InputState& InputSystem::State() const {
    const InputState& state = (inStep_ ? step_ : frame_).State();
    if (blocks == 0) return state;
    // The rest of `blocked_` keeps its empty defaults. The readers advance regardless, so keys
    // held through a block show as held after it.
    blocked_.mouse = state.mouse;
    blocked_.look = state.look;
    return blocked_;
}

void InputSystem::Post(const InputEvent& event) {
    frame_.Post(event);
    step_.Post(event);
}

void InputSystem::Run(Stage stage) {
    if (stage == Stage::Input) {
        frame_.Advance();
        // While time stands still no step runs, and what is done in a pause menu must not be replayed after it.
        if (Time::Delta() == 0 || World::Current().IsHeld()) step_.Advance();
    }
    // A press in a frame without a step waits for the next step; with several steps in one frame,
    // only the first sees it.
    if (stage == Stage::StepBegin) step_.Advance();
    // Other stages leave the choice of view as it is.
    if (stage == Stage::StepBegin || stage == Stage::StepEnd) inStep_ = stage == Stage::StepBegin;
}

}  // namespace hoplark
