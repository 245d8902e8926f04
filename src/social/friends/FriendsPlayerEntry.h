#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/protocol/DatabaseObjectId.h"
#include "platform/Json.h"
#include "progression/players/LobbyPlayerState.h"

namespace hoplark {

/// One row of a friends, suggestions or search list. The lists share rows, so a row is held by reference.
struct FriendsPlayerEntry {
    DatabaseObjectId profile;
    LobbyPlayerState state = LobbyPlayerState::None;
    std::string playerName = "Jumper";
    std::string homeBase;         ///< the id of the player's home park
    uint64_t loginTimestamp = 0;  ///< ms since 1970 UTC of the last login

    /// Nothing for a row whose "profile" is not an id, since every action on it would go to nobody. The other members
    /// are read when present; an unknown state is no relation.
    static std::optional<FriendsPlayerEntry> FromJSON(const Json& json);
    Json ToJSON() const;
};

/// A list as the friends client keeps it: never null rows, in the order of the backend's reply.
using FriendsPlayerList = std::vector<std::shared_ptr<FriendsPlayerEntry>>;

/// The rows of a reply's array; what is not an array reads as none, and rows that are not players are logged and left
/// out.
FriendsPlayerList ReadFriendsPlayerList(const Json& array);

}  // namespace hoplark
