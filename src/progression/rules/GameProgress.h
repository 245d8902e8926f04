#pragma once

#include "backend/protocol/GameStats.h"
#include "backend/protocol/VarointData.h"
#include "progression/rules/QuestConfig.h"

namespace hoplark {

/// What a finished game counts towards quests and the lifetime counters: the game at its difficulty and rank, jumps,
/// seconds played, and what that game collects. The game's rewards client and the backend count the same.
QuestProgress GameQuestProgress(const QuestConfig& config, const GameStats& stats);

/// The best star rank with which a game has been finished at a difficulty, as the lifetime counter of the first counter
/// of its cell tells. A rank whose cell has no counter can never have been reached.
GameRanking BestRanking(const VarointData& block, const QuestConfig& config, GameType game, GameDifficulty difficulty);

}  // namespace hoplark
