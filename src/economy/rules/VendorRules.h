#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/protocol/VarointData.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

class Json;

/// One outcome of the prize vendor: it wins in proportion to `chance`.
struct Prize {
    int chance = 0;
    int productIdx = 0;  ///< 0 or less is a blank

    bool operator==(const Prize&) const = default;
};

/// The prize vendor's table and price, from the tuning document "vendorset", and the rules of one play: the game's
/// vendor client and the backend both roll by them, from the sequence value of the play's transaction, so that both
/// pay the same prize.
class VendorRules {
public:
    /// Missing integers read as 0, and a missing or non-array "prizes" as an empty table. A negative chance or price
    /// is logged and read as 0, and a product outside the table as a blank, so that the walk of the chances stays
    /// ordered and no play pays the player.
    void Read(const Json& vendorset);

    const std::vector<Prize>& Prizes() const { return prizes_; }
    int TokenCost() const { return tokenCost_; }
    /// What a play actually costs.
    int TokenCostDiscounted() const { return tokenCostDiscounted_; }
    int64_t PrizesChanceTotal() const { return prizesChanceTotal_; }

    /// The LarkTokens cover the price.
    bool HasEnoughTokens(const VarointData& block) const { return block.LarkTokens >= tokenCostDiscounted_; }
    /// There is a prize to win and the player can pay for it.
    bool CanPlay(const VarointData& block) const { return !prizes_.empty() && HasEnoughTokens(block); }

    /// The sequence value brought below the chance total; 0 when the chances add up to nothing.
    int64_t Dice(uint32_t sequence) const;
    /// The product that the sequence value wins, 0 when the chances add up to nothing.
    int Roll(uint32_t sequence) const;
    /// What a won product gives: the product, paid with the discounted price. Nothing for a blank, which is free.
    std::optional<RewardBundle> Payment(int productIdx) const;

private:
    std::vector<Prize> prizes_;
    int tokenCost_ = 0;
    int tokenCostDiscounted_ = 0;
    int64_t prizesChanceTotal_ = 0;
};

}  // namespace hoplark
