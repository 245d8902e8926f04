/*
 * A level is an index into the cost list, and each gain subtracts that entry from the experience,
 * so the remainder counts toward the next level.
 */
#include "economy/rules/LevelTable.h"

#include "platform/Json.h"

namespace hoplark {

void LevelTable::FromJSON(const Json& document) {
    costs_.clear();
    for (const Json& cost : document["list"].Items()) costs_.push_back(cost.AsInt());
}

int LevelTable::ExpMax(int level) const {
    return level >= 0 && level < std::ssize(costs_) ? costs_[level] : 0;
}

bool LevelTable::NeedLevelUp(const VarointData& block) const {
    return block.Level >= 0 && block.Level < std::ssize(costs_) && block.ExpPoints >= costs_[block.Level];
}

// Plays the gains on a copy. With costs 10 and 20, level 0 and 35 points give 2 levels, and 5
// points remain. The end of the table stops the loop.
int LevelTable::CountLevelUp(const VarointData& block) const {
    VarointData copy;
    copy.Level = block.Level;
    copy.ExpPoints = block.ExpPoints;
    int levels = 0;
    while (GainLevel(copy)) ++levels;
    return levels;
}

bool LevelTable::GainLevel(VarointData& block) const {
    if (!NeedLevelUp(block)) return false;
    block.ExpPoints -= costs_[block.Level];
    ++block.Level;
    ++block.LarkTokens;
    return true;
}

}  // namespace hoplark
