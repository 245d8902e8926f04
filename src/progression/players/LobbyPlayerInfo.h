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
};

}  // namespace hoplark
