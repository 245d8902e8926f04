#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"
#include "play/CourtBot.h"

namespace hoplark {

class PlayerController;
class PlayerThrowController;

/// Plays the dodge-ball game that throws back, as a child would: it looks at the balls lying on the court and holds
/// the stick towards the nearest, so that the avatar lands on it and catches it; with a ball in hand it swipes, quick
/// and straight, at the ball in the air that is closest to the avatar, or up the screen when none comes.
class DodgeBallBot {
public:
    explicit DodgeBallBot(Driver& driver)
        : driver_(driver), fingers_(driver, CourtBot::Habits{.hop = false, .poundWhenNear = 0}) {}

    /// Looks, moves its fingers, and lets one frame pass; a throw takes the frames of its swipe.
    void Step();
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);
    void LetGo() { fingers_.LetGo(); }

    int Catches() const { return catches_; }
    int Throws() const { return throws_; }

private:
    /// The level direction from the avatar to the ball in the air nearest to it, or its own forward.
    Vec3 Aim() const;
    void Throw();
    /// The grid step (column, row) towards the ball lying nearest on the court, or (0, 0).
    Vec2 StepToNearestBall();

    Driver& driver_;
    CourtBot fingers_;
    Ref<PlayerController> controller_;
    Ref<PlayerThrowController> thrower_;
    bool held_ = false;
    int catches_ = 0;
    int throws_ = 0;
};

}  // namespace hoplark
