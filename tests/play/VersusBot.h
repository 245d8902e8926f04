#pragma once

#include <functional>
#include <string_view>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class BertGame;
class NavigatePushField;
class PlayerController;

/// Plays the colour field's Versus as a child would, by tapping the cells drawn on the screen and nothing else. It
/// looks at what a player sees (the colour of every cell and where its avatar bounces) and writes nothing of the game.
///
/// At each landing it taps the neighbouring cell most worth painting: one of the rivals' cells first, then a neutral
/// one, and one with more such cells round it before another; with none round it, it taps a cell two away. Now and
/// then, with enough of them round it, it taps its own cell twice to pound them all.
class VersusBot {
public:
    explicit VersusBot(Driver& driver) : driver_(driver) {}

    /// Looks, taps if it is time, and lets one frame pass.
    void Step();
    void Play(float seconds);
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Hops() const { return hops_; }
    int Pounds() const { return pounds_; }

    /// Touches the screen where a cell of the court is drawn.
    void TapCell(int cell);

    BertGame* Game();
    /// The player's own controller and navigator, not a rival's.
    PlayerController* Controller();
    NavigatePushField* Navigator();

private:
    void Decide();
    /// How much painting a cell is worth to the player: 2 for a rival's, 1 for a neutral one, 0 for its own.
    int Worth(int cell);
    /// Worth of the cells round one, itself left out.
    int WorthAround(int cell);
    int NextCell(int from);

    Driver& driver_;
    Ref<BertGame> game_;
    Ref<PlayerController> controller_;
    Ref<NavigatePushField> navigator_;
    int waitFrames_ = 0;
    int lastLanding_ = -1;
    int hops_ = 0, pounds_ = 0;
};

}  // namespace hoplark
