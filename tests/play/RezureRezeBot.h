#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class PlayerControllerTrickJump;
class RezureReze;

/// Plays the trick game as a child would, with one finger: it watches the avatar rise and the arrow on the right, and
/// once the avatar is well up swipes the way the arrow points. While the trick plays and the flight leaves time for
/// another, it waits until the trick is well under way and swipes the next arrow, so that its jumps carry two or three
/// tricks. It writes nothing of the game or the controller; it reads the arrow's direction and the avatar's height
/// as a player reads them off the screen.
class RezureRezeBot {
public:
    struct Habits {
        int mostTricks = 3;        ///< tricks it tries in one jump
        bool followArrows = true;  ///< else it swipes round the directions in turn, whatever the arrow asks
    };

    explicit RezureRezeBot(Driver& driver) : RezureRezeBot(driver, Habits{}) {}
    RezureRezeBot(Driver& driver, Habits habits) : driver_(driver), habits_(habits) {}

    /// Looks, moves its finger, and lets one frame pass.
    void Step();
    /// Plays until the condition holds, and lifts the finger; `what` completes "gave up waiting for ...".
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Swipes() const { return swipes_; }

private:
    PlayerControllerTrickJump* Jumper();
    RezureReze* Game();
    void Decide();
    /// Puts the finger down in the middle of the screen, to drag it the arrow's way over the next frames.
    void BeginSwipe(int degrees);

    Driver& driver_;
    Habits habits_;
    int ownDirection_ = 0;  ///< degrees, when it does not follow the arrows
    Ref<PlayerControllerTrickJump> jumper_;
    Ref<RezureReze> game_;
    float lastHeight_ = 0;
    bool falling_ = false;
    int swipeFrame_ = -1;  ///< frame of the swipe under way, -1 for none
    Vec2 from_{0}, to_{0};
    float sinceSwipe_ = 100;  ///< game seconds since the last swipe began
    int tricksThisJump_ = 0;
    int swipes_ = 0;
};

}  // namespace hoplark
