/*
 * Keeps each player's active quests with their status as JSON, the finished quests and the
 * reservations, and applies counted progress to the active ones. CountProgress reads all active
 * statuses, has QuestCounting change them in memory and writes them back. A quest moves from
 * active to finished through Finish.
 */
#include "server/store/Quests.h"

#include <cstdint>
#include <stdexcept>

#include "progression/rules/QuestCounting.h"
#include "server/ServerCall.h"

namespace hoplark::Quests {
namespace {

/// Groups are known by their address, so one of another configuration would count nothing, or the wrong thing.
bool IsPartOf(const CounterGroup* group, const QuestConfig& config) {
    // Tests whether the address lies within the bytes of the config object itself. The pointers
    // are compared as integers, because the language leaves the order of pointers to unrelated
    // objects unspecified. Null falls outside and is refused.
    const auto start = reinterpret_cast<std::uintptr_t>(&config);
    const auto place = reinterpret_cast<std::uintptr_t>(group);
    return place >= start && place < start + sizeof(QuestConfig);
}

}  // namespace

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS quest_active (profile TEXT NOT NULL REFERENCES profiles, quest TEXT NOT NULL,"
        " status TEXT NOT NULL, PRIMARY KEY (profile, quest))");
    database.Run(
        "CREATE TABLE IF NOT EXISTS quest_finished (profile TEXT NOT NULL REFERENCES profiles, quest TEXT NOT NULL,"
        " PRIMARY KEY (profile, quest))");
    // The quest leads the key, unlike in the other two tables, because ReservedCount asks by quest
    // across all profiles.
    database.Run(
        "CREATE TABLE IF NOT EXISTS quest_reserved (quest TEXT NOT NULL, profile TEXT NOT NULL REFERENCES profiles,"
        " PRIMARY KEY (quest, profile))");
}

Statuses ReadActive(Database& database, const std::string& profile) {
    Statuses active;
    for (const auto& row :
         database.Run("SELECT quest, status FROM quest_active WHERE profile = ? ORDER BY quest", {profile})) {
        QuestStatus status;
        status.fromJSON(Json::Parse(row.Text(1)));
        active.emplace_back(row.Text(0), std::move(status));
    }
    return active;
}

std::optional<QuestStatus> ReadStatus(Database& database, const std::string& profile, const std::string& quest) {
    const auto row =
        database.First("SELECT status FROM quest_active WHERE profile = ? AND quest = ?", {profile, quest});
    if (!row) return std::nullopt;
    QuestStatus status;
    status.fromJSON(Json::Parse(row->Text(0)));
    return status;
}

void WriteStatus(Database& database, const std::string& profile, const std::string& quest, const QuestStatus& status) {
    // Starts a quest as well as updating it: without a row for this profile and quest, one is
    // added.
    database.Run("INSERT OR REPLACE INTO quest_active (profile, quest, status) VALUES (?, ?, ?)",
                 {profile, quest, status.toJSON().Write()});
}

void Finish(Database& database, const std::string& profile, const std::string& quest) {
    database.Run("DELETE FROM quest_active WHERE profile = ? AND quest = ?", {profile, quest});
    // IGNORE makes finishing again harmless. The quest need not have been active, as the DELETE
    // before may match nothing.
    database.Run("INSERT OR IGNORE INTO quest_finished (profile, quest) VALUES (?, ?)", {profile, quest});
}

bool IsFinished(Database& database, const std::string& profile, const std::string& quest) {
    return database.First("SELECT 1 FROM quest_finished WHERE profile = ? AND quest = ?", {profile, quest}).has_value();
}

int ReservedCount(Database& database, const std::string& quest) {
    return static_cast<int>(database.First("SELECT COUNT(*) FROM quest_reserved WHERE quest = ?", {quest})->Integer(0));
}

void Reserve(Database& database, const std::string& profile, const std::string& quest) {
    // A player who reserves twice counts once in ReservedCount.
    database.Run("INSERT OR IGNORE INTO quest_reserved (quest, profile) VALUES (?, ?)", {quest, profile});
}

void CountProgress(const ServerCall& call, VarointData& block, const QuestConfig& config,
                   const QuestProgress& progress) {
    // All groups are checked before anything is read or changed, so a bad one leaves statuses and
    // block untouched.
    for (const auto& [group, amount] : progress.counters) {
        if (!IsPartOf(group, config)) throw std::logic_error("quest progress must name the groups of its config");
    }
    Statuses active = ReadActive(call.database, call.Profile());
    std::vector<QuestCounting::ActiveQuest> counted;
    for (auto& [quest, status] : active) {
        // A quest whose definition has left the content takes no progress, as in the game.
        if (const auto info = call.content.quests.find(quest); info != call.content.quests.end()) {
            // These pointers lead into the content and into active, so active must not grow or
            // shrink until the counting is done.
            counted.push_back({&info->second, &status});
        }
    }
    QuestCounting::CountIntoQuests(counted, progress);
    // Every active quest is written back, also those that were left out of the counting, whose
    // status is as it was read.
    for (const auto& [quest, status] : active) WriteStatus(call.database, call.Profile(), quest, status);
    // The lifetime counts go into the caller's block in memory. Nothing here stores it, so the
    // caller must do that for the counts to last.
    QuestCounting::CountLifetime(block, progress);
}

}  // namespace hoplark::Quests
