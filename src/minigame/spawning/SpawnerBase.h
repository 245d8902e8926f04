#pragma once

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class SpawnersCollection;

/// A projectile that a pool hands out and takes back: a dodge ball flying at the avatar, a ball a thrower lets go.
/// The kinds of projectile derive from it; the pool knows only this much of them.
class SpawnerBase : public DebugBehaviour {
public:
    DodgeBall Kind = DodgeBall::Normal;
    Vec3 Target{0};  ///< where it was aimed, in world space

    static void Describe(Schema<SpawnerBase>& type);

    /// Whether a template may be copied now: only while the game is in play.
    virtual bool CanSpawn() const;
    /// Readies a projectile that has just been handed out, while it is still inactive.
    virtual void Reset() {}

    /// Back to the pool that handed it out; without one it stays where it is.
    void Recycle();

    Ref<SpawnersCollection> Pool() const { return pool_; }
    void SetPool(const Ref<SpawnersCollection>& pool) { pool_ = pool; }

    void OnDestroy() override { pool_ = nullptr; }

private:
    Ref<SpawnersCollection> pool_;
};

}  // namespace hoplark
