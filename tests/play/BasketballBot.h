#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/math/Math.h"

namespace hoplark {

class Dunker;

/// Plays the basketball game as a child would, with nothing but swipes from the ball on show. It watches the dunkers
/// bounce, and when one shows its pass ring with time enough left for a ball to reach it, it judges where the dunker
/// will be when the ball gets there and flicks the ball that way. It writes nothing of the game.
class BasketballBot {
public:
    explicit BasketballBot(Driver& driver) : driver_(driver) {}

    /// Looks, swipes if it sees a pass to make, and lets at least one frame pass.
    void Step();
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Swipes() const { return swipes_; }

    /// The screen end of a quick swipe from `ball` that throws it to reach `target`, for a hand that throws at `speed`
    /// along +z; none when the target is behind the ball.
    static std::optional<Vec2> SwipeEnd(Vec3 ball, Vec3 target, float speed, Vec2 ballOnScreen, Vec2 screen);

private:
    /// The dunker to pass to, and where to aim, if one is worth a ball now.
    bool ChooseTarget(Vec3 ball, float speed, Vec3& aim);

    Driver& driver_;
    std::map<const Dunker*, Vec3> lastSeen_;   ///< each dunker's place a frame ago
    std::map<const Dunker*, float> passedAt_;  ///< when the bot last threw to each
    int swipes_ = 0;
};

}  // namespace hoplark
