#pragma once

#include "backend/protocol/GameStats.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

/// The statistics and the reward of the game just played, when a game scene has left them behind for the locker.
bool CarriedResult(GameStats& stats, RewardBundle& reward);

/// What the locker needs of the game that the player is leaving.
struct GameResultState {
    bool present = false;     ///< there is a game in the scenes
    bool resultSent = false;  ///< it has granted its reward and sent its statistics
    float score = 0;          ///< as ranked: with the bonus for time to spare
};

GameResultState CarriedGameState();

}  // namespace hoplark
