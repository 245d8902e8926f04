// What the player's outfit does in the trick game: seconds added to the start time, quicker tricks with a longer trail
// on the hips, and the pop-up that says so.
#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "games/rezurereze/RezureReze.h"
#include "minigame/player/PlayerControllerTrickJump.h"

namespace hoplark {
namespace {

constexpr float kStatScale = 10;      // stat points per unit along the speed and power curves
constexpr float kFullTrailStat = 20;  // the speed stat at which the trail reaches the top of its ranges
constexpr float kOpaque = 255;
constexpr float kFramesPerSecond = 60;  // the trail leaves at most one point a frame

}  // namespace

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

    const int bonus = RoundToInt(PowerCurve.Evaluate(static_cast<float>(PowerStatValue) / kStatScale) * StatTimeBoost);
    if (bonus > 0) {
        if (BonusTimeText) {
            if (const Ref<Node> box = BonusTimeText->Owner().Parent()) box->SetActive(true);
            BonusTimeText->Text = fmt::format("+{}s", bonus);
        }
        Timing.StartTime += static_cast<float>(bonus);
    }
    const float speedAtZero = SpeedCurve.IsEmpty() ? 1 : SpeedCurve.Evaluate(0);
    statTrickSpeedMulti =
        SpeedCurve.IsEmpty() ? 1 : SpeedCurve.Evaluate(static_cast<float>(SpeedStatValue) / kStatScale);
    SetUpTrail(trickController->HipJoint);

    if (statBoostPopup.powerText) statBoostPopup.powerText->Text = fmt::format("{}s", bonus);
    if (statBoostPopup.speedText) {
        const int percent = speedAtZero > 0 ? RoundToInt((statTrickSpeedMulti / speedAtZero - 1) * 100) : 0;
        statBoostPopup.speedText->Text = fmt::format("{}%", percent);
    }
}

void RezureReze::SetUpTrail(Ref<Node> hip) {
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
    trail->StartColor = trail->StartColor.WithAlpha(alpha);
    trail->EndColor = trail->EndColor.WithAlpha(1);
}

}  // namespace hoplark
