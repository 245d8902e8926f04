// What the player's outfit does in the fruit game: seconds added to the start time, a faster avatar with a longer
// trail, and the pop-up that says so; and whether the first game's hint is due.
#include "core/demo/DemoController.h"
#include "games/dezodedod/GemGame.h"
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

}  // namespace hoplark
