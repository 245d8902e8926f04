#pragma once

#include "play/SwipingBot.h"

namespace hoplark {

class RezureReze;

/// Plays the trick game as a child would, with one finger: it watches the avatar rise and the arrow on the right, and
/// once the avatar is well up swipes the way the arrow points. While the trick plays and the flight leaves time for
/// another, it waits until the trick is well under way and swipes the next arrow, so that its jumps carry two or three
/// tricks.
/// It writes nothing of the game and acts by finger events only. It reads the avatar's height above the bed, whether
/// the game is in play or paused, and the arrow on show with the direction it points from the game, as a player reads
/// them off the screen.
class RezureRezeBot : public SwipingBot {
public:
    struct Habits {
        int mostTricks = 3;        ///< tricks it tries in one jump
        bool followArrows = true;  ///< else it swipes round the directions in turn, whatever the arrow asks
    };

    explicit RezureRezeBot(Driver& driver) : RezureRezeBot(driver, Habits{}) {}
    RezureRezeBot(Driver& driver, Habits habits) : SwipingBot(driver), habits_(habits) {}

private:
    void Decide() override;

    Habits habits_;
    int ownDirection_ = 0;  ///< degrees, when it does not follow the arrows
    Ref<RezureReze> game_;
};

}  // namespace hoplark
