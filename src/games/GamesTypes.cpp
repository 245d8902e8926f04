#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"
#include "games/dezodedod/FieldGem.h"
#include "games/dezodedod/GemGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<GemGame>();
    types.Add<FieldGem>();
}

}  // namespace hoplark
