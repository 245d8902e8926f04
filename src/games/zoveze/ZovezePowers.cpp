// What the dodge-ball game gives the player against the balls: the powers of three shards of a kind, the outfit's
// shields and speed, and the ground pound's sphere that sends balls back.
#include <algorithm>

#include <fmt/format.h>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/zoveze/ZovezeGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/items/PowerShard.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

// The node name by which PlayerHitObject tells an outfit shield from a shard.
constexpr const char* kOutfitShieldName = "ShieldStatsItem";
constexpr int kShardsForPower = 3;
constexpr float kPowerEndPause = 0.5f;  // seconds between a power's panel closing and its effect ending
constexpr float kStatScale = 10;        // stat points per unit along the speed and power curves
constexpr float kFullTrailStat = 20;    // the speed stat at which the trail reaches the top of its ranges
constexpr float kOpaque = 255;
constexpr float kFramesPerSecond = 60;   // the trail leaves at most one point a frame
constexpr float kShieldSizeStep = 0.5f;  // each further outfit shield is this much larger than the one before
constexpr float kReachMargin = 0.01f;    // metres short of its radius at which a pound is done
constexpr float kPoundRest = 1;          // seconds before the next pound may begin

// Gives null when the game has no avatar or the avatar is not a PlayerController, so callers test
// the result before use.
PlayerController* JumperOf(MiniGame& game) {
    return dynamic_cast<PlayerController*>(game.Avatar());
}

// Looks on the node that was hit before searching from it, inactive nodes included, so a shard on
// the node itself wins.
Ref<PowerShard> ShardOn(const Ref<Node>& hit) {
    if (!hit) return nullptr;
    if (const Ref<PowerShard> own = hit->Get<PowerShard>()) return own;
    return hit->Find<PowerShard>(Include::Inactive);
}

}  // namespace

// The shield's name is tested first and returns at once, so hitting a shield can't also collect a
// shard. While god mode is on, the hit costs no outfit shield.
void ZovezeGame::PlayerHitObject(const Ref<Node>& hit) {
    if (!hit) return;
    if (hit->Name() == kOutfitShieldName) {
        if (!isGodMode) RemoveShield();
        return;
    }
    if (const Ref<PowerShard> shard = ShardOn(hit)) CollectShard(shard->ShardType);
}

// Takes the shield added last, which ApplyOutfit made the largest, so the bubbles go from the
// outside in. An entry whose effect is already gone is still popped. Once the list is empty, the
// parent that holds the shields is hidden too.
void ZovezeGame::RemoveShield() {
    if (!currentShields.empty()) {
        if (currentShields.back()) currentShields.back()->Owner().Destroy();
        currentShields.pop_back();
    }
    if (currentShields.empty() && !isGodMode && ShieldParticle) {
        if (const Ref<Node> parent = ShieldParticle->Owner().Parent()) parent->SetActive(false);
    }
}

// Counts shards towards a power and starts ShardMode on the third. Without RememberInbetween
// another kind restarts the count: shield, shield, slow balls leaves it at 1. With it each entry
// keeps its own count, so shield, shield, slow balls, shield starts the shield power.
void ZovezeGame::CollectShard(Shard kind) {
    if (const Ref<PlayerStats> stats = Stats()) stats->AddShard(static_cast<int>(kind));
    // Nb stands for no shard yet, so the first one collected also picks its entry and icon.
    if (kind != lastShard || lastShard == Shard::Nb) {
        currentShards = 0;
        if (Description) Description->Text.clear();
        const auto entry = std::ranges::find(VisualPickups, kind, &cVisualPickup::Type);
        if (entry != VisualPickups.end()) {
            currentVPItem = static_cast<int>(entry - VisualPickups.begin());
            if (ImageParent) {
                ImageParent->Tint = entry->PickupColor;
                if (entry->PickupSprite) ImageParent->Picture = entry->PickupSprite;
            }
        }
    }
    if (TimeFillImage) TimeFillImage->FillAmount = 1;
    if (VisualPickups.empty()) return;
    cVisualPickup& selected =
        VisualPickups[static_cast<size_t>(std::clamp(currentVPItem, 0, static_cast<int>(VisualPickups.size()) - 1))];
    if (RememberInbetween) {
        // The entry's own count replaces the zero set above when the kind changed.
        currentShards = ++selected.currentPickedUp;
    } else {
        ++currentShards;
    }
    lastShard = kind;
    if (ShardPanel) {
        ShardPanel->SetInteger("currentShards", selected.ImmediateReward ? -1 : currentShards);
        ShardPanel->SetTrigger("activate");
    }
    // An immediate reward goes on with its first shard; other kinds return here at counts 1 and 2.
    if (currentShards != kShardsForPower && !selected.ImmediateReward) return;
    // Both counts are cleared before the power starts, so the next shard counts as the first of a
    // new set.
    if (RememberInbetween) selected.currentPickedUp = 0;
    currentShards = 0;
    if (Description) Description->Text = selected.Description;
    Start(ShardMode(selected.Duration));
}

