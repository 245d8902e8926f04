#include "minigame/locker/CarriedResult.h"

#include <algorithm>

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
    // The score with the bonus for time to spare, which the stars were given for; the record's own score leaves it out.
    return {.present = true,
            .resultSent = game->HasSendPlayerStats,
            .score = std::max(game->GlobalScore(), game->ScoreTarget)};
}

}  // namespace hoplark
