#pragma once

#include <cstdint>
#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/GameTypes.h"
#include "platform/Json.h"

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

    /// The look needs the product table. A "profile" that is not an id leaves the null id, which names nobody; a game
    /// or difficulty out of range reads as the first.
    static FriendsPlayerInfo FromJSON(const Json& json);
};

}  // namespace hoplark
