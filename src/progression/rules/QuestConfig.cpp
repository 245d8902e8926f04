/*
 * Loads the table of which counters each game event feeds, and gathers the amounts of one event
 * against it. Reading is by fixed shape and never reports a mistake, so a misspelt counter shows
 * only as an event that feeds nothing. `QuestProgress` points into the loaded config rather than
 * copying groups, which ties its entries to that one object.
 */
#include "progression/rules/QuestConfig.h"

#include "platform/Json.h"

namespace hoplark {
namespace {

/// One wrong name spoils the whole group: a group that counts only some of what the backend meant would mislead.
CounterGroup ReadGroup(const Json& node) {
    if (!node.IsArray()) return {};
    CounterGroup group;
    group.reserve(node.Size());
    for (const Json& item : node.Items()) {
        const std::optional<QuestCounter> counter = item.IsScalar() ? ParseQuestCounter(item.AsText()) : std::nullopt;
        // Returning here also discards the counters already gathered: two good names and a bad one
        // give an empty group, not a group of two.
        if (!counter) return {};
        group.push_back(*counter);
    }
    return group;
}

/// By the record's fixed length, whatever the document's: what it lacks is empty, what it has beyond is ignored.
template <size_t N>
void ReadGroups(std::array<CounterGroup, N>& groups, const Json& node) {
    for (size_t i = 0; i < N; ++i) groups[i] = ReadGroup(node[i]);
}

}  // namespace

// Fills the groups in place, so their addresses stay the same when the config is read again, and
// progress that points to them then sees the new counters.
void QuestConfig::FromJSON(const Json& counters) {
    ReadGroups(GameJumpCounters, counters["GameJumpCounters"]);
    ReadGroups(GameTimeCounters, counters["GameTimeCounters"]);
    const Json& grid = counters["GameCounters"];
    for (size_t game = 0; game < GameCounters.size(); ++game) {
        for (size_t difficulty = 0; difficulty < GameCounters[game].size(); ++difficulty) {
            ReadGroups(GameCounters[game][difficulty], grid[game][difficulty]);
        }
    }
    ReadGroups(BasketDunkCounters, counters["BasketDunkCounters"]);
    ReadGroups(BasketDunkFinalCounters, counters["BasketDunkFinalCounters"]);
    DodgeBallsCounter = ReadGroup(counters["DodgeBallsCounter"]);
    TrashCounter = ReadGroup(counters["TrashCounter"]);
    TrashFullCounter = ReadGroup(counters["TrashFullCounter"]);
    ReadGroups(LetterCounters, counters["LetterCounters"]);
    LetterCompleteCounter = ReadGroup(counters["LetterCompleteCounter"]);
    ReadGroups(CoinCounters, counters["CoinCounters"]);
    ReadGroups(ShardCounters, counters["ShardCounters"]);
    ReadGroups(FlippyTrickCounters, counters["FlippyTrickCounters"]);
    QuestCompletedCounter = ReadGroup(counters["QuestCompletedCounter"]);
    LevelsGainedCounter = ReadGroup(counters["LevelsGainedCounter"]);
    HighFiveSentCounter = ReadGroup(counters["HighFiveSentCounter"]);
    HighFiveReceivedCounter = ReadGroup(counters["HighFiveReceivedCounter"]);
    HighFiveMutualCounter = ReadGroup(counters["HighFiveMutualCounter"]);
}

void QuestProgress::Add(const CounterGroup& group, int amount) {
    for (auto& [known, total] : counters) {
        // Compares addresses, not contents: two events that feed the same counters keep separate
        // entries, while adding 1 twice to one group leaves a single entry of 2.
        if (known == &group) {
            total += amount;
            return;
        }
    }
    // Keeps the address only, so a temporary or copied group must not be passed in.
    counters.emplace_back(&group, amount);
}

}  // namespace hoplark
