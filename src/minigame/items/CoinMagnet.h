#pragma once

#include "minigame/items/CoinBase.h"

namespace hoplark {

class MiniGame;

/// A coin that, once collected, pulls the other items on the court toward itself for a few seconds (the game keeps
/// it on the avatar while `Snapping`), collects those that reach it, and then lets the rest drift back to their
/// places. A pause holds both the pull and its count of seconds.
class CoinMagnet : public CoinBase {
public:
    float EventTime = 8;        ///< seconds of play that it pulls
    float MagnetRadius = 8;     ///< metres
    float MagnetStrenght = 6;   ///< a pulled item moves this ÷ its distance, metres a second
    float ReturnStrength = 12;  ///< and drifts back this ÷ its distance from its place
    float _intEventTime = 0;
    Ref<MiniGame> miniGame;

    static void Describe(Schema<CoinMagnet>& type);

    Routine Pickup() override;
    /// One frame of pull.
    void AttractItems();
    /// One frame of drift back; true when some item moved.
    bool ResetPositions();
};

}  // namespace hoplark
