#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"
#include "games/rezurereze/RezureReze.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/FoamJumper.h"
#include "games/zoviduve/PitLogic.h"
#include "games/zoviduve/ZoviDuveGame.h"
#include "games/zoveze/ThrowCharacter.h"
#include "games/zoveze/ZovezeGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<RezureReze>();
    types.Add<ZoviDuveGame, FoamCubeControl, FoamCubeBehaviour, PitLogic, FoamJumper>();
    types.Add<ZovezeGame>();
    types.Add<ThrowCharacter>();
}

}  // namespace hoplark
