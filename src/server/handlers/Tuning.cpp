/*
 * Answers three routes about the tuning documents in the call's content, and changes none of them.
 * A game reads the current ids and the build numbers from the first, fetches one document by name
 * and id from the second, and reports the versions it has to the third, which checks the report's
 * shape and then drops it.
 */
#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

Json ListVersions(const ServerCall& call) {
    Json versions = Json::Object();
    for (const auto& [name, document] : call.content.tuning) versions.Set(name, document["_id"]);
    const Json build = Json::Object({{"latest", call.settings.latestBuild}, {"required", call.settings.requiredBuild}});
    return Json::Object({{"build", build}, {"versions", versions}});
}

Json ReadDocument(const ServerCall& call) {
    const Json id = call.Text("id");
    const auto named = call.content.tuning.find(call.Text("name"));
    // The id must match as well as the name, so a game working from an older list is refused
    // instead of being handed a document other than the one it asked for.
    if (named == call.content.tuning.end() || named->second["_id"] != id) throw Refusal("no such document");
    return named->second;
}

/// Only the current documents are kept, so there is no use in remembering which a game has.
Json Acknowledge(const ServerCall& call) {
    if (!call.Body()["versions"].IsObject()) throw RequestError("'versions' must be an object");
    return Json::Object();
}

}  // namespace

void InstallTuning(Routes& routes, Database&) {
    routes.direct["/tuning/update"] = {HttpMethod::Get, Routes::Access::Anyone, ListVersions};
    routes.direct["/tuning/document"] = {HttpMethod::Get, Routes::Access::Anyone, ReadDocument};
    routes.direct["/tuning/acks"] = {HttpMethod::Post, Routes::Access::Player, Acknowledge};
}

}  // namespace hoplark
