#pragma once

#include <cstdint>
#include <string>

#include "backend/protocol/DatabaseObjectId.h"
#include "progression/players/LobbyPlayerState.h"

namespace hoplark {

/// One row of a friends, suggestions or search list. The lists share rows, so a row is held by reference.
struct FriendsPlayerEntry {
    DatabaseObjectId profile;
    LobbyPlayerState state = LobbyPlayerState::None;
    std::string playerName = "Jumper";
    std::string homeBase;         ///< the id of the player's home park
    uint64_t loginTimestamp = 0;  ///< ms since 1970 UTC of the last login
};

}  // namespace hoplark