// Runs one power from its sound to its end: the switch applies what happens at once, the loop
// times it and eases slow balls, and the tail closes the panel, waits a little and restores the
// normal state.
Routine ZovezeGame::ShardMode(float duration) {
    if (VisualPickups.empty()) co_return;
    // A copy stays valid across the frame waits below, whatever happens to the list meanwhile.
    const cVisualPickup power = VisualPickups[static_cast<size_t>(currentVPItem)];
    if (cPlacer) cPlacer->isWaiting = true;
    if (const Ref<SoundPoolManager> sounds = Manager(); sounds && !SoundIdPower.empty()) {
        sounds->PlaySoundPushed(SoundIdPower);
    }
    switch (power.Type) {
        case Shard::Shield:
            if (PlayerShield) PlayerShield->SetActive(true);
            isGodMode = true;
            if (PlayerController* jumper = JumperOf(*this); jumper && jumper->AvatarAnimation) {
                jumper->AvatarAnimation->SetTrigger("ShieldActivate");
            }
            break;
        // The entry carries its own duration, so nothing further down takes it away.
        case Shard::Multiplier: Multiplier.emplace_back(MultiplierValue, duration); break;
        case Shard::ScoreBoost: AddScore(ScoreBoost); break;
        default: break;
    }
    // Paused frames add nothing to the time. A duration of zero skips the loop, and with it the
    // division by duration.
    for (float elapsed = 0; elapsed < duration;) {
        co_await NextFrame();
        if (IsPaused()) continue;
        elapsed += Time::Delta();
        if (power.Type == Shard::SlowBalls) {
            // With the defaults the factor falls by 1 a second, so from 1 it reaches its floor of
            // 0.3 after 0.7 seconds and stays there.
            ObjectSpecificSpeed = std::max(SlowBallSpeed, ObjectSpecificSpeed - Time::Delta() / SlowBallLerpSpeed);
        }
        if (power.Type != Shard::ScoreBoost && TimeFillImage) {
            // After 4 of 10 seconds the bar shows 0.6; the clamp catches the last frame, which can
            // run past the duration.
            TimeFillImage->FillAmount = std::clamp(1 - elapsed / duration, 0.f, 1.f);
        }
    }
    if (ShardPanel) {
        ShardPanel->SetTrigger("hide");
        ShardPanel->SetInteger("currentShards", 0);
    }
    if (Description) Description->Text.clear();
    // The panel closes first and the effect lasts a little longer, so a shield doesn't drop at the
    // very moment its bar runs out.
    co_await PlaySeconds(kPowerEndPause);
    // If play has ended meanwhile, the placer is left waiting.
    if (cPlacer && GameState == eGameStates::Play) cPlacer->isWaiting = false;
    if (PlayerShield) PlayerShield->SetActive(false);
    isGodMode = false;
    ObjectSpecificSpeed = 1;
}

void ZovezeGame::SetItemStats() {
    MiniGame::SetItemStats();
    Start(WaitForElements());
}

// The outfit can be applied only once the customizer is ready and the avatar has its hip joint,
// which the trail hangs from. Each wait also ends when the object it watches is gone.
Routine ZovezeGame::WaitForElements() {
    if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
        customizer && !customizer->IsReady()) {
        co_await Until([&customizer] { return !customizer || customizer->IsReady(); });
    }
    PlayerController* jumper = JumperOf(*this);
    if (!jumper) co_return;
    // Held as a Ref so that the wait below can notice the controller going away.
    const Ref<PlayerController> controller(jumper);
    co_await Until([&controller] { return !controller || controller->HipJoint; });
    if (!controller) co_return;
    ApplyOutfit();
}

