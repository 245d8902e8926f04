#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/rules/RewardBundle.h"

namespace hoplark {

class Json;

/// What the backend counts at the screen's park: its players, and the prizes that wait there to be collected.
struct FranchiseStats {
    int Profiles = 0;
    std::map<int, int> Gifts;  ///< count by product index

    /// A reply without "gifts" gives none; a key that is no index is skipped.
    static FranchiseStats FromJSON(const Json& reply);
};

/// One prize collected at the park.
struct FranchiseHistoryEntry {
    uint64_t Redeemed = 0;  ///< Unix milliseconds
    RewardBundle Reward;
    std::string Owner;
};

/// The prizes collected at the park, as the backend lists them.
struct FranchiseHistory {
    std::vector<FranchiseHistoryEntry> History;

    /// Empty when the reply holds no "history" list. Throws `JsonError` for an entry whose reward is broken.
    static FranchiseHistory FromJSON(const Json& reply);
};

}  // namespace hoplark
