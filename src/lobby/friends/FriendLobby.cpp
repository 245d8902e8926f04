#include "lobby/friends/FriendLobby.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void FriendLobby::Describe(Schema<FriendLobby>&) {}

void FriendLobby::UpdateLobbyFriend(const LobbyPlayerInfo& info) {
    lobbyInfo = info;
}

}  // namespace hoplark
