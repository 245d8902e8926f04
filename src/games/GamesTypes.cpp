#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
}

}  // namespace hoplark
