#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/protocol/GameTypes.h"
#include "backend/protocol/VarointData.h"
#include "minigame/stats/PlayerStats.h"
#include "server/store/Scores.h"

namespace hoplark {

/// What a finished game sent to the rewards and the score lists.
struct Played {
    GameStats stats;
    RewardBundle reward;
};

/// What the backend keeps of the player, read from its own store: the integer block, and the player's scores of one
/// game at one difficulty.
struct OnServer {
    VarointData block;
    std::vector<Scores::Score> scores;

    static OnServer Read(const std::filesystem::path& dataFolder, GameType game, GameDifficulty difficulty);
};

/// The value of one of the player's profile variables as the backend keeps it; empty when it has none.
std::string ServerVariable(const std::filesystem::path& dataFolder, const std::string& name);
/// Gives a player's variable a value on the backend, as a start for a road, while no game is running.
void SetServerVariable(const std::filesystem::path& dataFolder, const std::string& profile, const std::string& name,
                       const std::string& value, int64_t timestamp);

/// Names a test's stored setting "Difficulty": 1 for easy, 2 for medium, 3 for hard.
std::string DifficultyName(const testing::TestParamInfo<int>& info);

}  // namespace hoplark
