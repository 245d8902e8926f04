#include "play/ZevoDarudBot.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "games/zevodarud/FoamFlips.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

constexpr int kSwipeFrames = 6;  ///< a quick flick: finger down, five moves, finger up
constexpr float kSwipePixels = 220;
constexpr float kFirstTrickAbove = 0.9f;  ///< metres: the avatar is clearly off the bed and on its way up
constexpr float kNextTrickAbove = 1.6f;   ///< metres: enough flight left for one more trick
constexpr float kLinkedAt = 60;           ///< per cent of a trick, past the light's turn to "linked"
constexpr float kHastySeconds = 0.15f;    ///< game seconds between a hasty player's two swipes
constexpr float kLookSeconds = 0.3f;      ///< game seconds before a careful player looks at the light again
constexpr int kTurn = 135;                ///< degrees from one swipe to the next, round all eight directions
constexpr int kSlamDown = 180;

}  // namespace

PlayerControllerTrickJump* ZevoDarudBot::Jumper() {
    if (!jumper_) jumper_ = Scenes::Find<PlayerControllerTrickJump>();
    return jumper_.Get();
}

FoamFlips* ZevoDarudBot::Game() {
    if (!game_) game_ = Scenes::Find<FoamFlips>();
    return game_.Get();
}

void ZevoDarudBot::Step() {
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

void ZevoDarudBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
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

void ZevoDarudBot::Decide() {
    PlayerControllerTrickJump* jumper = Jumper();
    FoamFlips* game = Game();
    if (!jumper || !game || game->IsPaused()) return;
    if (game->GameState == MiniGame::eGameStates::EndState) {
        if (habits_.slams && !slammed_ && driver_.Shows("Swipe to slam!")) {
            BeginSwipe(kSlamDown);
            slammed_ = true;
        }
        return;
    }
    const float height = jumper->DistanceBetweenFloor;
    const bool rising = height > lastHeight_;
    lastHeight_ = height;
    // The lowest point of the bounce, where the avatar turns from coming down to going up, begins a new jump.
    if (rising && falling_) tricksThisJump_ = 0;
    falling_ = !rising;
    if (game->GameState != MiniGame::eGameStates::Play) return;
    const bool first = tricksThisJump_ == 0 && rising && height > kFirstTrickAbove;
    const bool linked = habits_.hasty ? sinceSwipe_ > kHastySeconds
                                      : sinceSwipe_ > kLookSeconds && game->CheckTrickEnding() >= kLinkedAt;
    const bool next = tricksThisJump_ > 0 && tricksThisJump_ < habits_.mostTricks && linked &&
                      (habits_.hasty || (rising && height > kNextTrickAbove));
    if (!first && !next) return;
    direction_ = (direction_ + kTurn) % 360;
    BeginSwipe(direction_);
    ++tricksThisJump_;
}

void ZevoDarudBot::BeginSwipe(int degrees) {
    // Clockwise from screen-up, in the driver's pixels, whose y runs up.
    const float bearing = Radians(static_cast<float>(degrees));
    from_ = Screen::Size() * 0.5f;
    to_ = from_ + Vec2(std::sin(bearing), std::cos(bearing)) * kSwipePixels;
    driver_.Post({.kind = Kind::FingerDown, .position = from_});
    swipeFrame_ = 0;
    sinceSwipe_ = 0;
    ++swipes_;
}

}  // namespace hoplark
