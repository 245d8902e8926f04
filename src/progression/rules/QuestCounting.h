#pragma once

#include <vector>

#include "backend/protocol/VarointData.h"
#include "progression/rules/QuestConfig.h"
#include "progression/rules/QuestRecords.h"

namespace hoplark {

/// How an event's progress reaches a player's quests and lifetime counters. The game counts with these at once, and
/// the backend counts the same event again when its transaction arrives, so both end with the same figures.
namespace QuestCounting {

/// A quest under way whose definition is known.
struct ActiveQuest {
    const QuestInfo* info;
    QuestStatus* status;
};

/// Walks the group in order and fills the first counter that the quest targets and has not finished; only what
/// overflows its goal goes on to the next. A counter already at its goal passes the amount on whole, and one above it
/// (as the backend may have it) is cut back to the goal and passes on its excess. A targeted counter that the status
/// lacks counts from 0.
void CountIntoQuest(const QuestInfo& info, QuestStatus& status, const CounterGroup& group, int amount);

/// Every entry of the progress, in full, to each quest.
void CountIntoQuests(const std::vector<ActiveQuest>& quests, const QuestProgress& progress);

/// The whole amount to every counter of each group, without goals or carrying.
void CountLifetime(VarointData& block, const QuestProgress& progress);

/// Every target reached. A target counter that the status does not list does not hold it back.
bool IsComplete(const QuestInfo& info, const QuestStatus& status);

}  // namespace QuestCounting
}  // namespace hoplark
