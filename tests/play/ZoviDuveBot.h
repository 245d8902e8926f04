#pragma once

#include "drive/Driver.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class FoamCubeControl;

/// Plays the foam-cube game as a player does, by swipes alone: it waits for the cube on show, and flicks a good one
/// straight up the screen into the foam pit and a torn one up and off to the right, into the bin.
class ZoviDuveBot {
public:
    explicit ZoviDuveBot(Driver& driver) : driver_(driver) {}

    /// Throws whatever is served until `done` holds; gives up after `seconds` of game time.
    void PlayUntil(const std::function<bool()>& done, std::string_view what, float seconds);

    int Thrown() const { return thrown_; }

private:
    void Throw(const Ref<FoamCubeControl>& hand);

    Driver& driver_;
    int thrown_ = 0;
};

}  // namespace hoplark
