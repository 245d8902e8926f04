#include "minigame/MiniGameTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "minigame/camera/MiniGameCamera.h"
#include "minigame/court/CourtBuilder.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/court/MiniGameSceneLoader.h"
#include "minigame/court/ReactionTrampoline.h"
#include "minigame/court/TrampolineBouncerBehaviour.h"
#include "minigame/game/MiniGame.h"
#include "minigame/input/SwipeScreen.h"
#include "minigame/player/ActionButtonPush.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {

void RegisterMiniGameTypes(TypeRegistry& types) {
    types.Add<MiniGameLocator>();
    types.Add<MiniGame>();
    types.Add<MiniGameCamera>();
    types.Add<PlayerStats>();
    types.Add<PlayerController, ActionButtonPush, SwipeScreen>();
    types.Add<MiniGameSceneLoader, CourtBuilder, TrampolineBehaviour, ReactionTrampoline, TrampolineBouncerBehaviour,
              CourtPlacer>();
}

}  // namespace hoplark
