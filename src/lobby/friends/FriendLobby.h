#pragma once

#include "engine/scene/Component.h"
#include "progression/players/LobbyPlayerInfo.h"

namespace hoplark {

/// The one button on another player's speech bubble: a high five for a stranger, the profile page for a friend or a
/// player already high-fived.
class FriendLobby : public Component {
public:
    static void Describe(Schema<FriendLobby>& type);

    /// Called by the lobby character when its bubble shows: keeps whom the button is about and sets it up again.
    void UpdateLobbyFriend(const LobbyPlayerInfo& info);

    const LobbyPlayerInfo& LobbyInfo() const { return lobbyInfo; }

private:
    LobbyPlayerInfo lobbyInfo;
};

}  // namespace hoplark
