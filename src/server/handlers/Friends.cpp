/*
 * Serves the requests about other players: lists, contact upload, suggestions, search, a player's
 * details and the sending or rejecting of high fives. Each handler first calls Viewer, which
 * writes to the database, so even the GET routes are not pure reads. The list-like handlers get
 * ids from the Friends store and turn them into documents through Entries, while the two
 * transactions check their target through Other before they touch the store.
 */
#include "server/store/Friends.h"
#include "backend/protocol/DatabaseObjectId.h"
#include "platform/Strings.h"
#include "server/handlers/Handlers.h"
#include "server/store/Looks.h"
#include "server/store/Profiles.h"
#include "server/store/Scores.h"

namespace hoplark {
namespace {

constexpr size_t kMaxSuggested = 20;
constexpr size_t kMaxFound = 20;
// Valid hashes beyond this number are dropped without an error.
constexpr size_t kMaxUploaded = 64;
constexpr size_t kShortestSearch = 2;

/// Every request about other people marks the player as seen, and brings the greeters' high fives to a newcomer.
const std::string& Viewer(const ServerCall& call) {
    // Handlers keep this reference for the length of the call, so it must refer to the call's own
    // profile text and not to a local copy.
    const std::string& viewer = call.Profile();
    Friends::Touch(call.database, viewer, call.nowMs);
    Friends::Greet(call.database, viewer, call.nowMs);
    return viewer;
}

// Each entry is built from the viewer's side, and the order of the ids given is the order of the
// reply.
Json Entries(const ServerCall& call, const std::string& viewer, const std::vector<std::string>& others) {
    Json entries = Json::Array();
    for (const std::string& other : others) entries.Add(Friends::Entry(call.database, viewer, other));
    return entries;
}

/// An existing player other than the viewer.
std::string Other(const ServerCall& call, const std::string& viewer) {
    const auto other = DatabaseObjectId::TryParse(call.Text("friend"));
    // Malformed input is a RequestError; a well-formed id that cannot be used is a Refusal.
    if (!other) throw RequestError("'friend' must be an id");
    // The comparison and the query below use the parsed id's own text form, not the argument as it
    // was sent.
    std::string id = other->ToString();
    if (id == viewer) throw Refusal("that is the player's own profile");
    if (!call.database.First("SELECT 1 FROM profiles WHERE id = ?", {id})) throw Refusal("no such player");
    return id;
}

Json List(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    return Json::Object({{"list", Entries(call, viewer, Friends::Related(call.database, viewer))}});
}

Json Connect(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    std::vector<std::string> hashes;
    // The loop walks items inside this document, so it is held in a local that outlives the loop.
    const Json body = call.Body();
    for (const Json& hash : body["contacts"].Items()) {
        const std::string& text = hash.AsText();
        // Every hash is checked, even past the limit: a bad 70th contact still fails the request.
        if (text.size() != 24 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            throw RequestError("a contact must be 24 lower-case hex digits");
        }
        if (hashes.size() < kMaxUploaded) hashes.push_back(text);
    }
    // Reached only when all hashes were well formed, so a bad one leaves the stored contacts as
    // they were. An empty upload is passed on too.
    Friends::SetContacts(call.database, viewer, hashes);
    // The number kept, not the number sent: 70 valid contacts are answered with 64.
    return Json::Object({{"contacts", hashes.size()}});
}

Json Suggest(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    return Json::Object(
        {{"suggested", Entries(call, viewer, Friends::Suggested(call.database, viewer, kMaxSuggested))}});
}

Json Search(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    const std::string name = call.Text("playerName");
    // Length is counted in characters rather than bytes. A shorter name is answered with an empty
    // list, not an error, and skips the search.
    if (Strings::Characters(name).size() < kShortestSearch) return Json::Object({{"found", Json::Array()}});
    return Json::Object({{"found", Entries(call, viewer, Friends::Search(call.database, viewer, name, kMaxFound))}});
}

Json Info(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    const auto id = DatabaseObjectId::TryParse(call.Text("friend"));
    // Unlike Other, this lets players look at their own profile, and answers a malformed id in the
    // same way as an unknown one.
    if (!id || !call.database.First("SELECT 1 FROM profiles WHERE id = ?", {id->ToString()})) {
        throw Refusal("no such player");
    }
    const std::string other = id->ToString();
    Json info = Friends::Entry(call.database, viewer, other);
    // The entry comes with the relation between viewer and player, which this reply does not
    // carry.
    info.Remove("state");
    // Levels are counted from 1 on screen.
    info.Set("level", Profiles::ReadBlock(call.database, other).Level + 1);
    info.Set("character", Looks::Of(call.database, other));
    const auto favourite = Scores::Favourite(call.database, other);
    // A player without a favourite gets 0 in these three members, so they are present in every
    // reply.
    info.Set("favouriteGameType", favourite ? favourite->game : 0);
    info.Set("favouriteDifficulty", favourite ? favourite->difficulty : 0);
    info.Set("favouriteScore", favourite ? favourite->score : 0);
    info.Set("highFiveReceived", Friends::Received(call.database, other));
    return Json::Object({{"info", info}});
}

void Request(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    // Other runs while the arguments are evaluated, so a refused target throws before the store is
    // called. The time is when the player acted, whereas Viewer uses the server call's nowMs.
    Friends::Request(call.database, viewer, Other(call, viewer), call.ActedAt());
}

void Reject(const ServerCall& call) {
    const std::string& viewer = Viewer(call);
    Friends::Reject(call.database, viewer, Other(call, viewer));
}

}  // namespace

void InstallFriends(Routes& routes, Database& database) {
    Friends::CreateTables(database);
    routes.direct["/friends/list"] = {HttpMethod::Get, Routes::Access::Player, List};
    routes.direct["/friends/connect"] = {HttpMethod::Post, Routes::Access::Player, Connect};
    routes.direct["/friends/suggest"] = {HttpMethod::Get, Routes::Access::Player, Suggest};
    routes.direct["/friends/search"] = {HttpMethod::Get, Routes::Access::Player, Search};
    routes.direct["/friends/info"] = {HttpMethod::Get, Routes::Access::Player, Info};
    routes.transactions["/friends/request"] = Request;
    // Answering a high five is sending one back.
    routes.transactions["/friends/accept"] = Request;
    routes.transactions["/friends/reject"] = Reject;
}

// Runs from kSampleWorld rather than kServerFeatures, as it needs the content as well as the
// database.
void SeedFriends(Database& database, const ServerContent& content) {
    Friends::SeedSamplePlayers(database, content.world);
}

}  // namespace hoplark
