#pragma once

#include <utility>
#include <vector>

#include "progression/rules/QuestCounter.h"

namespace hoplark {

class Json;

/// Counts by counter, in the order in which the backend listed them: a quest's target or its progress, an
/// achievement's target.
class CounterMap {
public:
    using Entry = std::pair<QuestCounter, int>;

    CounterMap() = default;
    CounterMap(std::initializer_list<Entry> entries);

    /// Adds the counter with a count of 0 if it is new.
    int& operator[](QuestCounter counter);
    /// Null if the counter is not there.
    const int* Find(QuestCounter counter) const;
    int* Find(QuestCounter counter);
    bool contains(QuestCounter counter) const { return Find(counter) != nullptr; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    /// From an object of counter names and integers, a later duplicate replacing an earlier one; empty for anything
    /// that is no object. Throws `JsonError` for a name that is no counter's.
    static CounterMap Read(const Json& node);
    /// Counts as decimal text, which the writer makes numbers of.
    Json Write() const;

    bool operator==(const CounterMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace hoplark
