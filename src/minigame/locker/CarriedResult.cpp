#include "minigame/locker/CarriedResult.h"

#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {

bool CarriedResult(GameStats& stats, RewardBundle& reward) {
    const Ref<PlayerStats> record = PlayerStats::GetInstance();
    if (!record) return false;
    stats = *record;
    reward = record->currentReward;
    return true;
}

GameResultState CarriedGameState() {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    if (!game) return {};
    return {.present = true, .resultSent = game->HasSendPlayerStats, .score = game->GlobalScore()};
}

}  // namespace hoplark
