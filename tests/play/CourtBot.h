#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class CourtPlacer;
class MiniGame;
class PlayerController;

/// Plays a court game as a child would, and through nothing else than a child has: the on-screen stick and the action
/// button (Space). It looks at the court as a player looks at the screen, at where the avatar is, where the items lie
/// and whether the button is lit, and writes nothing of the game, the court or the controller.
///
/// Between landings it holds the stick towards the nearest item, so that the hop it takes at the next landing heads
/// there. When enough items lie round the avatar it stays on its cell, presses while low to make the next jump the
/// highest, and once the button lights at the top of that jump holds it down until the ground pound is charged.
class CourtBot {
public:
    struct Habits {
        bool hop = true;  ///< else the stick is left as `Steer` sets it
        /// Items on the avatar's cell and the eight round it that make the bot charge a ground pound; 0 never.
        int poundWhenNear = 3;
        bool keepPounding = false;  ///< charges one ground pound after another where it stands, items or none
    };

    explicit CourtBot(Driver& driver) : CourtBot(driver, Habits{}) {}
    CourtBot(Driver& driver, Habits habits) : driver_(driver), habits_(habits) {}

    /// Looks, moves its fingers, and lets one frame pass.
    void Step();
    void Play(float seconds);
    /// Plays until the condition holds; `what` completes "gave up waiting for ...".
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);
    /// Lets go of the stick and the button.
    void LetGo();

    int GroundPounds() const { return pounds_; }

    // Single moves, for a test that wants the avatar in a particular state.
    /// Holds the stick to make this grid step (column, row) at the next landing; (0, 0) lets go.
    void Steer(Vec2 step);
    void HoldButton();
    void ReleaseButton();
    /// Presses the button for a moment.
    void TapButton();
    /// The button is lit and the avatar has come to the top of its jump, where a press begins the charge.
    bool LitAtTheTop();
    /// The cell (column, row) of the court nearest to a point of the world.
    Vec2 CellOf(Vec3 point);

private:
    enum class Plan { Hop, RaiseJump, AwaitLight, Charge };

    PlayerController* Controller();
    CourtPlacer* Court();
    MiniGame* Game();
    void Decide();
    /// The grid step (column, row) towards the nearest item, or (0, 0).
    Vec2 StepToNearestItem();
    /// Items on the cells round this one, itself included.
    int ItemsAround(Vec2 cell);
    bool ButtonLit();

    Driver& driver_;
    Habits habits_;
    Ref<PlayerController> controller_;
    Ref<CourtPlacer> court_;
    Ref<MiniGame> game_;
    Plan plan_ = Plan::Hop;
    float planTime_ = 0;    ///< game seconds in the plan
    Vec2 poundedCell_{-1};  ///< where the bot last charged a pound
    float lastFeet_ = 0;    ///< metres of the avatar's feet above the bed, a frame ago
    Vec2 stick_{0};
    bool held_ = false;
    int releaseIn_ = 0;  ///< frames until a tap lets go
    int pounds_ = 0;
};

}  // namespace hoplark
