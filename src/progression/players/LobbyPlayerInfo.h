#pragma once

#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "backend/protocol/DatabaseObjectId.h"
#include "backend/protocol/GameTypes.h"
#include "progression/players/LobbyPlayerState.h"

namespace hoplark {

/// Another player as the lobby shows them: who, in which look, what they played last and how they stand with us.
/// A record without a profile id is a placeholder that no slot takes.
struct LobbyPlayerInfo {
    DatabaseObjectId profile;
    std::string playerName = "Zanbo";
    CustomizationSet character;
    GameType lastGame = GameType::Nb;
    LobbyPlayerState state = LobbyPlayerState::None;

    /// One entry of the backend's list. What is missing or malformed keeps its default: a profile id that does not
    /// read leaves the null id, a game or state out of range reads as no game and no relation.
    static LobbyPlayerInfo FromJSON(const Json& entry);
};

}  // namespace hoplark
