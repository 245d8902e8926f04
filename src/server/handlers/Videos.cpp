/*
 * Serves films and the playlists that name them, both from the call's content. A game first asks
 * for a playlist's items, which give film ids, and then fetches a film by putting its id after the
 * "/videos/" prefix. The key is checked for playlists but not for films.
 */
#include "platform/Crypto.h"
#include "platform/Strings.h"
#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

constexpr int kDefaultResults = 5;
constexpr int kMostResults = 50;
constexpr std::string_view kFilmPrefix = "/videos/";

/// Once the installation names a key, a request must carry the same one.
void CheckKey(const ServerCall& call) {
    const std::string& key = call.settings.videoApiKey;
    if (key.empty()) return;
    if (!Crypto::SecretsEqual(call.request.query.First("key").value_or(""), key))
        throw RequestError("the request's key is not this backend's", HttpStatus::Forbidden);
}

/// The first page of a playlist: its films' ids, each at "snippet"."resourceId"."videoId".
Json PlayListItems(const ServerCall& call) {
    CheckKey(call);
    const std::string id = call.Text("playlistId");
    const Json& playlists = call.content.playlists;
    if (!playlists.Has(id)) throw RequestError("there is no playlist of that id", HttpStatus::NotFound);
    // Text that does not parse gives 5, and the clamp keeps a parsed number in range: 200 becomes
    // 50, and -3 becomes 0, which yields an empty page.
    const int most =
        std::clamp(Strings::Parse<int>(call.request.query.First("maxResults").value_or("")).value_or(kDefaultResults),
                   0, kMostResults);
    Json items = Json::Array();
    int position = 0;
    for (const Json& film : playlists[id].Items()) {
        if (position >= most) break;
        const Json resource = Json::Object({{"videoId", film}});
        items.Add(Json::Object(
            {{"snippet", Json::Object({{"playlistId", id}, {"position", position}, {"resourceId", resource}})}}));
        ++position;
    }
    // The total is that of the whole playlist, not of the page: 8 films asked for with
    // maxResults=3 give 3 items, totalResults 8 and resultsPerPage 3.
    const Json pageInfo =
        Json::Object({{"totalResults", static_cast<int>(playlists[id].Size())}, {"resultsPerPage", most}});
    return Json::Object({{"pageInfo", pageInfo}, {"items", items}});
}

/// "/videos/ID": the rendered film of that id.
Json Film(const ServerCall& call) {
    // Drops the prefix under which InstallVideos registers this handler, so "/videos/intro" looks
    // up "intro".
    const std::string id = call.request.path.substr(kFilmPrefix.size());
    const auto film = call.content.films.find(id);
    if (film == call.content.films.end()) throw RequestError("no such film", HttpStatus::NotFound);
    return Json(film->second);
}

}  // namespace

void InstallVideos(Routes& routes, Database&) {
    routes.direct["/youtube/v3/playlistItems"] = {HttpMethod::Get, Routes::Access::Anyone, PlayListItems};
    // Film returns its bytes wrapped in a Json text; the function given here takes them out again.
    routes.prefixed[std::string(kFilmPrefix)] = {HttpMethod::Get, Routes::Access::Anyone, Film,
                                                 [](const Json& film) { return film.AsText(); }, "video/mp4"};
}

}  // namespace hoplark
