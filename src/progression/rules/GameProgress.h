#pragma once

#include "backend/protocol/GameStats.h"
#include "progression/rules/QuestConfig.h"

namespace hoplark {

/// What a finished game counts towards quests and the lifetime counters: the game at its difficulty and rank, jumps,
/// seconds played, and what that game collects. The game's rewards client and the backend count the same.
QuestProgress GameQuestProgress(const QuestConfig& config, const GameStats& stats);

}  // namespace hoplark
