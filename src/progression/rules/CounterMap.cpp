/*
 * Keeps counts by counter in a plain vector, searched from the front, so that the order of arrival
 * survives reading, writing and iteration. That order also takes part in `==`: the same counts in
 * another order are not equal.
 */
#include "progression/rules/CounterMap.h"

#include <algorithm>
#include <string>

#include "platform/Json.h"
#include "progression/rules/JsonNumbers.h"

namespace hoplark {

CounterMap::CounterMap(std::initializer_list<Entry> entries) {
    for (const auto& [counter, count] : entries) (*this)[counter] = count;
}

int& CounterMap::operator[](QuestCounter counter) {
    if (int* count = Find(counter)) return *count;
    // The reference lasts only until another new counter is added, since the vector may then move
    // its entries.
    return entries_.emplace_back(counter, 0).second;
}

const int* CounterMap::Find(QuestCounter counter) const {
    const auto found = std::ranges::find(entries_, counter, &Entry::first);
    return found != entries_.end() ? &found->second : nullptr;
}

int* CounterMap::Find(QuestCounter counter) {
    return const_cast<int*>(std::as_const(*this).Find(counter));
}

CounterMap CounterMap::Read(const Json& node) {
    CounterMap read;
    for (const auto& [name, count] : node.Members()) {
        const std::optional<QuestCounter> counter = ParseQuestCounter(name);
        // What was read so far is dropped with the exception; `AchievementRules::Read` catches it
        // and ends its reading there.
        if (!counter) throw JsonError("A count is not named by a quest counter");
        read[*counter] = JsonNumbers::Int(count);
    }
    return read;
}

Json CounterMap::Write() const {
    Json counts = Json::Object();
    for (const auto& [counter, count] : entries_) counts.Set(QuestCounterName(counter), std::to_string(count));
    return counts;
}

}  // namespace hoplark
