#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/coin/CoinGame.h"
#include "games/zoveze/ThrowCharacter.h"
#include "games/zoveze/ZovezeGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<ZovezeGame>();
    types.Add<ThrowCharacter>();
}

}  // namespace hoplark
