#pragma once

#include <vector>

#include "backend/protocol/VarointData.h"

namespace hoplark {

class Json;

/// The experience that each level costs, from the tuning document "leveltable". A level is not gained by playing but
/// when the player sees it happen, one LarkToken at a time, and the backend follows each with its own "/rewards/level".
class LevelTable {
public:
    LevelTable() = default;
    explicit LevelTable(std::vector<int> costs) : costs_(std::move(costs)) {}

    /// Its member "list"; without one the table is empty and no level is ever due.
    void FromJSON(const Json& document);

    /// Entry L is what it costs to pass from level L to L + 1.
    const std::vector<int>& Costs() const { return costs_; }
    /// 0 past the end of the table.
    int ExpMax(int level) const;

    bool NeedLevelUp(const VarointData& block) const;
    /// How many levels the block's experience pays for now.
    int CountLevelUp(const VarointData& block) const;
    /// Pays for one level and gives its LarkToken; false, changing nothing, when none is due.
    bool GainLevel(VarointData& block) const;

private:
    std::vector<int> costs_;
};

}  // namespace hoplark
