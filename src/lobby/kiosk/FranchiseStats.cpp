/*
 * Turns the backend's JSON replies into plain structs that start out empty, so a missing object or
 * list leaves its container empty.
 */
#include "lobby/kiosk/FranchiseStats.h"

#include "platform/Json.h"
#include "platform/Strings.h"

namespace hoplark {

FranchiseStats FranchiseStats::FromJSON(const Json& reply) {
    FranchiseStats stats;
    stats.Profiles = reply["profiles"].AsInt();
    const Json& gifts = reply["gifts"];
    if (!gifts.IsObject()) return stats;
    for (const auto& [key, count] : gifts.Members()) {
        // JSON keys are text: "12" with a count of 3 becomes `Gifts[12] = 3`. If two keys parse to
        // the same index, the later one wins.
        if (const auto idx = Strings::Parse<int>(key)) stats.Gifts[*idx] = count.AsInt();
    }
    return stats;
}

FranchiseHistory FranchiseHistory::FromJSON(const Json& reply) {
    FranchiseHistory history;
    const Json& list = reply["history"];
    if (!list.IsArray()) return history;
    for (const Json& element : list.Items()) {
        FranchiseHistoryEntry entry;
        entry.Redeemed = static_cast<uint64_t>(element["redeemed"].AsInt64());
        entry.Reward.fromJSON(element);
        entry.Owner = element["owner"].AsText();
        history.History.push_back(std::move(entry));
    }
    return history;
}

}  // namespace hoplark
