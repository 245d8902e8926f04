/*
 * Stores friend requests as one row for each direction and works out from the two possible rows
 * how a pair of players stands; there is no separate record of a friendship. The lists join these
 * rows with the names and home parks in the variables table, the contact hashes and the last seen
 * times. Related, Suggested and Search return bare profile ids, and Entry turns one id into what
 * the game reads. SeedSamplePlayers needs the sample players and their names to be stored already,
 * and Greet later sends requests from the greeters it marked.
 */
#include "server/store/Friends.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "backend/protocol/ContactHash.h"
#include "platform/Strings.h"

namespace hoplark::Friends {
namespace {

// A variable that was never set and one set to the empty text give the same result, and callers
// treat both as missing.
std::string Variable(Database& database, const std::string& profile, const char* name) {
    const auto row = database.First("SELECT value FROM variables WHERE profile = ? AND name = ?", {profile, name});
    return row ? row->Text(0) : std::string();
}

bool Sent(Database& database, const std::string& sender, const std::string& receiver) {
    return database.First("SELECT 1 FROM friend_requests WHERE sender = ? AND receiver = ?", {sender, receiver})
        .has_value();
}

bool IsSample(Database& database, const std::string& profile) {
    return database.First("SELECT 1 FROM sample_players WHERE profile = ?", {profile}).has_value();
}

// Keeps the first column, which must be text. Further columns may be selected just for sorting, as
// the first query in Suggested does with the name.
std::vector<std::string> Column(const std::vector<Database::Row>& rows) {
    std::vector<std::string> column;
    for (const Database::Row& row : rows) column.push_back(row.Text(0));
    return column;
}

}  // namespace

void CreateTables(Database& database) {
    // The primary key allows one row for each direction, so A to B and B to A can both exist. It
    // also serves lookups by sender; those by receiver alone cannot use its order.
    database.Run(
        "CREATE TABLE IF NOT EXISTS friend_requests (sender TEXT NOT NULL REFERENCES profiles,"
        " receiver TEXT NOT NULL REFERENCES profiles, time INTEGER NOT NULL, PRIMARY KEY (sender, receiver))"
        " WITHOUT ROWID");
    database.Run(
        "CREATE TABLE IF NOT EXISTS friend_contacts (profile TEXT NOT NULL REFERENCES profiles, hash TEXT NOT NULL,"
        " PRIMARY KEY (profile, hash)) WITHOUT ROWID");
    // The hash leads the key, unlike in friend_contacts, because this table is searched from a
    // contact's hash to the profiles that own it.
    database.Run(
        "CREATE TABLE IF NOT EXISTS own_hashes (hash TEXT NOT NULL, profile TEXT NOT NULL REFERENCES profiles,"
        " PRIMARY KEY (hash, profile)) WITHOUT ROWID");
    database.Run(
        "CREATE TABLE IF NOT EXISTS last_seen (profile TEXT PRIMARY KEY REFERENCES profiles, time INTEGER NOT NULL)");
    database.Run("CREATE TABLE IF NOT EXISTS greeters (profile TEXT PRIMARY KEY REFERENCES profiles)");
    // One row for each player who has had the greeters' requests. It stays when those are
    // rejected, so they do not come back.
    database.Run("CREATE TABLE IF NOT EXISTS greeted (profile TEXT PRIMARY KEY REFERENCES profiles)");
    // Made by the sample world's seeding, which may come later in the start.
    database.Run("CREATE TABLE IF NOT EXISTS sample_players (profile TEXT PRIMARY KEY REFERENCES profiles)");
}

void Request(Database& database, const std::string& sender, const std::string& receiver, int64_t nowMs) {
    // A repeat keeps the first time. IGNORE does not cover foreign keys, so an unknown profile
    // still throws.
    database.Run("INSERT OR IGNORE INTO friend_requests VALUES (?, ?, ?)", {sender, receiver, nowMs});
}

void Reject(Database& database, const std::string& viewer, const std::string& other) {
    // Both directions go, whichever side asks. Were one row left, the pair would drop from friends
    // to a waiting request instead of to None.
    database.Run("DELETE FROM friend_requests WHERE (sender = ? AND receiver = ?) OR (sender = ? AND receiver = ?)",
                 {viewer, other, other, viewer});
}

// The answer depends on who is looking. With only a row from A to B, A sees Sent and B sees
// Received; once B's row exists too, both see Complete.
State StateFor(Database& database, const std::string& viewer, const std::string& other) {
    const bool sent = Sent(database, viewer, other);
    const bool received = Sent(database, other, viewer);
    return sent && received ? State::Complete : sent ? State::Sent : received ? State::Received : State::None;
}

int Received(Database& database, const std::string& profile) {
    // Requests that the player has answered count as well, since their rows remain while the
    // friendship lasts. count(*) gives a row even for an empty table, so the result can be read
    // without a check.
    return static_cast<int>(
        database.First("SELECT count(*) FROM friend_requests WHERE receiver = ?", {profile})->Integer(0));
}

std::vector<std::string> Related(Database& database, const std::string& viewer) {
    // UNION drops duplicates, so a friend with a row each way comes once.
    std::vector<std::string> others = Column(
        database.Run("SELECT receiver FROM friend_requests WHERE sender = ?1 UNION SELECT sender FROM friend_requests"
                     " WHERE receiver = ?1",
                     {viewer}));
    std::vector<std::pair<int, std::string>> keyed;
    for (const std::string& other : others) {
        // Friends, then those who wait for an answer, then those whom the viewer waits for.
        constexpr int kOrder[] = {3, 2, 1, 0};
        // Indexed by the state's number: Complete is 3 and gets rank 0, Received 2 gets 1, Sent 1
        // gets 2. A change to the numbers of State must change this table too.
        const int rank = kOrder[static_cast<int>(StateFor(database, viewer, other))];
        // The pair sorts by rank, then name, then id. A friend "Ann" with id "x7" becomes (0,
        // "ann\nx7"). The newline sorts below printable characters, so "ann" comes before "anna".
        keyed.emplace_back(rank, Strings::LowerText(Variable(database, other, "PlayerName")) + "\n" + other);
    }
    std::ranges::sort(keyed);
    std::vector<std::string> sorted;
    // The id is what follows the last newline, so a name that itself holds one does no harm.
    for (const auto& [rank, key] : keyed) sorted.push_back(key.substr(key.rfind('\n') + 1));
    return sorted;
}

// Gathers players from four sources in falling order of interest, until the limit is reached. The
// queries have no LIMIT of their own, because offer still drops rows and cannot know beforehand
// how many.
std::vector<std::string> Suggested(Database& database, const std::string& viewer, size_t limit) {
    std::vector<std::string> suggested;
    // Starting with the viewer in the set keeps the viewer out of every source.
    std::set<std::string> taken{viewer};
    const auto offer = [&](const std::vector<std::string>& profiles) {
        for (const std::string& profile : profiles) {
            if (suggested.size() >= limit) return;
            // The profile is marked as taken before its state is read, so a friend found in
            // several sources is looked up once. Only Complete is left out: a player with a
            // request still waiting either way can be suggested.
            if (!taken.insert(profile).second || StateFor(database, viewer, profile) == State::Complete) continue;
            suggested.push_back(profile);
        }
    };
    // Ties go by name, then by id, so that the same players come in the same order on every backend.
    offer(Column(
        database.Run("SELECT DISTINCT own_hashes.profile, names.value FROM friend_contacts JOIN own_hashes USING (hash)"
                     " LEFT JOIN variables AS names ON names.profile = own_hashes.profile AND names.name = 'PlayerName'"
                     " WHERE friend_contacts.profile = ? ORDER BY names.value, own_hashes.profile",
                     {viewer})));
    // Without a home park this source is skipped. Players of the park who were never seen count as
    // time 0 and so come after those who were.
    if (const std::string park = Variable(database, viewer, "HomeBase"); !park.empty()) {
        offer(Column(
            database.Run("SELECT homes.profile FROM variables AS homes LEFT JOIN last_seen USING (profile)"
                         " LEFT JOIN variables AS names ON names.profile = homes.profile AND names.name = 'PlayerName'"
                         " WHERE homes.name = 'HomeBase' AND homes.value = ?"
                         " ORDER BY coalesce(last_seen.time, 0) DESC, names.value, homes.profile",
                         {park})));
    }
    offer(Column(
        database.Run("SELECT last_seen.profile FROM last_seen"
                     " LEFT JOIN variables AS names ON names.profile = last_seen.profile AND names.name = 'PlayerName'"
                     " ORDER BY last_seen.time DESC, names.value, last_seen.profile")));
    // The sample players in world.yaml's order.
    offer(Column(database.Run("SELECT profile FROM sample_players ORDER BY rowid")));
    return suggested;
}

std::vector<std::string> Search(Database& database, const std::string& viewer, const std::string& name, size_t limit) {
    // Lower-cased here rather than by the database, whose own knows only the capitals of ASCII.
    const std::string piece = Strings::LowerText(name);
    // Pairs of lowered name and id, so that sorting goes by name without regard to case, and by id
    // between equal names.
    std::vector<std::pair<std::string, std::string>> matches;
    for (const Database::Row& row :
         database.Run("SELECT profile, value FROM variables WHERE name = 'PlayerName' AND profile != ?", {viewer})) {
        std::string lowered = Strings::LowerText(row.Text(1));
        if (Strings::Contains(lowered, piece)) matches.emplace_back(std::move(lowered), row.Text(0));
    }
    std::ranges::sort(matches);
    std::vector<std::string> found;
    for (auto& [lowered, profile] : matches) {
        // The limit is applied after sorting, so it keeps the first names in order and not
        // whichever rows the database returned first.
        if (found.size() >= limit) break;
        found.push_back(std::move(profile));
    }
    return found;
}

void SetContacts(Database& database, const std::string& profile, const std::vector<std::string>& hashes) {
    // The old rows go first, so an empty list clears the address book.
    database.Run("DELETE FROM friend_contacts WHERE profile = ?", {profile});
    for (const std::string& hash : hashes) {
        // IGNORE lets the same hash stand twice in one upload.
        database.Run("INSERT OR IGNORE INTO friend_contacts VALUES (?, ?)", {profile, hash});
    }
}

void SetOwnHashes(Database& database, const std::string& profile, const std::vector<std::string>& hashes) {
    database.Run("DELETE FROM own_hashes WHERE profile = ?", {profile});
    for (const std::string& hash : hashes)
        database.Run("INSERT OR IGNORE INTO own_hashes VALUES (?, ?)", {hash, profile});
}

void Touch(Database& database, const std::string& profile, int64_t nowMs) {
    // The later time wins. With 500 stored, a call with 400 leaves 500, so calls that arrive out
    // of order cannot move a player back.
    database.Run("INSERT INTO last_seen VALUES (?1, ?2) ON CONFLICT (profile) DO UPDATE SET time = max(time, ?2)",
                 {profile, nowMs});
}

int64_t LastSeen(Database& database, const std::string& profile) {
    const auto row = database.First("SELECT time FROM last_seen WHERE profile = ?", {profile});
    return row ? row->Integer(0) : 0;
}

void Greet(Database& database, const std::string& viewer, int64_t nowMs) {
    // A sample player is turned away without being recorded, which keeps the greeters from sending
    // requests to each other or to themselves.
    if (database.First("SELECT 1 FROM greeted WHERE profile = ?", {viewer}) || IsSample(database, viewer)) return;
    // Recorded even if there are no greeters, so a player who came before any were marked is not
    // greeted later.
    database.Run("INSERT INTO greeted VALUES (?)", {viewer});
    for (const std::string& greeter : Column(database.Run("SELECT profile FROM greeters ORDER BY profile"))) {
        Request(database, greeter, viewer, nowMs);
    }
}

void SeedSamplePlayers(Database& database, const Json& world) {
    // A row in either table stops the whole seeding, so later changes to the world's players do
    // not reach a database that has been filled.
    if (database.First("SELECT 1 FROM greeters") || database.First("SELECT 1 FROM own_hashes")) return;
    for (const Json& player : world["players"].Items()) {
        const bool greeter = player["greeter"].AsBool();
        // A player with neither mark nor contacts has nothing to store, and so is not checked
        // against the sample players either.
        if (!greeter && player["contacts"].Size() == 0) continue;
        const std::string name = player["name"].AsText();
        // Players are matched by their exact stored name, as the world's list gives no profile id
        // here. A sample player whose PlayerName has changed is not found.
        const auto row = database.First(
            "SELECT profile FROM sample_players JOIN variables USING (profile) WHERE name = 'PlayerName'"
            " AND value = ?",
            {name});
        if (!row) throw std::runtime_error("world.yaml: " + name + " is no sample player");
        if (greeter) database.Run("INSERT OR IGNORE INTO greeters VALUES (?)", {row->Text(0)});
        std::vector<std::string> hashes;
        for (const Json& contact : player["contacts"].Items()) hashes.push_back(ContactHash(contact.AsText()));
        // The stored hashes are made by ContactHash, so uploaded contacts must be hashed the same
        // way for the join in Suggested to match.
        SetOwnHashes(database, row->Text(0), hashes);
    }
}

Json Entry(Database& database, const std::string& viewer, const std::string& other) {
    std::string name = Variable(database, other, "PlayerName");
    // Only the answer to the game gets the substitute name; the stored variable stays empty, so
    // sorting and Search do not see it.
    return Json::Object({{"profile", other},
                         {"state", static_cast<int>(StateFor(database, viewer, other))},
                         {"playerName", name.empty() ? std::string("Jumper") : std::move(name)},
                         {"homeBase", Variable(database, other, "HomeBase")},
                         {"loginTimestamp", LastSeen(database, other)}});
}

}  // namespace hoplark::Friends
