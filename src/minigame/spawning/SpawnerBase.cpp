/*
 * Supplies what projectile classes share: the link to their pool, the sound pool and game looked
 * up on demand, effects and hit sounds. The pool links itself in through SetPool before it calls
 * Reset, and Recycle returns the projectile over that same link. Harvest particles can be shown as
 * a child of the projectile, while a burst is a copy, so the original effect stays ready for the
 * projectile's next flight.
 */
#include "minigame/spawning/SpawnerBase.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace hoplark {
namespace {

constexpr float kParticleSeconds = 3;  ///< how long a copied burst is kept

void PlayBurst(const Ref<Node>& particles, Vec3 at, Quat rotation) {
    const Ref<Node> copy = particles->Copy(at, rotation);
    copy->SetActive(true);
    copy->Destroy(kParticleSeconds);
}

}  // namespace

void SpawnerBase::Describe(Schema<SpawnerBase>& type) {
    type.Base<DebugBehaviour>()
        .Field("IsHit", &SpawnerBase::IsHit)
        .Field("HarvestParticles", &SpawnerBase::HarvestParticles)
        .Field("ImpactParticles", &SpawnerBase::ImpactParticles)
        .Field("Kind", &SpawnerBase::Kind)
        .Field("AudioIdHitAvatar", &SpawnerBase::AudioIdHitAvatar)
        .Field("AudioIdTrampolineHit", &SpawnerBase::AudioIdTrampolineHit)
        .Field("AudioIdBallFlying", &SpawnerBase::AudioIdBallFlying)
        .Field("ScoreIncrease", &SpawnerBase::ScoreIncrease)
        .Field("Target", &SpawnerBase::Target)
        .Field("destroyNoCollection", &SpawnerBase::destroyNoCollection);
}

// The search is repeated while the cached reference is empty, so a sound pool that appears later
// is still found.
Ref<SoundPoolManager> SpawnerBase::Manager() {
    if (!manager_) manager_ = SoundPoolManager::GetInstance();
    return manager_;
}

Ref<MiniGame> SpawnerBase::GameController() const {
    if (!game_) game_ = MiniGame::GetInstance();
    return game_;
}

// Without a game the answer is no. The pool asks this of a template before copying it, not of a
// recycled projectile.
bool SpawnerBase::CanSpawn() const {
    const Ref<MiniGame> game = GameController();
    return game && game->GameState == MiniGame::eGameStates::Play;
}

void SpawnerBase::SetHarvestParticlesVisible(bool visible) {
    ActivateParticles(HarvestParticles, visible);
}

void SpawnerBase::Reset() {
    SetHarvestParticlesVisible(false);
}

void SpawnerBase::ActivateParticles(const Ref<Node>& particles, bool active) {
    if (!particles) return;
    // Keeping the local pose leaves the effect's own rotation and scale; only its offset is then
    // zeroed.
    particles->SetParent(Ref<Node>(&Owner()), Keep::LocalPose);
    particles->SetLocalPosition(Vec3(0));
    particles->SetActive(active);
}

void SpawnerBase::Recycle() {
    if (pool_) pool_->Recyle(*this);
}

void SpawnerBase::SpawnImpactParticles() {
    if (ImpactParticles) PlayBurst(ImpactParticles, Owner().Position(), Owner().Rotation());
}

// Unlike the impact burst, this one ignores the projectile's rotation.
void SpawnerBase::SpawnHarvestParticles() {
    if (HarvestParticles) PlayBurst(HarvestParticles, Owner().Position(), kNoRotation);
}

void SpawnerBase::PlayAudioIdAvatarHit() {
    if (const Ref<SoundPoolManager> pool = Manager()) pool->PlaySound2D(AudioIdHitAvatar, 1);
}

void SpawnerBase::PlayAudioIdTrampolineHit() {
    if (const Ref<SoundPoolManager> pool = Manager()) pool->PlaySound2D(AudioIdTrampolineHit, 1);
}

}  // namespace hoplark
