#include "server/store/SampleWorld.h"

#include <cmath>
#include <stdexcept>

#include "server/store/Friends.h"
#include "server/store/Looks.h"
#include "server/store/Profiles.h"
#include "server/store/Scores.h"

namespace hoplark::SampleWorld {
namespace {

constexpr double kHourMs = 60 * 60 * 1000;

/// How long before the seeding the player at `index` of world.yaml was last seen: from an hour and a half for the
/// first to about four days for the thirtieth, so that the panels read as they would with real players.
int64_t LastSeenAgoMs(size_t index) {
    constexpr int64_t kMinuteMs = int64_t{60} * 1000;
    return (90 + static_cast<int64_t>(index) * 197) * kMinuteMs;
}

void AddPlayer(Database& database, const Json& player, size_t index, int64_t nowMs) {
    const std::string name = player["name"].AsText();
    if (name.empty()) throw std::runtime_error("world.yaml: a sample player needs a name");
    const std::string profile = Profiles::Create(database);
    database.Run("INSERT INTO sample_players VALUES (?)", {profile});
    const std::string park = player["homeBase"].AsText();
    // Set long ago, so that a real change of the game's always wins.
    constexpr int64_t kLongAgo = 1;
    Profiles::WriteVariable(database, profile, "PlayerName", name, kLongAgo);
    if (!park.empty()) Profiles::WriteVariable(database, profile, "HomeBase", park, kLongAgo);
    Looks::Store(database, profile, player["look"], kLongAgo);
    Friends::Touch(database, profile, nowMs - LastSeenAgoMs(index));
    // Each score is [game, difficulty, score, hours ago].
    for (const Json& score : player["scores"].Items()) {
        if (score.Size() != 4) throw std::runtime_error("world.yaml: " + name + " has a score that is not of four");
        const auto ago = static_cast<int64_t>(std::llround(score[3].AsDouble() * kHourMs));
        const int time = 60000 + score[2].AsInt() % 60000;  // a minute or two of play
        Scores::Insert(database,
                       {profile, score[0].AsInt(), score[1].AsInt(), park, score[2].AsInt(), time, nowMs - ago});
    }
}

}  // namespace

void Seed(Database& database, const Json& world, int64_t nowMs) {
    database.Run("CREATE TABLE IF NOT EXISTS world (seeded INTEGER NOT NULL)");
    database.Run("CREATE TABLE IF NOT EXISTS sample_players (profile TEXT PRIMARY KEY REFERENCES profiles)");
    if (database.First("SELECT seeded FROM world")) return;
    const std::vector<Json>& players = world["players"].Items();
    for (size_t i = 0; i < players.size(); ++i) AddPlayer(database, players[i], i, nowMs);
    database.Run("INSERT INTO world VALUES (?)", {nowMs});
}

}  // namespace hoplark::SampleWorld
