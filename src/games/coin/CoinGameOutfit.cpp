// What the player's outfit does in the coin game: seconds added to the start time, a faster avatar with a longer
// trail, and the pop-up that says so.
#include "games/coin/CoinGame.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {

void CoinGame::SetItemStats() {
    MiniGame::SetItemStats();
    Start(WaitForElements());
}

Routine CoinGame::WaitForElements() {
    if (Placer) co_await Until([this] { return !Placer || Placer->FirstFieldCreated; });

    const int bonus = AddOutfitStartTime(StatTimeBoost, BonusTimeText);

    co_await DressTheJumper(TrailObject, trailLenghtRange, trailAlphaRange, bonus);
}

}  // namespace hoplark
