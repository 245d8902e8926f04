/*
 * Flies a ball along a straight line and settles what its flight ends in. `Reset` aims it, while
 * `OnEnable` picks its speed and starts the timer; `OnFrame` then moves it until a trigger contact
 * or the timer decides. `throwDirection` points against the flight, so the moves and rotations
 * negate it. `gotScore` lets a flight score once and `IsHit` lets it finish once, whichever of
 * contact and timer comes first. A finished ball is either destroyed or hidden and, a frame later,
 * handed to `Recycle`.
 */
#include "minigame/spawning/SpawnerBall.h"

#include <cmath>

#include "core/audio/SoundPoolManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/AvatarHitCalculator.h"
#include "minigame/player/PlayerController.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kReflectReach = 1000;    ///< how far a thrown-back ball looks for what it bounces off
constexpr float kReflectMultiplier = 2;  ///< the extra factor on a thrown-back ball's points
constexpr const char* kPoundTag = "GroundPoundSphere";

/// The game's avatar controller: the one it names, or the one it found.
Ref<PlayerController> ControllerOf(MiniGame& game) {
    if (game.AvatarController) return game.AvatarController;
    // The cast yields null for an avatar that is not a `PlayerController`, so callers have to
    // check.
    return Ref<PlayerController>(dynamic_cast<PlayerController*>(game.Avatar()));
}

}  // namespace

void SpawnerBall::Describe(Schema<SpawnerBall>& type) {
    type.Base<SpawnerBase>()
        .Field("AutoDestoyTime", &SpawnerBall::AutoDestoyTime)
        .Field("Speed", &SpawnerBall::Speed)
        .Field("SpeedVariation", &SpawnerBall::SpeedVariation)
        .Field("TargetOffset", &SpawnerBall::TargetOffset)
        .Field("FixedTargetHeight", &SpawnerBall::FixedTargetHeight)
        .Field("ShadowBlob", &SpawnerBall::ShadowBlob)
        .Field("BallObject", &SpawnerBall::BallObject);
}

bool SpawnerBall::IsPaused() const {
    const Ref<MiniGame> game = GameController();
    return game && game->IsPaused();
}

void SpawnerBall::SetShadowBlobVisible(bool visible) {
    if (!ShadowBlob) return;
    ShadowBlob->SetActive(visible);
    ShadowBlob->SetEuler({90, 0, 0});
}

void SpawnerBall::OnCreate() {
    audio_ = Owner().Get<SoundSource>();
    if (!audio_) audio_ = Owner().Attach<SoundSource>();
    LoadFlightSound();
}

void SpawnerBall::LoadFlightSound() {
    if (const Ref<SoundPoolManager> pool = Manager()) pool->SetAudioSource(AudioIdBallFlying, audio_);
}

void SpawnerBall::Reset() {
    SpawnerBase::Reset();
    gotScore = false;
    IsHit = false;
    SetShadowBlobVisible(true);
    Vec3 target = Target;
    if (FixedTargetHeight) {
        const Ref<MiniGame> game = GameController();
        const Ref<PlayerController> controller = game ? ControllerOf(*game) : Ref<PlayerController>();
        if (controller && controller->Court && !controller->Court->CellPositions.empty()) {
            // Only the height is replaced, by that of the court's first cell; `TargetOffset` is
            // still added after it.
            target.y = controller->Court->CellPositions[0].y;
        }
    }
    const Vec3 aim = target + TargetOffset;
    const Vec3 away = Owner().Position() - aim;
    throwDirection = Normalized(away);
    Owner().SetRotation(LookRotation(-throwDirection));
    if (const Ref<Collider> shape = Owner().Get<Collider>()) shape->SetEnabled(true);
    if (BallObject) BallObject->SetActive(true);
}

void SpawnerBall::OnEnable() {
    gotScore = false;
    IsHit = false;
    // With the defaults this gives between 3.35 and 3.65 units a second.
    IntSpeed = Speed + Dice().Range(-SpeedVariation, SpeedVariation);
    SetShadowBlobVisible(true);
    SetHarvestParticlesVisible(false);
    Start(AutoDestroy());
}

bool SpawnerBall::Fly() {
    const Ref<MiniGame> game = GameController();
    const bool outOfPlay = !game || game->GameState != MiniGame::eGameStates::Play;
    // Out of play, a finished ball stops where it is, while one not yet finished flies on. The
    // sound is paused rather than stopped, so that it can go on from the same place.
    if (IsPaused() || (IsHit && outOfPlay)) {
        if (audio_ && audio_->IsPlaying()) audio_->Pause();
        return false;
    }
    if (const Ref<SoundPoolManager> pool = Manager(); pool && audio_) {
        const AudioAsset* sound = pool->GetAudioAssetByID(AudioIdBallFlying);
        if (sound) {
            // Read anew each frame, so a changed volume setting reaches a ball already in the air.
            audio_->Volume = sound->advanced.volume * pool->GetVolume(VolumeCategory::SOUND_FX);
            if (!audio_->IsPlaying()) audio_->Play();
        }
    }
    const float speedFactor = game ? game->ObjectSpecificSpeed : 1;
    Owner().Move(-throwDirection * IntSpeed * speedFactor * Time::Delta());
    return true;
}

void SpawnerBall::OnFrame() {
    Fly();
}

