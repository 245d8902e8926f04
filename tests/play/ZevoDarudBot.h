#pragma once

#include "play/SwipingBot.h"

namespace hoplark {

class FoamFlips;

/// Plays the chain game with one finger, as a child would. A careful player swipes once the avatar is well up, and
/// swipes a second trick into the same jump only once the trick in the air has played far enough to link, so that
/// its chains grow until they are full. A hasty player swipes twice in a quick flick, which breaks the chain at once.
/// Over the pit, either swipes down as soon as the call to slam shows.
/// It writes nothing of the game and acts by finger events only. It reads the avatar's height above the bed, whether
/// the game is in play, paused or at its end, and how far the trick in the air has played (the share that the timing
/// light's tint shows on the screen) from the game; the call to slam it reads off the screen.
class ZevoDarudBot : public SwipingBot {
public:
    struct Habits {
        int mostTricks = 2;  ///< tricks it tries in one jump
        bool hasty = false;  ///< swipes the second trick straight after the first
        bool slams = true;   ///< swipes over the pit
    };

    explicit ZevoDarudBot(Driver& driver) : ZevoDarudBot(driver, Habits{}) {}
    ZevoDarudBot(Driver& driver, Habits habits) : SwipingBot(driver), habits_(habits) {}

    bool Slammed() const { return slammed_; }

private:
    void Decide() override;

    Habits habits_;
    Ref<FoamFlips> game_;
    int direction_ = 0;  ///< degrees of the last swipe
    bool slammed_ = false;
};

}  // namespace hoplark
