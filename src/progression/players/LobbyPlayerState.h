#pragma once

namespace hoplark {

/// How another player stands with the local one: high fives sent either way, and both ways when they are friends.
enum class LobbyPlayerState { None = 0, HiFiveSent = 1, HiFiveReceived = 2, HiFiveComplete = 3 };

/// An integer from the backend as a state; anything out of range is no relation.
inline LobbyPlayerState LobbyPlayerStateFrom(long long value) {
    return value >= 0 && value <= 3 ? static_cast<LobbyPlayerState>(value) : LobbyPlayerState::None;
}

}  // namespace hoplark
