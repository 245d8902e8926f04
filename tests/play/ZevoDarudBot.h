#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class FoamFlips;
class PlayerControllerTrickJump;

/// Plays the chain game with one finger, as a child would. A careful player swipes once the avatar is well up, and
/// swipes a second trick into the same jump only once the light under the trick's name says the first has played far
/// enough, so that its chains grow until they are full. A hasty player swipes twice in a quick flick, which breaks the
/// chain at once. Over the pit, either swipes down as soon as the call to slam shows. It writes nothing of the game;
/// it reads the avatar's height, the timing light and the call as a player reads them off the screen.
class ZevoDarudBot {
public:
    struct Habits {
        int mostTricks = 2;  ///< tricks it tries in one jump
        bool hasty = false;  ///< swipes the second trick straight after the first
        bool slams = true;   ///< swipes over the pit
    };

    explicit ZevoDarudBot(Driver& driver) : ZevoDarudBot(driver, Habits{}) {}
    ZevoDarudBot(Driver& driver, Habits habits) : driver_(driver), habits_(habits) {}

    /// Looks, moves its finger, and lets one frame pass.
    void Step();
    /// Plays until the condition holds, and lifts the finger; `what` completes "gave up waiting for ...".
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Swipes() const { return swipes_; }
    bool Slammed() const { return slammed_; }

private:
    PlayerControllerTrickJump* Jumper();
    FoamFlips* Game();
    void Decide();
    /// Puts the finger down in the middle of the screen, to drag it that way over the next frames.
    void BeginSwipe(int degrees);

    Driver& driver_;
    Habits habits_;
    Ref<PlayerControllerTrickJump> jumper_;
    Ref<FoamFlips> game_;
    int direction_ = 0;  ///< degrees of the last swipe
    float lastHeight_ = 0;
    bool falling_ = false;
    int swipeFrame_ = -1;  ///< frame of the swipe under way, -1 for none
    Vec2 from_{0}, to_{0};
    float sinceSwipe_ = 100;  ///< game seconds since the last swipe began
    int tricksThisJump_ = 0;
    int swipes_ = 0;
    bool slammed_ = false;
};

}  // namespace hoplark
