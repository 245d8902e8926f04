/*
 * Reads and writes the two kinds of player data: one integer block, stored whole as JSON text, and
 * named variables with a row each. Create must come first, since variables refer to a profiles row
 * and the block functions expect one.
 */
#include "server/store/Profiles.h"

#include "server/store/Secrets.h"

namespace hoplark::Profiles {

void CreateTables(Database& database) {
    database.Run("CREATE TABLE IF NOT EXISTS profiles (id TEXT PRIMARY KEY, block TEXT NOT NULL)");
    database.Run(
        "CREATE TABLE IF NOT EXISTS variables (profile TEXT NOT NULL REFERENCES profiles, name TEXT NOT NULL,"
        " value TEXT NOT NULL, timestamp INTEGER NOT NULL, PRIMARY KEY (profile, name)) WITHOUT ROWID");
}

std::string Create(Database& database) {
    const std::string profile = Secrets::NewId();
    // A default block is stored at once, so ReadBlock finds valid JSON for every profile made
    // here.
    database.Run("INSERT INTO profiles VALUES (?, ?)", {profile, VarointData().ToJSON()});
    return profile;
}

VarointData ReadBlock(Database& database, const std::string& profile) {
    VarointData block;
    // An unknown profile throws std::bad_optional_access from value(), whereas WriteBlock changes
    // nothing for one.
    block.FromJSON(Json::Parse(database.First("SELECT block FROM profiles WHERE id = ?", {profile}).value().Text(0)));
    return block;
}

void WriteBlock(Database& database, const std::string& profile, const VarointData& block) {
    database.Run("UPDATE profiles SET block = ? WHERE id = ?", {block.ToJSON(), profile});
}

Json ReadVariables(Database& database, const std::string& profile) {
    Json variables = Json::Object();
    for (const auto& row : database.Run("SELECT name, value, timestamp FROM variables WHERE profile = ?", {profile})) {
        variables.Set(row.Text(0), Json::Object({{"value", row.Text(1)}, {"timestamp", row.Integer(2)}}));
    }
    return variables;
}

bool WriteVariable(Database& database, const std::string& profile, const std::string& name, const std::string& value,
                   int64_t timestamp) {
    // RETURNING yields a row only if something was written. With time stamp 200 stored, a write at
    // 150 fails the WHERE and gives false, while one at 200 replaces the value and gives true.
    const auto written = database.First(
        "INSERT INTO variables VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE"
        " SET value = excluded.value, timestamp = excluded.timestamp WHERE excluded.timestamp >= timestamp RETURNING 1",
        {profile, name, value, timestamp});
    return written.has_value();
}

}  // namespace hoplark::Profiles
