/*
 * Each call to Get2DInput picks one pointer and reduces it to a touch phase, so that a finger and
 * the mouse share HandleSwiping, which sums the travel and times the press. Raise then adds the
 * direction and sends the event with the position that the call has just stored. The flags and the
 * summed travel carry over from one call to the next, so a second call in the same frame would
 * shift them too early. Reading the arrow keys touches none of this state, and the gesture
 * templates are cached apart from it, in the world.
 */
#include "minigame/input/InputBehaviour.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "core/extensions/NumberExtensions.h"
#include "engine/content/Content.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "platform/EnumNames.h"

namespace hoplark {
namespace {

constexpr const char* kGestureFolder = "gestures";
constexpr const char* kXmlStart = "<?xml";

/// The templates, kept for the life of the world.
struct Trained {
    // Empty until a read has succeeded, which keeps "not read yet" apart from a list without
    // templates.
    std::optional<std::vector<GestureRecognizer::Gesture>> gestures;
};

/// Degrees clockwise from screen-up, whose y runs up.
float DegreesOf(Vec2 travel) {
    // With x given before y the angle starts at up and grows to the right: travel (1, 0) gives 90,
    // and (-1, 0) gives -90, which normalises to 270.
    return FloatExtensions::NormalizeAngle(std::atan2(travel.x, travel.y) * (180 / kPi));
}

}  // namespace

std::string SwipeEventArgs::ToString() const {
    return fmt::format("{}, Direction = {}, Degrees = {}, Length = {}", EnumName(Kind), EnumName(direction), Degrees,
                       SwipeLength);
}

void InputBehaviour::Describe(Schema<InputBehaviour>& type) {
    type.Base<DebugBehaviour>()
        .Field("MinimumSwipeLength", &InputBehaviour::MinimumSwipeLength)
        .Field("EnableSwiping", &InputBehaviour::EnableSwiping);
}

bool InputBehaviour::Get2DInput() {
    // Last call's state moves aside before anything is read. The current flags start out false, so
    // a branch that handles no press leaves them released.
    previousPosition_ = currentPosition_;
    currentPosition_ = Vec3(0);
    wasPressed_ = std::exchange(isPressed_, false);
    wasTouched_ = std::exchange(isTouched_, false);

    // The engine lends the left mouse button a touch of its own; that one is read here as the mouse it is.
    const std::span<const Touch> touches = Input::Touches();
    const auto finger = std::ranges::find(touches, false, &Touch::FromMouse);
    if (finger == touches.end()) {
        currentPosition_ = Vec3(Input::MousePosition(), 0);
        if (Input::ButtonHeld("Fire1")) {
            Vec2 delta(0);
            TouchPhase phase = TouchPhase::Began;
            // The first held frame has no earlier position of this press to measure from, so it
            // begins with no travel.
            if (wasPressed_) {
                delta = Vec2(currentPosition_ - previousPosition_);
                if (Length(swipePositionDelta_ + delta) >= MinimumSwipeLength) {
                    phase = TouchPhase::Moved;
                    hasMoved_ = true;
                } else {
                    // Once a drag has passed the minimum it stays a move, even when it comes back
                    // close to its start, so the sum keeps following the pointer.
                    phase = hasMoved_ ? TouchPhase::Moved : TouchPhase::Stationary;
                }
            } else {
                // The end of a mouse press leaves this flag set, so a new press has to clear it or
                // it would count as moving from the outset.
                hasMoved_ = false;
                swipePositionDelta_ = Vec2(0);
            }
            isPressed_ = HandleSwiping(EventOrigin::Mouse, delta, phase);
        } else if (wasPressed_ && !wasTouched_) {
            // A finger's last frame leaves the press flag set as well; without the check on
            // wasTouched_ its swipe would end a second time here, as the mouse's.
            HandleSwiping(EventOrigin::Mouse, Vec2(0), TouchPhase::Ended);
        }
        return isPressed_;
    }

    const Touch& touch = *finger;
    // A phase that lasts is handled once, so a resting finger raises nothing more. Moved is exempt
    // because each of its frames brings a delta that must be added.
    if (touch.Phase != TouchPhase::Moved && touch.Phase == previousTouchPhase_) return true;
    if (touch.Phase == TouchPhase::Moved) hasMoved_ = true;
    if (touch.Phase == TouchPhase::Ended) hasMoved_ = false;
    currentPosition_ = Vec3(touch.Position, 0);
    isPressed_ = HandleSwiping(EventOrigin::Touch, touch.Delta, touch.Phase);
    isTouched_ = true;
    previousTouchPhase_ = touch.Phase;
    return isPressed_;
}

bool InputBehaviour::HandleSwiping(EventOrigin origin, Vec2 delta, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            swipeStartTime_ = Time::Now();
            swipePositionDelta_ = Vec2(0);
            Raise(origin, SwipeEventKind::Start, 0, 0, 0);
            return true;
        case TouchPhase::Moved: {
            // This is the net travel, not the length of the path: 10 pixels right and 10 back sum
            // to zero, and the press ends as a tap.
            swipePositionDelta_ += delta;
            if (hasMoved_) {
                Raise(origin, SwipeEventKind::InProgress, DegreesOf(swipePositionDelta_), Time::Now() - swipeStartTime_,
                      Length(swipePositionDelta_));
            }
            return true;
        }
        case TouchPhase::Stationary: return true;
        case TouchPhase::Ended: {
            const float length = Length(swipePositionDelta_);
            const float seconds = Time::Now() - swipeStartTime_;
            // The minimum itself still counts as a tap: at 2, a travel of 2 pixels is a tap and
            // 2.5 a swipe.
            if (length <= MinimumSwipeLength) {
                Raise(origin, SwipeEventKind::Tap, 0, seconds, length);
            } else {
                Raise(origin, SwipeEventKind::End, DegreesOf(swipePositionDelta_), seconds, length);
            }
            swipePositionDelta_ = Vec2(0);
            return true;
        }
        // No event marks a cancelled press, so a listener that saw its start gets neither an end
        // nor a tap. Returning false also marks the pointer as released.
        case TouchPhase::Canceled: swipePositionDelta_ = Vec2(0); return false;
    }
    throw std::out_of_range(fmt::format("no touch phase {}", static_cast<int>(phase)));
}

