#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

constexpr std::string_view kPrefix = "/gameimages/";
constexpr std::string_view kDocument = "/feed.json";

/// "/gameimages/<location>/feed.json": the location's posts as they stand in feeds.yaml. The pictures beside it are
/// served as all pictures are.
Json Feed(const ServerCall& call) {
    const std::string& path = call.request.path;
    if (!path.ends_with(kDocument)) throw RequestError("no such picture", HttpStatus::NotFound);
    const std::string location = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kDocument.size());
    const Json& feed = call.content.feeds[location];
    if (!feed.IsObject()) throw RequestError("no news for this place", HttpStatus::NotFound);
    return feed;
}

}  // namespace

void InstallNewsFeeds(Routes& routes, Database&) {
    routes.prefixed[std::string(kPrefix)] = {HttpMethod::Get, Routes::Access::Anyone, Feed};
}

}  // namespace hoplark
