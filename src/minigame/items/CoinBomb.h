#pragma once

#include "minigame/items/CoinBase.h"

namespace hoplark {

/// An item whose pickup sets off a blast that grows quickly and then slows, collecting every other item it reaches.
/// With a reach as wide as the court it clears the board.
class CoinBomb : public CoinBase {
public:
    float currentRadius = 0;  ///< metres
    float BlastSpeed = 2;     ///< share of the remaining reach covered a second
    float BlastRadius = 20;   ///< metres

    static void Describe(Schema<CoinBomb>& type);

    Routine Pickup() override;
    /// One frame of the blast.
    void Explode();
};

}  // namespace hoplark
