/*
 * Stores a player's survey answers as they were sent, once they are known to parse as JSON.
 */
#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

void Submit(const ServerCall& call) {
    const std::string answers = call.Text("data");
    if (!Json::TryParse(answers)) throw RequestError("'data' must be JSON");
    // The table has no unique key on profile and name, so a second submission adds a row and
    // leaves the first as it was.
    call.database.Run("INSERT INTO surveys (profile, name, data, timestamp) VALUES (?, ?, ?, ?)",
                      {call.Profile(), call.Text("name"), answers, call.Timestamp()});
}

}  // namespace

void InstallSurveys(Routes& routes, Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS surveys (id INTEGER PRIMARY KEY, profile TEXT NOT NULL REFERENCES profiles,"
        " name TEXT NOT NULL, data TEXT NOT NULL, timestamp INTEGER NOT NULL)");
    routes.transactions["/survey/submit"] = Submit;
}

}  // namespace hoplark
