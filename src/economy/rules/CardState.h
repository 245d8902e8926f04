#pragma once

namespace hoplark {

/// Where a printed card's or a vault gift's code stands for a player, as the game and the backend both number it.
enum class CardState { Available = 0, Locked = 1, Redeemed = 2, Expired = 3 };

}  // namespace hoplark
