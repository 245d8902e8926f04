#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "backend/protocol/GameStats.h"
#include "backend/protocol/GameTypes.h"
#include "economy/rules/ExpTable.h"

namespace hoplark {

/// How much a random game collects at most (each count is below its bound), so that a test can keep its games lean
/// or busy.
struct RandomGameBounds {
    int jumps = 80;
    int coins = 4;  ///< of each kind
    int shards = 3;
    int tricks = 3;
};

/// A game as a player might finish it: any game, difficulty and rank, a score within the rank, and what was collected.
inline GameStats RandomGame(std::mt19937& dice, const ExpTable& table, const RandomGameBounds& bounds = {}) {
    const auto pick = [&](int below) { return static_cast<int>(dice() % static_cast<uint32_t>(below)); };
    GameStats stats;
    stats.gameType = static_cast<GameType>(pick(kGameTypes));
    stats.difficulty = static_cast<GameDifficulty>(pick(kGameDifficulties));
    stats.ranking = static_cast<GameRanking>(pick(kGameRankings));
    const int rank = static_cast<int>(stats.ranking);
    const int low = rank == 0 ? 0 : table.GetStarScore(stats.gameType, stats.difficulty, rank);
    const int high = rank == 3 ? low + 2000 : table.GetStarScore(stats.gameType, stats.difficulty, rank + 1);
    stats.score = low + pick(std::max(1, high - low));
    stats.time = 20000 + pick(100000);
    stats.jumped = pick(bounds.jumps);
    for (int& coins : stats.coinCount) coins = pick(bounds.coins);
    for (int& shards : stats.shardCount) shards = pick(bounds.shards);
    for (int& tricks : stats.tricksCount) tricks = pick(bounds.tricks);
    for (int& dunks : stats.dunkCount) dunks = pick(4);
    stats.basketJumpers = 12;
    stats.dunkFinal = static_cast<DunkAccuracy>(pick(4));
    stats.ballsDodged = pick(30);
    return stats;
}

}  // namespace hoplark
