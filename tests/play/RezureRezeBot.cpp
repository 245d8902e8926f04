#include "play/RezureRezeBot.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

constexpr int kSwipeFrames = 6;  ///< a quick flick: finger down, five moves, finger up
constexpr float kSwipePixels = 220;
constexpr float kFirstTrickAbove = 0.9f;  ///< metres: the avatar is clearly off the bed and on its way up
constexpr float kNextTrickAbove = 1.3f;   ///< metres: enough flight left for one more trick
constexpr float kTrickUnderWay = 0.6f;    ///< game seconds a trick is given before the next swipe
constexpr int kOwnStep = 135;             ///< degrees from one swipe to the next of a player who ignores the arrows

}  // namespace

PlayerControllerTrickJump* RezureRezeBot::Jumper() {
    if (!jumper_) jumper_ = Scenes::Find<PlayerControllerTrickJump>();
    return jumper_.Get();
}

RezureReze* RezureRezeBot::Game() {
    if (!game_) game_ = Scenes::Find<RezureReze>();
    return game_.Get();
}

void RezureRezeBot::Step() {
    if (swipeFrame_ >= 0) {
        ++swipeFrame_;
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

void RezureRezeBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
    // The finger comes off the screen, or the next tap would be a second finger.
    if (swipeFrame_ >= 0) {
        driver_.Post({.kind = Kind::FingerUp, .position = to_});
        swipeFrame_ = -1;
        driver_.Step();
    }
}

void RezureRezeBot::Decide() {
    PlayerControllerTrickJump* jumper = Jumper();
    RezureReze* game = Game();
    if (!jumper || !game) return;
    const float height = jumper->DistanceBetweenFloor;
    const bool rising = height > lastHeight_;
    lastHeight_ = height;
    // The lowest point of the bounce, where the avatar turns from coming down to going up, begins a new jump.
    if (rising && falling_) tricksThisJump_ = 0;
    falling_ = !rising;
    if (game->GameState != MiniGame::eGameStates::Play || game->IsPaused() || !game->CurrentArrow.DisSceneObject)
        return;
    const bool first = tricksThisJump_ == 0 && rising && height > kFirstTrickAbove;
    const bool next = tricksThisJump_ > 0 && tricksThisJump_ < habits_.mostTricks && sinceSwipe_ > kTrickUnderWay &&
                      height > kNextTrickAbove;
    if (!first && !next) return;
    if (habits_.followArrows) {
        BeginSwipe(game->CurrentArrow.Angle);
    } else {
        ownDirection_ = (ownDirection_ + kOwnStep) % 360;
        BeginSwipe(ownDirection_);
    }
}

void RezureRezeBot::BeginSwipe(int degrees) {
    // Clockwise from screen-up, in the driver's pixels, whose y runs up.
    const float bearing = Radians(static_cast<float>(degrees));
    from_ = Screen::Size() * 0.5f;
    to_ = from_ + Vec2(std::sin(bearing), std::cos(bearing)) * kSwipePixels;
    driver_.Post({.kind = Kind::FingerDown, .position = from_});
    swipeFrame_ = 0;
    sinceSwipe_ = 0;
    ++tricksThisJump_;
    ++swipes_;
}

}  // namespace hoplark
