// What the player's outfit does in the trick game: seconds added to the start time, quicker tricks with a longer trail
// on the hips, and the pop-up that says so.
#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/scene/Node.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {

void RezureReze::SetItemStats() {
    MiniGame::SetItemStats();
    Start(WaitForElements());
}

Routine RezureReze::WaitForElements() {
    if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
        customizer && !customizer->IsReady()) {
        co_await Until([&customizer] { return !customizer || customizer->IsReady(); });
    }
    if (!Controller()) co_return;
    co_await Until([this] { return !trickController || trickController->HipJoint; });
    if (!trickController) co_return;

    const int bonus = AddOutfitStartTime(StatTimeBoost, BonusTimeText);
    statTrickSpeedMulti = OutfitSpeed();
    FitSpeedTrail(TrailObject, trickController->HipJoint, trailLenghtRange, trailAlphaRange);
    ShowOutfitBoosts(bonus, statTrickSpeedMulti);
}

}  // namespace hoplark
