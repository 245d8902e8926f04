/*
 * Turns a bot's decisions into finger events, one per frame. While a flick is under way Step moves
 * the finger along it, and otherwise it asks Decide, which may start the next one through
 * BeginSwipe. swipeFrame_ holds that state: -1 for no finger down, 0 once it is down, then
 * counting up to the lift.
 */
#include "play/SwipingBot.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

constexpr int kSwipeFrames = 6;  ///< a quick flick: finger down, five moves, finger up
constexpr float kSwipePixels = 220;

}  // namespace

PlayerControllerTrickJump* SwipingBot::Jumper() {
    return Cached(jumper_);
}

void SwipingBot::Step() {
    if (swipeFrame_ >= 0) {
        ++swipeFrame_;
        // Divided by five, so that the moves run 0.2, 0.4 and on to 1.0: the fifth reaches to_,
        // and the frame after lifts the finger there.
        const float share = static_cast<float>(swipeFrame_) / (kSwipeFrames - 1);
        if (swipeFrame_ < kSwipeFrames) {
            driver_.Post({.kind = Kind::FingerMove, .position = Lerp(from_, to_, share)});
        } else {
            driver_.Post({.kind = Kind::FingerUp, .position = to_});
            swipeFrame_ = -1;
        }
    } else {
        Decide();
    }
    sinceSwipe_ += Time::Delta();
    driver_.Step();
}

void SwipingBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    // The condition is tested before the count, so one that already holds costs no frame, and the
    // last frame still gets its look. A patience of 2 allows 120 frames.
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
    // The finger comes off the screen, or the next tap would be a second finger.
    if (swipeFrame_ >= 0) LiftFinger();
}

void SwipingBot::LiftFinger() {
    driver_.Post({.kind = Kind::FingerUp, .position = to_});
    swipeFrame_ = -1;
    driver_.Step();
}

bool SwipingBot::FollowBounce() {
    const PlayerControllerTrickJump* jumper = Jumper();
    if (!jumper) return false;
    const float height = jumper->DistanceBetweenFloor;
    // An unchanged height counts as falling. Heights of 0.4, 0.2 and 0.3 clear the tricks at 0.3,
    // the first rise after a fall.
    const bool rising = height > lastHeight_;
    lastHeight_ = height;
    if (rising && falling_) tricksThisJump_ = 0;
    falling_ = !rising;
    return rising;
}

void SwipingBot::BeginSwipe(int degrees) {
    // Clockwise from screen-up, in the driver's pixels, whose y runs up.
    const float bearing = Radians(static_cast<float>(degrees));
    // On a screen of 1280 by 720, 90 degrees drags from (640, 360) to (860, 360).
    from_ = Screen::Size() * 0.5f;
    to_ = from_ + Vec2(std::sin(bearing), std::cos(bearing)) * kSwipePixels;
    driver_.Post({.kind = Kind::FingerDown, .position = from_});
    swipeFrame_ = 0;
    sinceSwipe_ = 0;
    ++swipes_;
}

}  // namespace hoplark
