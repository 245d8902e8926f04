#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"
#include "games/rezurereze/RezureReze.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<RezureReze>();
}

}  // namespace hoplark
