// What the player's outfit does in the fruit game: seconds added to the start time, a faster avatar with a longer
// trail, and the pop-up that says so; and whether the first game's hint is due.
#include "avatar/customizer/CharacterCustomizer.h"
#include "core/demo/DemoController.h"
#include "engine/scene/Node.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/player/PlayerController.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {

bool GemGame::TutorialWanted() {
    if (DemoController::Instance()) return true;
    const Ref<RewardsClient> rewards = RewardsClient::Instance();
    return !rewards || rewards->GetRanking(GameType::DezodEdod, GameDifficulty::Easy) == GameRanking::Failed;
}

void GemGame::ApplyPowerBoost() {
    outfitBonus_ = AddOutfitStartTime(StatTimeBoost, BonusTimeText);
}

Routine GemGame::OutfitReady() {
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
    ApplySpeedBoost(controller->HipJoint);
    ShowOutfitBoosts(outfitBonus_, OutfitSpeed());
}

void GemGame::ApplySpeedBoost(Ref<Node> hip) {
    FitSpeedTrail(TrailObject, hip, trailLenghtRange, trailAlphaRange);
}

}  // namespace hoplark
