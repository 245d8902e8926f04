#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator>();
    types.Add<MiniGame>();
    types.Add<MiniGameCamera>();
    types.Add<PlayerStats>();
}

}  // namespace hoplark
