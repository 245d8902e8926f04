#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class GemGame;
class NavigatePushField;
class PlayerController;

/// Plays the fruit game as a child would, by tapping the cells drawn on the screen and nothing else. It looks at what
/// a player sees (which fruit stands on which cell, which cells glow in the chain, what the blender asks for, where the
/// avatar is) and writes nothing of the game.
///
/// From where the avatar lands it taps a neighbouring cell whose fruit has the chain's colour, preferring one with
/// more of that colour round it; when none is left, or the chain is as long as it wants, it taps the avatar's own cell
/// twice to pound. It wants chains of six, or what the blender asks for of that colour.
class FruitBot {
public:
    struct Habits {
        int chainWanted =
            6;  ///< fruit in a chain before it pounds, unless the blender asks for more; six leave a super fruit
    };

    explicit FruitBot(Driver& driver) : FruitBot(driver, Habits{}) {}
    FruitBot(Driver& driver, Habits habits) : driver_(driver), habits_(habits) {}

    /// Looks, taps if it is time, and lets one frame pass.
    void Step();
    void Play(float seconds);
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Pounds() const { return pounds_; }
    int Hops() const { return hops_; }

    /// Touches the screen where a cell of the court is drawn.
    void TapCell(int cell);

private:
    GemGame* Game();
    PlayerController* Controller();
    NavigatePushField* Navigator();
    void Decide();
    /// The neighbour to hop to next, or -1 to pound.
    int NextCell(int from);
    /// The fruit colour on a cell that stands ready to be taken, else -1.
    int ColourOf(int cell);
    int ChainWanted(int colour);
    /// The cells to hop along from here, in the chain's colour, as many as it wants.
    void PlanChain(int here);
    /// Taps the avatar's cell twice.
    void Pound(int here);

    Driver& driver_;
    Habits habits_;
    Ref<GemGame> game_;
    Ref<PlayerController> controller_;
    Ref<NavigatePushField> navigator_;
    std::vector<int> plan_;  ///< the cells tapped, until the avatar lands on the last
    int waitFrames_ = 0;     ///< frames before the bot looks again
    int stuckFrames_ = 0;
    int pounds_ = 0, hops_ = 0;
};

}  // namespace hoplark
