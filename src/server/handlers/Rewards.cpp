#include <algorithm>

#include "backend/protocol/GameStats.h"
#include "economy/rules/InventoryRules.h"
#include "economy/rules/StorePrices.h"
#include "platform/Base36.h"
#include "progression/rules/GameProgress.h"
#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Quests.h"
#include "server/store/Scores.h"

namespace hoplark {
namespace {

/// A park's id; anything else that the game sends as its home is no park.
constexpr size_t kParkIdLength = 4;

/// The result as the game sent it. Only what an honest game can send is accepted.
GameStats ReadResult(const Json& document) {
    const auto inRange = [&](const char* member, int count) {
        const int value = document[member].AsInt();
        return document[member].IsScalar() && value >= 0 && value < count;
    };
    if (!inRange("gameType", kGameTypes) || !inRange("difficulty", kGameDifficulties) ||
        !inRange("ranking", kGameRankings)) {
        throw RequestError("'gamestats' names no game, difficulty or rank");
    }
    GameStats stats;
    stats.FromJSON(document);
    // What feeds the lifetime counters: a count below nothing would take progress away.
    const auto natural = [](const auto& counts) { return std::ranges::all_of(counts, [](int n) { return n >= 0; }); };
    if (stats.score < 0 || stats.time < 0 || stats.jumped < 0 || stats.ballsDodged < 0 || !natural(stats.coinCount) ||
        !natural(stats.shardCount) || !natural(stats.dunkCount) || !natural(stats.tricksCount)) {
        throw RequestError("'gamestats' counts below nothing");
    }
    return stats;
}

void CheckVoucher(const ServerCall& call, const GameStats& stats) {
    const std::string text = call.Text("voucher");
    const int64_t voucher = Base36::Decode(text);
    if (text.empty() || voucher < 0 || voucher > UINT32_MAX ||
        static_cast<uint32_t>(voucher) != RewardVoucher(stats, call.settings.voucherKey)) {
        throw Refusal("the voucher does not match the result");
    }
}

/// The game and its rewards, as `RewardsClient::Grant` applied them: the same dice, the same rules, in the same order.
void Grant(const ServerCall& call) {
    const Json document = call.Body()["gamestats"];
    const GameStats stats = ReadResult(document);
    CheckVoucher(call, stats);
    // The shop is judged as it stood when the game was played.
    const int64_t when = call.ActedAt();
    const ServerContent& content = call.content;
    const ProductCatalogue& products = content.products;
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    // A coupon is owned here; the game's "/gift/create" that follows moves it to the vault.
    const RewardInventory inventory{
        [&](int idx) { return InventoryRules::IsOwned(block, idx); },
        [&](int idx) {
            return StoreRules::IsUnlockable(block, products, content.store, idx, static_cast<uint64_t>(when));
        },
        [&](int idx, int amount) { InventoryRules::AddOwnedItem(block, products, idx, amount); },
        [&](int idx) { InventoryRules::AddUnlockedItem(block, idx); },
    };
    RollRewards(block, products, content.rewards, stats, call.Sequence(), inventory);

    block.ExpPoints += content.exptable.CalcExp(stats.gameType, stats.difficulty, stats.ranking, stats.score);
    Quests::CountProgress(call, block, content.questConfig, GameQuestProgress(content.questConfig, stats));
    Profiles::WriteBlock(call.database, call.Profile(), block);

    const std::string home = document["homeBase"].AsText();
    Scores::Insert(call.database, {call.Profile(), static_cast<int>(stats.gameType), static_cast<int>(stats.difficulty),
                                   home.size() == kParkIdLength ? home : "", stats.score, stats.time, when});
}

/// One level, as `RewardsClient::LevelUp` gains each.
void Level(const ServerCall& call) {
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    if (!call.content.levels.GainLevel(block)) throw Refusal("no level is due");
    const QuestConfig& config = call.content.questConfig;
    QuestProgress progress;
    progress.Add(config.LevelsGainedCounter, 1);
    Quests::CountProgress(call, block, config, progress);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

}  // namespace

void InstallRewards(Routes& routes, Database&) {
    routes.transactions["/rewards/grant"] = Grant;
    routes.transactions["/rewards/level"] = Level;
}

}  // namespace hoplark
