// What the player's outfit does in the coin game: seconds added to the start time, a faster avatar with a longer
// trail, and the pop-up that says so.
#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/scene/Node.h"
#include "games/coin/CoinGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

void CoinGame::SetItemStats() {
    MiniGame::SetItemStats();
    Start(WaitForElements());
}

Routine CoinGame::WaitForElements() {
    if (Placer) co_await Until([this] { return !Placer || Placer->FirstFieldCreated; });

    const int bonus = AddOutfitStartTime(StatTimeBoost, BonusTimeText);

    if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
        customizer && !customizer->IsReady()) {
        co_await Until([&customizer] { return !customizer || customizer->IsReady(); });
    }
    PlayerController* jumper = dynamic_cast<PlayerController*>(Avatar());
    if (!jumper) co_return;
    const Ref<PlayerController> controller(jumper);
    co_await Until([&controller] { return !controller || controller->HipJoint; });
    if (!controller) co_return;

    // A scene without a speed curve keeps the controller's own pace.
    if (!SpeedCurve.IsEmpty()) controller->JumpSpeed = OutfitSpeed();
    FitSpeedTrail(TrailObject, controller->HipJoint, trailLenghtRange, trailAlphaRange);
    ShowOutfitBoosts(bonus, OutfitSpeed());
}

}  // namespace hoplark
