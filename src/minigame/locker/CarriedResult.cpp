#include "minigame/locker/CarriedResult.h"

namespace hoplark {

bool CarriedResult(GameStats&, RewardBundle&) {
    return false;
}

GameResultState CarriedGameState() {
    return {};
}

}  // namespace hoplark
