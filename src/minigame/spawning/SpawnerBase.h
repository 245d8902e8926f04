#pragma once

#include <string>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class MiniGame;
class SoundPoolManager;
class SpawnersCollection;

/// A projectile that a pool hands out and takes back: a dodge ball flying at the avatar, a ball a thrower lets go.
/// The kinds of projectile derive from it; the pool knows only this much of them.
class SpawnerBase : public DebugBehaviour {
public:
    bool IsHit = false;          ///< finished: harvested, and on its way back to the pool
    Ref<Node> HarvestParticles;  ///< an effect below the projectile, copied where it is harvested
    Ref<Node> ImpactParticles;   ///< a template or a child, copied where the projectile is thrown back
    DodgeBall Kind = DodgeBall::Normal;
    std::string AudioIdHitAvatar = "CharacterHit";  ///< at the avatar, or thrown back
    std::string AudioIdTrampolineHit = "TrampolineHit";
    std::string AudioIdBallFlying = "BallFlying";  ///< loops while it flies
    int ScoreIncrease = 1;                         ///< points for a dodge, before multipliers
    Vec3 Target{0};                                ///< where it was aimed, in world space
    bool destroyNoCollection = false;              ///< destroyed when harvested, instead of going back to the pool

    static void Describe(Schema<SpawnerBase>& type);

    /// Whether a template may be copied now: only while the game is in play.
    virtual bool CanSpawn() const;
    virtual float SpawnInterval() const { return 2; }
    virtual Vec3 SpawnDirection() const { return {1, 0, 0}; }
    virtual void SetHarvestParticlesVisible(bool visible);
    /// Finishes the projectile; the base has nothing to finish.
    virtual void Harvest() {}
    /// Readies a projectile that has just been handed out, while it is still inactive.
    virtual void Reset();

    /// Puts an effect under the projectile, at its centre, and switches it on or off.
    void ActivateParticles(const Ref<Node>& particles, bool active);
    /// Back to the pool that handed it out; without one it stays where it is.
    void Recycle();
    void SpawnImpactParticles();
    void SpawnHarvestParticles();
    void PlayAudioIdAvatarHit();
    void PlayAudioIdTrampolineHit();

    Ref<SpawnersCollection> Pool() const { return pool_; }
    void SetPool(const Ref<SpawnersCollection>& pool) { pool_ = pool; }
    /// The scene's sound pool and game, found on first use; either may be empty.
    Ref<SoundPoolManager> Manager();
    Ref<MiniGame> GameController() const;

    void OnDestroy() override { pool_ = nullptr; }

private:
    Ref<SpawnersCollection> pool_;
    Ref<SoundPoolManager> manager_;
    mutable Ref<MiniGame> game_;
};

}  // namespace hoplark
