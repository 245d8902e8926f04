/*
 * Fills one TypeRegistry with the component types of the whole game: the showroom's are added here
 * by name, and the rest by one function for each other area, which is handed the same registry.
 */
#include "app/ComponentTypes.h"

#include "app/showroom/DodgeBallPractice.h"
#include "app/showroom/GesturePad.h"
#include "app/showroom/ShowroomCamera.h"
#include "app/showroom/ShowroomTalker.h"
#include "app/showroom/ShowroomVisitor.h"
#include "app/showroom/TrickPreviewGame.h"
#include "avatar/AvatarTypes.h"
#include "backend/BackendTypes.h"
#include "core/CoreTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/scene/types/TypeRegistry.h"
#include "games/GamesTypes.h"
#include "lobby/LobbyTypes.h"
#include "minigame/MiniGameTypes.h"
#include "progression/ProgressionTypes.h"
#include "social/SocialTypes.h"
#include "startup/StartupTypes.h"

namespace hoplark {

void RegisterGameTypes(TypeRegistry& types) {
    // BallTosser and BounceSound have their methods in ShowroomVisitor.cpp, so no include here
    // bears their names. Game's constructor runs this, so the types are known before Begin loads
    // the first scene.
    types.Add<BallTosser, BounceSound, DodgeBallPractice, GesturePad, ShowroomCamera, ShowroomTalker, ShowroomVisitor,
              TrickPreviewGame>();
    RegisterCoreTypes(types);
    RegisterBackendTypes(types);
    RegisterEconomyTypes(types);
    RegisterAvatarTypes(types);
    RegisterProgressionTypes(types);
    RegisterMiniGameTypes(types);
    RegisterGamesTypes(types);
    RegisterSocialTypes(types);
    RegisterLobbyTypes(types);
    RegisterStartupTypes(types);
}

}  // namespace hoplark
