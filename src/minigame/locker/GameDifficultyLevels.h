#pragma once

#include <array>

#include "backend/protocol/GameTypes.h"

namespace hoplark {

/// The player level at which a difficulty of a game opens.
struct DifficultyUnlockLevel {
    GameDifficulty gameDifficulty = GameDifficulty::Easy;
    int level = 0;
};

/// The levels at which each difficulty of one game opens.
struct GameDifficultyLevels {
    GameType gameType = GameType::Zoveze;
    std::array<DifficultyUnlockLevel, kGameDifficulties> difficulties{};

    GameDifficultyLevels() = default;
    GameDifficultyLevels(GameType game, const std::array<DifficultyUnlockLevel, kGameDifficulties>& levels)
        : gameType(game), difficulties(levels) {}
};

}  // namespace hoplark