void SpawnerBall::StopFlightSound() {
    if (audio_) audio_->Stop();
}

float SpawnerBall::HitAngle() const {
    // The way the ball flies, not the way back to where it was aimed: the avatar has bounced on since the throw, and a
    // ball that meets it past that point would knock it back towards the thrower.
    Vec3 flight = -throwDirection;
    // A vertical flight has no heading on the level, so the line from the ball to its target
    // stands in. For a level flight along (0, 0, 1), `atan2(1, 0)` gives 90 degrees.
    if (flight.x == 0 && flight.z == 0) {
        const Vec3 from = BallObject ? BallObject->Position() : Owner().Position();
        flight = Target - from;
    }
    return Degrees(std::atan2(flight.z, flight.x));
}

void SpawnerBall::HitAvatar(Collider& shape) {
    const Ref<MiniGame> game = GameController();
    // Leaving here under god mode keeps the game in play and the hit unrecorded.
    if (!game || game->isGodMode) return;
    const float angle = HitAngle();
    game->GameState = MiniGame::eGameStates::GameOver;
    if (const Ref<PlayerStats> stats = game->Stats()) stats->ballHit = Kind;
    const Ref<PlayerController> controller = ControllerOf(*game);
    if (const Ref<AvatarHitCalculator> hit = controller ? controller->Owner().Get<AvatarHitCalculator>() : nullptr) {
        hit->Hit(Ref<Node>(&shape.Owner()), angle);
    }
}

void SpawnerBall::OnTriggerEnter(Collider& other) {
    StopFlightSound();
    const Ref<MiniGame> game = GameController();
    const Node& node = other.Owner();
    // Tested before the avatar's layer, so that a pounding avatar throws the ball back instead of
    // being hit. The ball is not harvested here: it flies on until a later contact or the timer
    // finishes it.
    if (node.Tag() == kPoundTag || (game && game->isDoingAction)) {
        ReflectDirection();
        PlayAudioIdAvatarHit();
        if (game) game->PlayerHitObject(Ref<Node>(&other.Owner()));
        CollectBallScore(kReflectMultiplier);
    } else if (node.Layer() == LayerIndex("Avatar") && game && game->GameState == MiniGame::eGameStates::Play) {
        PlayAudioIdAvatarHit();
        HitAvatar(other);
        if (!game->isGodMode) SendEndHitData();
        Harvest();
    } else if (node.Layer() == LayerIndex("Walls")) {
        PlayAudioIdTrampolineHit();
        CollectBallScore(0);
        Harvest();
    }
}

void SpawnerBall::ReflectDirection() {
    SpawnImpactParticles();
    // Other balls and the avatar's own shapes are no surface to bounce off.
    LayerMask layers = Physics::UsualLayers();
    layers.Bits &= ~(1u << Owner().Layer()) & ~(1u << LayerIndex("Avatar"));
    const Vec3 from = Owner().Position();
    // The ray looks back along the way the ball came. If that way is (1, 0, 0) and the surface's
    // normal is (-1, 0, 0), the reflected `throwDirection` is (-1, 0, 0), and the ball flies along
    // +x, back towards its start. Without a hit it keeps its course.
    const auto hit = Physics::CastRay({from, throwDirection}, kReflectReach, layers);
    if (!hit) return;
    throwDirection = Normalized(Reflect(Normalized(hit->Point - from), hit->Normal));
    Owner().SetRotation(LookRotation(-throwDirection));
}

void SpawnerBall::CollectBallScore(float multiplier) {
    if (gotScore) return;
    // Set before anything is scored, so a ball thrown back for points is not counted again when it
    // reaches a wall.
    gotScore = true;
    const Ref<MiniGame> game = GameController();
    if (!game) return;
    if (const Ref<PlayerStats> stats = game->Stats()) ++stats->ballsDodged;
    ++game->Scoring._scoreCounter;
    game->AddScore(static_cast<float>(ScoreIncrease), multiplier);
}

void SpawnerBall::CheckHarvest() {
    if (IsHit) return;
    CollectBallScore(0);
    Harvest();
}

Routine SpawnerBall::AutoDestroy() {
    float elapsed = 0;
    while (elapsed < AutoDestoyTime) {
        // Paused frames add nothing: 4 seconds of flight with a 2 second pause end after about 6.
        if (!IsPaused()) elapsed += Time::Delta();
        co_await NextFrame();
    }
    CheckHarvest();
}

void SpawnerBall::Harvest() {
    if (IsHit) return;
    IsHit = true;
    SetShadowBlobVisible(false);
    SpawnHarvestParticles();
    if (destroyNoCollection) {
        Owner().Destroy();
        return;
    }
    if (const Ref<SpawnersCollection> pool = Pool()) pool->RaiseOnSpawnerHarvested(*this);
    Start(Reposition());
}

Routine SpawnerBall::Reposition() {
    // Shape and ball go off first, so that the hidden ball touches nothing during the frame of
    // waiting; `Reset` turns both on again.
    if (const Ref<Collider> shape = Owner().Get<Collider>()) shape->SetEnabled(false);
    if (BallObject) BallObject->SetActive(false);
    LoadFlightSound();
    co_await NextFrame();
    Owner().SetPosition(Vec3(0));
    Recycle();
}

}  // namespace hoplark