void InputBehaviour::Raise(EventOrigin origin, SwipeEventKind kind, float degrees, float seconds, float length) {
    // A start and a tap pass 0 degrees, which would otherwise read as a swipe straight up.
    const bool directed = kind == SwipeEventKind::InProgress || kind == SwipeEventKind::End;
    RaiseOnSwipe({.Origin = origin,
                  .Kind = kind,
                  .direction = directed ? GetSwipeDirection(degrees) : Direction::None,
                  .Degrees = degrees,
                  .TimeSinceSwipeStart = seconds,
                  .SwipeLength = length,
                  .Position = currentPosition_});
}

Direction InputBehaviour::GetSwipeDirection(float angle) {
    return DirectionExtensions::AngleToDirection(angle);
}

Direction InputBehaviour::GetKeyboardInput(KeyboardInputKind kind) {
    bool (*read)(Key) = nullptr;
    switch (kind) {
        case KeyboardInputKind::KeyRepeat: read = Input::Held; break;
        case KeyboardInputKind::KeyDown: read = Input::Pressed; break;
        case KeyboardInputKind::KeyUp: read = Input::Released; break;
        default: return Direction::None;
    }
    // Keys combine, so Up and Right together return both flags in one value.
    int32_t bits = 0;
    if (read(Key::Up)) bits |= static_cast<int32_t>(Direction::Up);
    if (read(Key::Right)) bits |= static_cast<int32_t>(Direction::Right);
    if (read(Key::Down)) bits |= static_cast<int32_t>(Direction::Down);
    if (read(Key::Left)) bits |= static_cast<int32_t>(Direction::Left);
    return static_cast<Direction>(bits);
}

std::span<const GestureRecognizer::Gesture> InputBehaviour::TrainedGestures() {
    std::optional<std::vector<GestureRecognizer::Gesture>>& trained = World::Current().Service<Trained>().gestures;
    if (!trained) {
        const Content& content = Content::Current();
        const std::vector<std::string> names = content.List(kGestureFolder, ".xml");
        if (names.empty()) throw std::runtime_error("no gesture templates in the content");
        // Filled apart from the cache and moved in only when every file has been read; a template
        // that throws halfway leaves the cache empty.
        std::vector<GestureRecognizer::Gesture> gestures;
        for (const std::string& name : names) {
            const std::string text = content.ReadFile(fmt::format("{}/{}.xml", kGestureFolder, name));
            // Text that does not open with the XML declaration is passed over without an error,
            // even if only a blank precedes it.
            if (text.starts_with(kXmlStart)) gestures.push_back(GestureRecognizer::ReadGestureFromXMLString(text));
        }
        trained = std::move(gestures);
    }
    return *trained;
}

}  // namespace hoplark
