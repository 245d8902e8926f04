#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/BasketBallBehaviour.h"
#include "games/basketball/BasketBallGame.h"
#include "games/basketball/BasketMissUI.h"
#include "games/basketball/Dunker.h"
#include "games/basketball/DunkerManager.h"
#include "games/coin/CoinGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<BasketBallGame>();
    types.Add<BasketMissUI>();
    types.Add<BallControl>();
    types.Add<BasketBallBehaviour>();
    types.Add<DunkerManager>();
    types.Add<Dunker>();
}

}  // namespace hoplark
