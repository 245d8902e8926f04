/*
 * Applies the amounts of one event to the quests under way and to the lifetime counts. Quests fill
 * towards goals and carry the surplus along the group, while lifetime counts take the full amount
 * everywhere.
 */
#include "progression/rules/QuestCounting.h"

#include <algorithm>
#include <limits>

namespace hoplark::QuestCounting {
namespace {

/// Counts stop at the end of the range rather than wrap.
int Clamped(int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

void CountIntoQuest(const QuestInfo& info, QuestStatus& status, const CounterGroup& group, int amount) {
    int64_t remaining = amount;
    for (const QuestCounter counter : group) {
        if (remaining == 0) break;
        const int* goal = info.target.Find(counter);
        if (!goal) continue;
        int& progress = status.progress[counter];
        const int64_t current = progress;
        // With goals 5 and 10, progress 3 and 0 and an amount of 4, the first reaches 7, is set to
        // 5 and passes on 2, which the second takes.
        const int64_t reached = current < *goal ? current + remaining : current;
        if (reached > *goal) {
            progress = *goal;
            remaining = reached - *goal;
        } else {
            progress = Clamped(reached);
            // A counter that stood at its goal leaves the amount untouched for the next one.
            if (current < *goal) remaining = 0;
        }
    }
}

void CountIntoQuests(const std::vector<ActiveQuest>& quests, const QuestProgress& progress) {
    for (const auto& [group, amount] : progress.counters) {
        // Each quest starts from the full amount; quests do not share it out.
        for (const ActiveQuest& quest : quests) CountIntoQuest(*quest.info, *quest.status, *group, amount);
    }
}

void CountLifetime(VarointData& block, const QuestProgress& progress) {
    for (const auto& [group, amount] : progress.counters) {
        for (const QuestCounter counter : *group) {
            const auto index = static_cast<size_t>(counter);
            if (index >= block.QuestCount.size()) continue;
            // The sum is made in 64 bits, so it cannot overflow before it is clamped.
            block.QuestCount[index] = Clamped(int64_t{block.QuestCount[index]} + amount);
        }
    }
}

bool IsComplete(const QuestInfo& info, const QuestStatus& status) {
    return std::ranges::all_of(info.target, [&](const CounterMap::Entry& goal) {
        const int* progress = status.progress.Find(goal.first);
        return !progress || *progress >= goal.second;
    });
}

}  // namespace hoplark::QuestCounting
