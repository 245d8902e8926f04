#include "minigame/spawning/SpawnerBase.h"

#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/SpawnersCollection.h"

namespace hoplark {

void SpawnerBase::Describe(Schema<SpawnerBase>& type) {
    type.Base<DebugBehaviour>().Field("Kind", &SpawnerBase::Kind).Field("Target", &SpawnerBase::Target);
}

bool SpawnerBase::CanSpawn() const {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    return game && game->GameState == MiniGame::eGameStates::Play;
}

void SpawnerBase::Recycle() {
    if (pool_) pool_->Recyle(*this);
}

}  // namespace hoplark
