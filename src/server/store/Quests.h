#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend/protocol/VarointData.h"
#include "progression/rules/QuestConfig.h"
#include "progression/rules/QuestRecords.h"
#include "server/store/Database.h"

namespace hoplark {

struct ServerCall;

/// What the backend knows of each player's quests: those under way with their progress, those done with (redeemed or
/// dropped), which are never offered again, and who holds which limited reward. The definitions are content.
namespace Quests {

void CreateTables(Database& database);

using Statuses = std::vector<std::pair<std::string, QuestStatus>>;

/// In the order of their ids, as the game keeps them.
Statuses ReadActive(Database& database, const std::string& profile);
std::optional<QuestStatus> ReadStatus(Database& database, const std::string& profile, const std::string& quest);
void WriteStatus(Database& database, const std::string& profile, const std::string& quest, const QuestStatus& status);
/// Takes it out of the active ones and never offers it again.
void Finish(Database& database, const std::string& profile, const std::string& quest);
bool IsFinished(Database& database, const std::string& profile, const std::string& quest);

/// Limited rewards of the quest reserved by all players.
int ReservedCount(Database& database, const std::string& quest);
void Reserve(Database& database, const std::string& profile, const std::string& quest);

/// Counts an event into the profile's active quests, which it stores, and into the block's lifetime counters, exactly
/// as the game counted it; the caller writes the block. The groups must be those of `config`.
void CountProgress(const ServerCall& call, VarointData& block, const QuestConfig& config,
                   const QuestProgress& progress);

}  // namespace Quests
}  // namespace hoplark
