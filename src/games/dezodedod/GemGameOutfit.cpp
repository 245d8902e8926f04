// What the player's outfit does in the fruit game: seconds added to the start time, a faster avatar with a longer
// trail, and the pop-up that says so; and whether the first game's hint is due.
#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/demo/DemoController.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/player/PlayerController.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr float kStatScale = 10;      // stat points per unit along the speed and power curves
constexpr float kFullTrailStat = 20;  // the speed stat at which the trail reaches the top of its ranges
constexpr float kOpaque = 255;
constexpr float kFramesPerSecond = 60;  // the trail leaves at most one point a frame

}  // namespace

bool GemGame::TutorialWanted() {
    if (DemoController::Instance()) return true;
    const Ref<RewardsClient> rewards = RewardsClient::Instance();
    return !rewards || rewards->GetRanking(GameType::DezodEdod, GameDifficulty::Easy) == GameRanking::Failed;
}

void GemGame::ApplyPowerBoost() {
    outfitBonus_ = RoundToInt(PowerCurve.Evaluate(static_cast<float>(PowerStatValue) / kStatScale) * StatTimeBoost);
    if (outfitBonus_ <= 0) return;
    if (BonusTimeText) {
        if (const Ref<Node> box = BonusTimeText->Owner().Parent()) box->SetActive(true);
        BonusTimeText->Text = fmt::format("+{}s", outfitBonus_);
    }
    Timing.StartTime += static_cast<float>(outfitBonus_);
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

    const float speedAtZero = SpeedCurve.Evaluate(0);
    const float speed = SpeedCurve.Evaluate(static_cast<float>(SpeedStatValue) / kStatScale);
    // A scene without a speed curve keeps the controller's own pace.
    if (!SpeedCurve.IsEmpty()) controller->JumpSpeed = speed;
    ApplySpeedBoost(controller->HipJoint);

    if (statBoostPopup.powerText) statBoostPopup.powerText->Text = fmt::format("{}s", outfitBonus_);
    if (statBoostPopup.speedText) {
        const int percent = speedAtZero > 0 ? RoundToInt((speed / speedAtZero - 1) * 100) : 0;
        statBoostPopup.speedText->Text = fmt::format("{}%", percent);
    }
}

void GemGame::ApplySpeedBoost(Ref<Node> hip) {
    if (!TrailObject) return;
    const Ref<TrailRenderer> trail = TrailObject->Get<TrailRenderer>();
    if (SpeedStatValue <= 0) {
        if (trail) trail->Emitting = false;
        TrailObject->SetActive(false);
        return;
    }
    TrailObject->SetParent(hip, Keep::LocalPose);
    TrailObject->SetLocalPosition(Vec3(0));
    TrailObject->SetLocalRotation(Quat(1, 0, 0, 0));
    TrailObject->SetLocalScale(Vec3(1));
    TrailObject->SetActive(true);
    if (!trail) return;
    const float share = static_cast<float>(SpeedStatValue) / kFullTrailStat;
    const int points = RoundToInt(trailLenghtRange.x + (trailLenghtRange.y - trailLenghtRange.x) * share);
    trail->Emitting = true;
    trail->Lifetime = static_cast<float>(points) / kFramesPerSecond;
    const float alpha = trailAlphaRange.x / kOpaque + (trailAlphaRange.y - trailAlphaRange.x) / kOpaque * share;
    DebugLog(fmt::format("trail start alpha {}", alpha));
    trail->StartColor = trail->StartColor.WithAlpha(alpha);
    trail->EndColor = trail->EndColor.WithAlpha(1);
}

}  // namespace hoplark
