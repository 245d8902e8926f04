/*
 * Tells the type registry which component types the games have, in one function with roughly one
 * call per game folder. Several types can go into one call as template arguments, so a new
 * component is added by including its header and naming it in its game's call.
 */
#include "games/GamesTypes.h"

#include "engine/scene/types/TypeRegistry.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/BasketBallBehaviour.h"
#include "games/basketball/BasketBallGame.h"
#include "games/basketball/BasketMissUI.h"
#include "games/basketball/Dunker.h"
#include "games/basketball/DunkerManager.h"
#include "games/coin/CoinGame.h"
#include "games/colourfield/AIBertJumper.h"
#include "games/colourfield/AIBertNavigatePushField.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/FieldColor.h"
#include "games/colourfield/LarkBertMissionMaker.h"
#include "games/colourfield/VersusBoard.h"
#include "games/dezodedod/FieldGem.h"
#include "games/dezodedod/GemGame.h"
#include "games/dodgeball/BallLauncher.h"
#include "games/dodgeball/DodgeBallGame.h"
#include "games/dodgeball/DodgeBallPickup.h"
#include "games/larkmansays/LarkManSaysField.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"
#include "games/rezurereze/RezureReze.h"
#include "games/zevodarud/FoamFlips.h"
#include "games/zoveze/ThrowCharacter.h"
#include "games/zoveze/ZovezeGame.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/FoamJumper.h"
#include "games/zoviduve/PitLogic.h"
#include "games/zoviduve/ZoviDuveGame.h"
#include "games/zuraduva/FoamDunkGame.h"

namespace hoplark {

void RegisterGamesTypes(TypeRegistry& types) {
    types.Add<CoinGame>();
    types.Add<ZovezeGame, ThrowCharacter>();
    types.Add<GemGame, FieldGem>();
    types.Add<RezureReze>();
    // BasketBallGame, BallControl and BasketBallBehaviour describe themselves on top of MiniGame,
    // ThrowableManager and Throwable. Those bases are not added in this function, which names the
    // games' own types only.
    types.Add<BasketBallGame, BasketMissUI, BallControl, BasketBallBehaviour, DunkerManager, Dunker>();
    // The colourfield folder's six types are split over this call and the next, so both belong to
    // the same set.
    types.Add<BertGame, FieldColor, LarkBertMissionMaker>();
    types.Add<AIBertJumper, AIBertNavigatePushField, VersusBoard>();
    types.Add<LarkManSaysGameLogic, LarkManSaysFieldLogic, LarkManSaysField>();
    types.Add<ZoviDuveGame, FoamCubeControl, FoamCubeBehaviour, PitLogic, FoamJumper>();
    types.Add<DodgeBallGame, DodgeBallPickup, BallLauncher>();
    types.Add<FoamFlips>();
    types.Add<FoamDunkGame>();
}

}  // namespace hoplark
