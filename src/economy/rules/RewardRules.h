#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/protocol/GameStats.h"
#include "backend/protocol/VarointData.h"
#include "economy/rules/RewardBundle.h"

namespace hoplark {

class ProductCatalogue;

/// One outcome of a reward roll: it wins when the dice fall below `chanceLt`.
struct RewardEntry {
    int chanceLt = 0;
    int product = 0;    ///< product index, 0 for none
    int count = 0;      ///< 0 unlocks the product; more owns that many (a product that is not counted, once)
    int larkBucks = 0;  ///< what the entry pays when it gives no product
};

/// The outcomes of one star rank of a game at a difficulty, in the order in which they are tried.
struct RewardSet {
    std::vector<RewardEntry> rewards;
    int chanceTotal = 0;  ///< the dice run from 0 to this, exclusive

    /// A product index outside the table is logged, and the entry then gives no product.
    void FromJSON(const Json& document);
};

/// How a tuning document is found by name, in the game or in the backend; null when there is none.
using TuningLookup = std::function<const Json*(const std::string& name)>;

/// The reward sets of every game, difficulty and star rank, from the tuning documents "rewardset:<g>:<d>:<r>".
class RewardTables {
public:
    static std::string DocumentName(int game, int difficulty, int ranking);

    /// A missing document is an empty set, which pays nothing.
    void Read(const TuningLookup& tuning);
    const RewardSet& At(GameType game, GameDifficulty difficulty, int ranking) const;

private:
    std::array<RewardSet, static_cast<size_t>(kGameTypes) * kGameDifficulties * kGameRankings> sets_;
};

/// What a roll asks of the inventory. The game's inventory client and the backend's rules answer alike.
struct RewardInventory {
    std::function<bool(int idx)> isOwned;
    /// Offered by the store and not yet unlocked, at the moment of the game.
    std::function<bool(int idx)> isUnlockable;
    std::function<void(int idx, int amount)> own;
    std::function<void(int idx)> unlock;
};

/// The proof that a result was not altered on its way: a hash of game, difficulty, rank, score and time with the
/// setting `voucherKey`.
uint32_t RewardVoucher(const GameStats& stats, uint32_t voucherKey);

/// Rolls the sets of every rank from failed up to the one reached, all with the one dice value `sequence`. Products go
/// to `inventory`; LarkBucks are added to `block`. Returns the items and LarkBucks won.
RewardBundle RollRewards(VarointData& block, const ProductCatalogue& products, const RewardTables& tables,
                         const GameStats& stats, uint32_t sequence, const RewardInventory& inventory);

}  // namespace hoplark
