/*
 * Fires a Normal bounce ball from its own node through the pool's Spawn, on a timer set up in
 * OnStart. A tick without a pool does nothing, and one for which Spawn returns null is simply
 * passed over.
 */
#include "minigame/spawning/TestSpawner.h"

#include "engine/scene/types/Schema.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace hoplark {

void TestSpawner::Describe(Schema<TestSpawner>& type) {
    type.Base<DebugBehaviour>().Field("spawnersCollection", &TestSpawner::spawnersCollection);
}

void TestSpawner::OnStart() {
    CallEvery(kPeriod, kPeriod, [this] { Fire(); });
}

void TestSpawner::Fire() {
    if (!spawnersCollection) return;
    const Vec3 from = Owner().Position();
    spawnersCollection->Spawn<SpawnerBounceBall>(from, from + kReach * Normalized(Owner().Forward()),
                                                 DodgeBall::Normal);
}

}  // namespace hoplark
