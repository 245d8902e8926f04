#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"
#include "play/CourtBot.h"

namespace hoplark {

class MiniGame;
class PlayerController;

/// Plays the dodge-ball game as a child would, through the stick and the action button alone. It watches the balls in
/// the air as a player watches the screen, where each is and which way it flies, and holds the stick towards the
/// neighbouring bed that no ball will cross soon, so that the hop at the next landing takes the avatar there. Now and
/// then, while nothing is close, it raises a high jump and charges a ground pound, whose sphere sends back what comes.
class ZovezeBot {
public:
    struct Habits {
        bool dodge = true;
        float poundEvery = 6;  ///< game seconds between pounds; 0 never
    };

    explicit ZovezeBot(Driver& driver) : ZovezeBot(driver, Habits{}) {}
    ZovezeBot(Driver& driver, Habits habits)
        : fingers_(driver, CourtBot::Habits{.hop = false, .poundWhenNear = 0}), habits_(habits) {}

    void Step();
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);
    void LetGo() { fingers_.LetGo(); }

    int GroundPounds() const { return pounds_; }
    int Hops() const { return hops_; }

private:
    enum class Plan { Dodge, RaiseJump, AwaitLight, Charge };

    void Decide();
    /// The soonest that a ball in the air comes within reach of a point of the court, in seconds; a large number when
    /// none will.
    float SoonestThreat(Vec3 point) const;
    /// The step (column, row) to the neighbouring bed, or this one, that stays clear longest.
    Vec2 SafestStep();

    CourtBot fingers_;
    Habits habits_;
    Ref<PlayerController> controller_;
    Ref<MiniGame> game_;
    Plan plan_ = Plan::Dodge;
    float sincePound_ = 0;
    float planTime_ = 0;
    Vec2 steered_{0};
    int pounds_ = 0;
    int hops_ = 0;
};

}  // namespace hoplark
