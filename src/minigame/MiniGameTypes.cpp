#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/court/CourtBuilder.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/court/MiniGameSceneLoader.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/court/TrampolineBouncerBehaviour.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator, MiniGameSceneLoader, CourtBuilder, TrampolineBehaviour, ReactionTrampoline,
              TrampolineBouncerBehaviour>();
}

}  // namespace hoplark
