// What the player's outfit does in a game: seconds added to the start time, a faster avatar with a longer trail on its
// hip, and the pop-up that says so.
#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {
namespace {

constexpr float kStatScale = 10;      // stat points per unit along the speed and power curves
constexpr float kFullTrailStat = 20;  // the speed stat at which the trail reaches the top of its ranges
constexpr float kOpaque = 255;
constexpr float kFramesPerSecond = 60;  // the trail leaves at most one point a frame

}  // namespace

int MiniGame::AddOutfitStartTime(float secondsPerUnit, const Ref<Label>& text) {
    const int seconds =
        RoundToInt(PowerCurve.Evaluate(static_cast<float>(PowerStatValue) / kStatScale) * secondsPerUnit);
    if (seconds <= 0) return seconds;
    if (text) {
        if (const Ref<Node> box = text->Owner().Parent()) box->SetActive(true);
        text->Text = fmt::format("+{}s", seconds);
    }
    Timing.StartTime += static_cast<float>(seconds);
    return seconds;
}

float MiniGame::OutfitSpeed() const {
    return SpeedCurve.IsEmpty() ? 1 : SpeedCurve.Evaluate(static_cast<float>(SpeedStatValue) / kStatScale);
}

void MiniGame::FitSpeedTrail(const Ref<Node>& trail, const Ref<Node>& hip, Vec2 lengthRange, Vec2 alphaRange) const {
    if (!trail) return;
    const Ref<TrailRenderer> ribbon = trail->Get<TrailRenderer>();
    if (SpeedStatValue <= 0) {
        if (ribbon) ribbon->Emitting = false;
        trail->SetActive(false);
        return;
    }
    trail->SetParent(hip, Keep::LocalPose);
    trail->SetLocalPosition(Vec3(0));
    trail->SetLocalRotation(Quat(1, 0, 0, 0));
    trail->SetLocalScale(Vec3(1));
    trail->SetActive(true);
    if (!ribbon) return;
    const float share = static_cast<float>(SpeedStatValue) / kFullTrailStat;
    const int points = RoundToInt(lengthRange.x + (lengthRange.y - lengthRange.x) * share);
    ribbon->Emitting = true;
    ribbon->Lifetime = static_cast<float>(points) / kFramesPerSecond;
    const float alpha = alphaRange.x / kOpaque + (alphaRange.y - alphaRange.x) / kOpaque * share;
    ribbon->StartColor = ribbon->StartColor.WithAlpha(alpha);
    ribbon->EndColor = ribbon->EndColor.WithAlpha(1);
}

void MiniGame::ShowOutfitBoosts(int seconds, float speed) const {
    if (statBoostPopup.powerText) statBoostPopup.powerText->Text = fmt::format("{}s", seconds);
    if (statBoostPopup.speedText) {
        const float atZero = SpeedCurve.IsEmpty() ? 1 : SpeedCurve.Evaluate(0);
        const int percent = atZero > 0 ? RoundToInt((speed / atZero - 1) * 100) : 0;
        statBoostPopup.speedText->Text = fmt::format("{}%", percent);
    }
}

Routine MiniGame::DressTheJumper(Ref<Node> trail, Vec2 lengthRange, Vec2 alphaRange, int startSeconds) {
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
    FitSpeedTrail(trail, controller->HipJoint, lengthRange, alphaRange);
    ShowOutfitBoosts(startSeconds, OutfitSpeed());
}

}  // namespace hoplark
