#include "platform/Crypto.h"
#include "platform/Strings.h"
#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

/// The brand page's programming interface: "/graph/v<version>/" and then "<page>/feed", "<post>" (with
/// fields=object_id) or "<object>/picture".
constexpr std::string_view kPrefix = "/graph/v";
constexpr std::string_view kFeed = "/feed";
constexpr std::string_view kPicture = "/picture";

/// Once the installation names an app secret, only requests that carry "<app id>|<secret>" are answered.
void CheckToken(const ServerCall& call) {
    const ServerSettings& keys = call.settings;
    if (keys.pageFeedAppSecret.empty()) return;
    const std::string token = call.request.query.First("access_token").value_or("");
    if (!Crypto::SecretsEqual(token, keys.pageFeedAppId + "|" + keys.pageFeedAppSecret))
        throw RequestError("wrong access token", HttpStatus::Unauthorized);
}

/// What follows the version: "2.7/123/feed" gives "123/feed".
std::string Rest(const std::string& path) {
    const size_t slash = path.find('/', kPrefix.size());
    if (slash == std::string::npos) throw RequestError("no such request", HttpStatus::NotFound);
    return path.substr(slash + 1);
}

const Json& Page(const ServerCall& call, std::string_view pageId) {
    const Json& page = call.content.pageFeed[pageId];
    if (!page.IsObject()) throw RequestError("no such page", HttpStatus::NotFound);
    return page;
}

/// The post of this id, on any page.
const Json* Post(const ServerCall& call, std::string_view postId) {
    for (const auto& [pageId, page] : call.content.pageFeed.Members()) {
        for (const Json& post : page["posts"].Items()) {
            if (post["id"].AsText() == postId) return &post;
        }
    }
    return nullptr;
}

/// The picture of an object, by the post that shows it.
std::string PicturePath(const ServerCall& call, std::string_view objectId) {
    for (const auto& [pageId, page] : call.content.pageFeed.Members()) {
        for (const Json& post : page["posts"].Items()) {
            if (post["object"].AsText() == objectId) return "/gameimages/pagefeed/" + post["picture"].AsText() + ".png";
        }
    }
    throw RequestError("no such object", HttpStatus::NotFound);
}

Json Answer(const ServerCall& call) {
    CheckToken(call);
    const std::string rest = Rest(call.request.path);
    if (rest.ends_with(kFeed)) {
        Json data = Json::Array();
        for (const Json& post : Page(call, rest.substr(0, rest.size() - kFeed.size()))["posts"].Items()) {
            data.Add(Json::Object({{"id", post["id"]}, {"message", post["message"]}}));
        }
        return Json::Object({{"data", data}});
    }
    if (rest.ends_with(kPicture)) {
        const std::string path = PicturePath(call, rest.substr(0, rest.size() - kPicture.size()));
        const auto picture = call.content.pictures.find(path);
        if (picture == call.content.pictures.end()) throw RequestError("no such picture", HttpStatus::NotFound);
        // The bytes themselves, which `WriteRaw` sends as they are.
        return Json(picture->second);
    }
    const Json* post = Post(call, rest);
    if (!post) throw RequestError("no such post", HttpStatus::NotFound);
    Json reply = Json::Object({{"id", (*post)["id"]}});
    if (Strings::Contains(call.request.query.First("fields").value_or(""), "object_id") && (*post)["object"].IsScalar())
        reply.Set("object_id", (*post)["object"]);
    return reply;
}

/// A picture goes out as its bytes; everything else as JSON.
std::string Write(const Json& reply) {
    return reply.IsScalar() ? reply.AsText() : reply.Write();
}

}  // namespace

void InstallPageFeed(Routes& routes, Database&) {
    routes.prefixed[std::string(kPrefix)] = {HttpMethod::Get, Routes::Access::Anyone, Answer, Write,
                                             "application/octet-stream"};
}

}  // namespace hoplark
