#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenes.h"

namespace hoplark {

class PlayerControllerTrickJump;

/// The finger of a bot that plays a trick game: each swipe is a quick flick from the middle of the screen, finger
/// down, a few moves and finger up, one frame each. Between flicks the bot decides whether and which way to swipe
/// next; this keeps the finger and the avatar's bounce for it.
class SwipingBot {
public:
    explicit SwipingBot(Driver& driver) : driver_(driver) {}
    virtual ~SwipingBot() = default;
    SwipingBot(const SwipingBot&) = delete;
    SwipingBot& operator=(const SwipingBot&) = delete;

    /// Looks, moves its finger, and lets one frame pass.
    void Step();
    /// Plays until the condition holds, and lifts the finger; `what` completes "gave up waiting for ...".
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Swipes() const { return swipes_; }

protected:
    /// Called on each frame that no flick is under way.
    virtual void Decide() = 0;
    /// Puts the finger down in the middle of the screen, to drag it that way, in degrees clockwise from screen-up,
    /// over the next frames.
    void BeginSwipe(int degrees);
    /// Follows the avatar's height above the bed, and is true while it rises. The lowest point of the bounce, where
    /// the avatar turns from coming down to going up, begins a new jump and clears `tricksThisJump_`.
    bool FollowBounce();
    PlayerControllerTrickJump* Jumper();
    /// The scene's one of that kind, found once.
    template <class T>
    static T* Cached(Ref<T>& ref) {
        if (!ref) ref = Scenes::Find<T>();
        return ref.Get();
    }

    Driver& driver_;
    float sinceSwipe_ = 100;  ///< game seconds since the last swipe began
    int tricksThisJump_ = 0;

private:
    void LiftFinger();

    Ref<PlayerControllerTrickJump> jumper_;
    float lastHeight_ = 0;
    bool falling_ = false;
    int swipeFrame_ = -1;  ///< frame of the flick under way, -1 for none
    Vec2 from_{0}, to_{0};
    int swipes_ = 0;
};

}  // namespace hoplark
