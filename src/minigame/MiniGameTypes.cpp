#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/court/MiniGameLocator.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator>();
}

}  // namespace hoplark
