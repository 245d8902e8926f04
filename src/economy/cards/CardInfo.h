#pragma once

#include <string>
#include <vector>

#include "economy/rules/CardState.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

/// What the backend says of a code before the player redeems it.
struct CardInfo {
    std::string name;
    RewardBundle contents;
    CardState state = CardState::Available;
    bool shareable = false;  ///< every player may redeem it once
    bool treasure = false;   ///< part of a treasure hunt, whose bonus comes with the lock
    bool autoscan = false;   ///< redeemed as soon as it is scanned
};

/// What a treasure card's lock adds to its contents, and how far the player's hunt has come.
struct RedeemBonus {
    RewardBundle bonus;
    std::vector<std::string> messages;  ///< empty when there are none
    int progress = 0;
    int total = 0;
};

}  // namespace hoplark
