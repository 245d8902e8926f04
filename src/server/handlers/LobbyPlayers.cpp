#include <charconv>

#include "backend/protocol/GameTypes.h"
#include "server/handlers/Handlers.h"
#include "server/store/Friends.h"
#include "server/store/Looks.h"
#include "server/store/Profiles.h"

namespace hoplark {
namespace {

/// As many as the lobby has places for other players to stand.
constexpr size_t kLobbySlots = 4;
constexpr int kNoGame = -1;

/// The game's own number, or none for anything that is not a game: a text would otherwise read as 0, the first game.
int GameOf(const Json& value) {
    const std::string& text = value.IsScalar() ? value.AsText() : std::string();
    int game = kNoGame;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), game);
    if (error != std::errc() || end != text.data() + text.size()) return kNoGame;
    return game >= 0 && game < kGameTypes ? game : kNoGame;
}

std::string NameOf(Database& database, const std::string& profile) {
    const Json variables = Profiles::ReadVariables(database, profile);
    return variables.Has("PlayerName") ? variables["PlayerName"]["value"].AsText() : std::string();
}

/// A sample player has never been to the lobby; the game of its latest score stands for the game it played last.
int SampleLastGame(Database& database, const std::string& profile) {
    const auto row =
        database.First("SELECT game FROM scores WHERE profile = ? ORDER BY timestamp DESC LIMIT 1", {profile});
    return row ? static_cast<int>(row->Integer(0)) : kNoGame;
}

Json Entry(const ServerCall& call, const std::string& profile, int lastGame) {
    const auto state = Friends::StateFor(call.database, call.Profile(), profile);
    return Json::Object({{"profile", profile},
                         {"playerName", NameOf(call.database, profile)},
                         {"character", Looks::Of(call.database, profile)},
                         {"lastGame", lastGame},
                         {"state", static_cast<int>(state)}});
}

/// Keeps the viewer's last game, and answers with the players seen most recently, then the sample players, never the
/// viewer. A player who has not yet told the desk a name has nothing to put in a bubble, and waits until then.
Json Players(const ServerCall& call) {
    const std::string& viewer = call.Profile();
    // As every request about other people: the viewer is seen, and a newcomer gets the greeters' high fives.
    Friends::Touch(call.database, viewer, call.nowMs);
    Friends::Greet(call.database, viewer, call.nowMs);
    // A game starts each launch with no last game, which leaves the one it told us before.
    call.database.Run(
        "INSERT INTO lobby_visits VALUES (?, ?, ?) ON CONFLICT (profile) DO UPDATE SET seen = excluded.seen,"
        " last_game = CASE WHEN excluded.last_game < 0 THEN last_game ELSE excluded.last_game END",
        {viewer, int64_t{GameOf(call.Body()["lastGame"])}, call.nowMs});

    Json players = Json::Array();
    for (const Database::Row& row : call.database.Run(
             "SELECT profile, last_game FROM lobby_visits WHERE profile <> ? ORDER BY seen DESC, rowid DESC",
             {viewer})) {
        if (players.Size() == kLobbySlots) break;
        Json entry = Entry(call, row.Text(0), static_cast<int>(row.Integer(1)));
        if (!entry["playerName"].AsText().empty()) players.Add(std::move(entry));
    }
    const auto left = static_cast<int64_t>(kLobbySlots - players.Size());
    if (left > 0) {
        for (const Database::Row& row : call.database.Run(
                 "SELECT profile FROM sample_players WHERE profile <> ? AND profile NOT IN (SELECT profile FROM "
                 "lobby_visits) ORDER BY rowid LIMIT ?",
                 {viewer, left})) {
            players.Add(Entry(call, row.Text(0), SampleLastGame(call.database, row.Text(0))));
        }
    }
    return Json::Object({{"players", players}});
}

}  // namespace

void InstallLobbyPlayers(Routes& routes, Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS lobby_visits (profile TEXT PRIMARY KEY REFERENCES profiles,"
        " last_game INTEGER NOT NULL, seen INTEGER NOT NULL)");
    routes.direct["/lobby/players"] = {HttpMethod::Post, Routes::Access::Player, Players};
}

}  // namespace hoplark
