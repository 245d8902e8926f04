#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"
#include "games/dezodedod/FieldGem.h"
#include "games/dezodedod/GemGame.h"
#include "games/rezurereze/RezureReze.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/FoamJumper.h"
#include "games/zoviduve/PitLogic.h"
#include "games/zoviduve/ZoviDuveGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<GemGame>();
    types.Add<FieldGem>();
    types.Add<RezureReze>();
    types.Add<ZoviDuveGame, FoamCubeControl, FoamCubeBehaviour, PitLogic, FoamJumper>();
}

}  // namespace hoplark
