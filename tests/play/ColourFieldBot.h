#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class BertGame;
class NavigatePushField;
class PlayerController;

/// Plays the colour field as a child would, by tapping the cells drawn on the screen and nothing else. It looks at what
/// a player sees (the colours of the cells, the picture on the panel, where the avatar is) and writes nothing of the
/// game.
///
/// Each cell wants the colour of the picture, or in Field the colour that the court is nearest to. From where the
/// avatar lands it hops to a neighbour that still wants painting, the one that wants it most; with none round it, it
/// hops towards the nearest that does. It taps while the avatar is in the air, for the cell it will land on.
class ColourFieldBot {
public:
    explicit ColourFieldBot(Driver& driver) : driver_(driver) {}

    /// Looks, taps if it is time, and lets one frame pass.
    void Step();
    void PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience = Driver::kPatience);

    int Hops() const { return hops_; }
    /// Steps of colour that the court still lacks, as the bot counts them; 0 on a finished court.
    int Missing();

private:
    BertGame* Game();
    PlayerController* Controller();
    NavigatePushField* Navigator();
    void Decide();
    /// The colour a cell shows, or is turning to, or will show once the hops tapped have landed.
    int ColourOf(int cell);
    /// The colour a cell should end in.
    int GoalOf(int cell);
    /// Steps of colour from what it shows to its goal.
    int Lacking(int cell);
    int NextCell(int from);
    void TapCell(int cell);

    Driver& driver_;
    Ref<BertGame> game_;
    Ref<PlayerController> controller_;
    Ref<NavigatePushField> navigator_;
    int fieldGoal_ = 0;         ///< the colour that the whole court should take, in Field
    std::vector<int> planned_;  ///< the cell tapped, until the avatar lands there; also a cell to count as painted
    int waitFrames_ = 0;
    int stuckFrames_ = 0;
    int hops_ = 0;
};

}  // namespace hoplark
