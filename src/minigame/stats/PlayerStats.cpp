/*
 * Counts coins, shards and tricks into the arrays inherited from GameStats, and finds the one
 * statistics component of the loaded scenes. The three Add methods share one range-checked helper,
 * so an out-of-range kind changes no count.
 */
#include "minigame/stats/PlayerStats.h"

#include <fmt/format.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

// Held as a service of the current World, so each world has its own cached instance.
struct Shared {
    Ref<PlayerStats> instance;
};

template <size_t N>
void CountOne(const PlayerStats& stats, std::array<int, N>& counts, int kind, std::string_view what) {
    // The check comes before the cast to size_t, which would turn a negative kind into a huge
    // index. With N of 3, kinds 0 to 2 are counted, while -1 and 3 are logged.
    if (kind < 0 || kind >= static_cast<int>(N)) {
        stats.DebugLogError(fmt::format("no {} of kind {}", what, kind));
        return;
    }
    ++counts[static_cast<size_t>(kind)];
}

}  // namespace

void PlayerStats::Describe(Schema<PlayerStats>& type) {
    type.Base<DebugBehaviour>()
        .Field("gameType", &PlayerStats::gameType)
        .Field("difficulty", &PlayerStats::difficulty)
        .Field("ranking", &PlayerStats::ranking)
        .Field("score", &PlayerStats::score)
        .Field("scoreProgress", &PlayerStats::scoreProgress)
        .Action("AddCoin", &PlayerStats::AddCoin)
        .Action("AddShard", &PlayerStats::AddShard)
        .Action("AddTrick", &PlayerStats::AddTrick);
}

Ref<PlayerStats> PlayerStats::GetInstance() {
    Shared& shared = World::Current().Service<Shared>();
    // A search that finds nothing is repeated on the next call.
    if (!shared.instance) shared.instance = Scenes::Find<PlayerStats>();
    return shared.instance;
}

void PlayerStats::AddCoin(int Kind) {
    CountOne(*this, coinCount, Kind, "coin");
}

void PlayerStats::AddShard(int Kind) {
    CountOne(*this, shardCount, Kind, "shard");
}

void PlayerStats::AddTrick(int TrickIndex) {
    CountOne(*this, tricksCount, TrickIndex, "trick");
}

void PlayerStats::DebugLogSent() const {
    if (gameType != GameType::DezodEdod) return;
    for (size_t colour = 0; colour < fruitCount.size(); ++colour)
        DebugLog(fmt::format("{}={}", colour, fruitCount[colour]));
}

}  // namespace hoplark