// Turns the power stat into shields and the speed stat into jump speed and a trail, then shows
// both in the stat popup. A stat of 25 reads its curve at 2.5.
void ZovezeGame::ApplyOutfit() {
    const Ref<PlayerController> controller(JumperOf(*this));
    const int shields = RoundToInt(PowerCurve.Evaluate(static_cast<float>(PowerStatValue) / kStatScale));
    if (ShieldParticle) {
        const Ref<Node> parent = ShieldParticle->Owner().Parent();
        if (parent) parent->SetActive(shields > 0);
        for (int i = 0; i < shields && parent; ++i) {
            const Ref<Node> copy = ShieldParticle->Owner().Copy(ShieldParticle->Owner().Position(),
                                                                ShieldParticle->Owner().Rotation(), parent);
            copy->SetActive(true);
            const Ref<ParticleEffect> effect = copy->Get<ParticleEffect>();
            if (!effect) continue;
            // The first copy keeps the template's size, the second adds 0.5 and the third 1, so
            // the shields nest instead of coinciding.
            effect->SizeScale = ShieldParticle->SizeScale + kShieldSizeStep * static_cast<float>(i);
            currentShields.push_back(effect);
        }
    }

    const float speedAtZero = SpeedCurve.Evaluate(0);
    const float speed = SpeedCurve.Evaluate(static_cast<float>(SpeedStatValue) / kStatScale);
    if (controller && !SpeedCurve.IsEmpty()) controller->JumpSpeed = speed;
    if (controller) SetUpTrail(controller->HipJoint);
    if (statBoostPopup.powerText) statBoostPopup.powerText->Text = fmt::format("{}", std::max(shields, 0));
    if (statBoostPopup.speedText) {
        // The gain over a speed stat of zero: 10 against 8 shows 25%. A base of zero or less shows
        // 0% instead of dividing by it.
        const int percent = speedAtZero > 0 ? RoundToInt((speed / speedAtZero - 1) * 100) : 0;
        statBoostPopup.speedText->Text = fmt::format("{}%", percent);
    }
}

void ZovezeGame::SetUpTrail(Ref<Node> hip) {
    if (!TrailObject) return;
    const Ref<TrailRenderer> trail = TrailObject->Get<TrailRenderer>();
    if (SpeedStatValue <= 0 || !hip) {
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
    // With the default ranges a speed stat of 10 gives a share of 0.5, so 30 points, a lifetime of
    // half a second and a start alpha of 60/255.
    const int points = RoundToInt(trailLenghtRange.x + (trailLenghtRange.y - trailLenghtRange.x) * share);
    trail->Emitting = true;
    trail->Lifetime = static_cast<float>(points) / kFramesPerSecond;
    const float alpha = trailAlphaRange.x / kOpaque + (trailAlphaRange.y - trailAlphaRange.x) / kOpaque * share;
    trail->StartColor = trail->StartColor.WithAlpha(alpha);
    trail->EndColor = trail->EndColor.WithAlpha(1);
}

void ZovezeGame::GroundPoundPush(float power) {
    PlayerController* jumper = JumperOf(*this);
    if (!jumper || jumper->PoundisWorking) return;
    // Raised before the routine starts and lowered as it ends, so a push during a pound or its
    // rest is ignored.
    jumper->PoundisWorking = true;
    isDoingAction = true;
    _initGroundPoundRadius = GroundPoundRadius * std::clamp(power, 0.f, 1.f);
    Start(GroundPoundAction());
}

Routine ZovezeGame::GroundPoundAction() {
    const Ref<PlayerController> jumper(JumperOf(*this));
    Ref<Node> sphere;
    if (GroundPoundSphere && jumper) {
        sphere = GroundPoundSphere->Copy(jumper->AvatarCentre(), kNoRotation);
        sphere->SetTag("GroundPoundSphere");
        sphere->SetLocalScale(Vec3(0.01f));
        sphere->SetActive(true);
    }
    const Ref<MeshRenderer> renderer = sphere ? sphere->Get<MeshRenderer>() : Ref<MeshRenderer>();
    if (renderer && GroundPoundMaterial) renderer->Materials = {GroundPoundMaterial};
    const Color colour = GroundPoundMaterial ? GroundPoundMaterial->Tint : Color::White();
    // The radius eases towards the full GroundPoundRadius, while the charge only decides where it
    // stops. With the defaults a half charge ends near 1.5 metres after about 1.4 seconds. A full
    // charge would approach 3 metres without arriving, so the margin is what ends it, after about
    // 11 seconds.
    while (_groundPoundRadius < _initGroundPoundRadius - kReachMargin) {
        co_await NextFrame();
        if (IsPaused()) continue;
        // The cap of 1 keeps a long frame from carrying the radius past the full one.
        _groundPoundRadius +=
            (GroundPoundRadius - _groundPoundRadius) * std::min(1.f, GroundPoundSpeed * Time::Delta());
        if (!sphere) continue;
        if (jumper) sphere->SetPosition(jumper->AvatarCentre());
        sphere->SetLocalScale(Vec3(_groundPoundRadius * SphereScale));
        if (renderer && GroundPoundMaterial) {
            // Fades from the colour read before the loop, so the steps don't compound: halfway to
            // the target radius the sphere has half its alpha.
            renderer->OwnMaterial().Tint =
                colour.WithAlpha(colour.a * (1 - _groundPoundRadius / std::max(_initGroundPoundRadius, 1e-3f)));
        }
    }
    if (sphere) sphere->Destroy();
    co_await PlaySeconds(kPoundRest);
    // The next pound grows from this value, so it is cleared before the flag that lets one begin.
    _groundPoundRadius = 0;
    if (jumper) jumper->PoundisWorking = false;
    isDoingAction = false;
}

}  // namespace hoplark
