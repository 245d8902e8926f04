#pragma once

#include <cstdint>
#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/GameTypes.h"

namespace hoplark {

/// A player's profile page.
struct FriendsPlayerInfo {
    DatabaseObjectId profile;
    std::string playerName = "Jumper";
    int level = 1;
    CustomizationSet character;
    std::string homeBase;
    uint64_t loginTimestamp = 0;
    GameType favouriteGameType = GameType::Zoveze;
    GameDifficulty favouriteDifficulty = GameDifficulty::Easy;
    int favouriteScore = 0;
    int highFiveReceived = 0;
};

}  // namespace hoplark
