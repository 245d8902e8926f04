/*
 * Turns a finished game into rewards. `RewardTables` keeps one set per game, difficulty and rank
 * in a flat array, and `RollRewards` walks the sets from the lowest rank up to the one reached. In
 * each set the first entry above the dice wins, and `Apply` gives its product or, failing that,
 * its LarkBucks. The roll draws no random number itself, so the same sequence, tables and
 * inventory answers give the same result.
 */
#include "economy/rules/RewardRules.h"

#include <fmt/format.h>

#include "economy/rules/ProductCatalogue.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/WangHash.h"

namespace hoplark {
namespace {

// The rank varies fastest: game 1, difficulty 0, rank 2 lies at `kGameDifficulties * kGameRankings
// + 2`.
int Index(GameType game, GameDifficulty difficulty, int ranking) {
    return (static_cast<int>(game) * kGameDifficulties + static_cast<int>(difficulty)) * kGameRankings + ranking;
}

// Must hold before `Index` is used, since a rank that is too high would land in the set of another
// difficulty or game.
bool Valid(GameType game, GameDifficulty difficulty, int ranking) {
    const int g = static_cast<int>(game), d = static_cast<int>(difficulty);
    return g >= 0 && g < kGameTypes && d >= 0 && d < kGameDifficulties && ranking >= 0 && ranking < kGameRankings;
}

/// Applies the winning entry of one rank, and returns the LarkBucks it paid.
int Apply(const RewardEntry& entry, const ProductCatalogue& products, const RewardInventory& inventory,
          RewardBundle& won) {
    // A null product, for index 0 or an unknown one, skips both branches below and leads to the
    // LarkBucks.
    const ProductFacts* product = entry.product != 0 ? products.GetByIdx(entry.product) : nullptr;
    if (product && entry.count != 0) {
        // An uncounted product that is owned already falls through to the LarkBucks; no unlock is
        // tried for it.
        if (product->Multiple() || !inventory.isOwned(entry.product)) {
            const int amount = product->Multiple() ? entry.count : 1;
            Log::Info("Owned {}", entry.product);
            // Adds up, because several ranks of one roll may win the same counted product.
            won.items[entry.product] += amount;
            inventory.own(entry.product, amount);
            return 0;
        }
    } else if (product && inventory.isUnlockable(entry.product)) {
        Log::Info("Unlocked {}", entry.product);
        won.items[entry.product] = 0;
        inventory.unlock(entry.product);
        return 0;
    }
    Log::Info("LarkBucks {}", entry.larkBucks);
    return entry.larkBucks;
}

}  // namespace

void RewardSet::FromJSON(const Json& document) {
    rewards.clear();
    for (const Json& item : document["rewards"].Items()) {
        RewardEntry entry{item["chanceLt"].AsInt(), item["product"].AsInt(), item["count"].AsInt(),
                          item["larkBucks"].AsInt()};
        // The entry stays in the list because the chances are cumulative: without it, its share of
        // the dice would pass to the next entry.
        if (!CheckProductIdx(entry.product)) entry.product = 0;
        rewards.push_back(entry);
    }
    chanceTotal = document["chanceTotal"].AsInt();
}

std::string RewardTables::DocumentName(int game, int difficulty, int ranking) {
    return fmt::format("rewardset:{}:{}:{}", game, difficulty, ranking);
}

void RewardTables::Read(const TuningLookup& tuning) {
    for (int g = 0; g < kGameTypes; ++g) {
        for (int d = 0; d < kGameDifficulties; ++d) {
            for (int r = 0; r < kGameRankings; ++r) {
                RewardSet& set = sets_[Index(static_cast<GameType>(g), static_cast<GameDifficulty>(d), r)];
                // Emptied first, so that a second read does not keep a set whose document is gone.
                set = RewardSet{};
                if (const Json* document = tuning(DocumentName(g, d, r))) set.FromJSON(*document);
            }
        }
    }
}

const RewardSet& RewardTables::At(GameType game, GameDifficulty difficulty, int ranking) const {
    // Its `chanceTotal` of 0 makes `RollRewards` pass over it.
    static const RewardSet none;
    return Valid(game, difficulty, ranking) ? sets_[Index(game, difficulty, ranking)] : none;
}

// Each step hashes the previous result mixed with one more field, so the order counts: both sides
// must feed the fields in this order, with the key last, to get the same voucher.
uint32_t RewardVoucher(const GameStats& stats, uint32_t voucherKey) {
    using WangHash::Calculate;
    uint32_t hash = Calculate(static_cast<uint32_t>(stats.gameType));
    hash = Calculate(hash ^ static_cast<uint32_t>(stats.difficulty));
    hash = Calculate(hash ^ static_cast<uint32_t>(stats.ranking));
    hash = Calculate(hash ^ static_cast<uint32_t>(stats.score));
    hash = Calculate(hash ^ static_cast<uint32_t>(stats.time));
    return Calculate(hash ^ voucherKey);
}

RewardBundle RollRewards(VarointData& block, const ProductCatalogue& products, const RewardTables& tables,
                         const GameStats& stats, uint32_t sequence, const RewardInventory& inventory) {
    RewardBundle won;
    for (int tier = 0; tier <= static_cast<int>(stats.ranking); ++tier) {
        const RewardSet& set = tables.At(stats.gameType, stats.difficulty, tier);
        // Also keeps the modulo below from dividing by zero.
        if (set.chanceTotal < 1) continue;
        // With a sequence of 257 and a total of 100 the dice show 57. Entries with `chanceLt` 50,
        // 80 and 100 then give the second, which wins for 50 to 79, or 30 in 100.
        const auto dice = static_cast<int>(sequence % static_cast<uint32_t>(set.chanceTotal));
        Log::Info("Dice roll {}: {}", tier, dice);
        for (size_t j = 0; j < set.rewards.size(); ++j) {
            // If no entry lies above the dice, this rank pays nothing.
            if (set.rewards[j].chanceLt <= dice) continue;
            Log::Info("Reward {}: {}", tier, j);
            const int larkBucks = Apply(set.rewards[j], products, inventory, won);
            won.larkBucks += larkBucks;
            // Only the LarkBucks reach the block here; products have gone through the callbacks of
            // `inventory`.
            block.LarkBucks += larkBucks;
            break;
        }
    }
    return won;
}

}  // namespace hoplark
