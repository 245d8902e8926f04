/*
 * Answers two read-only requests for short messages, one author's timeline and a search, out of
 * the server's content and without touching the database. Both check the OAuth signature first,
 * then walk the authors in the content's order and wrap each matching text with its author as a
 * status, until the count asked for is reached.
 */
#include "platform/Crypto.h"
#include "platform/Strings.h"
#include "platform/http/OAuth.h"
#include "platform/http/Url.h"
#include "server/handlers/Handlers.h"

namespace hoplark {
namespace {

constexpr int kDefaultCount = 20;
constexpr int kMostCount = 200;

/// Once the installation names a consumer secret, only a request signed with the four settings is answered.
void CheckSignature(const ServerCall& call) {
    const ServerSettings& keys = call.settings;
    // Without a consumer secret the request is answered signed or not, and the other three
    // settings go unused.
    if (keys.tweetConsumerSecret.empty()) return;
    const auto members = OAuth::ReadAuthorization(call.request.authorization);
    if (!members) throw RequestError("the request is not signed", HttpStatus::Unauthorized);
    OAuth::Parameters signedOnes;
    std::string signature;
    for (const auto& [name, value] : *members) {
        // Encoded as the signer would have, whatever the sender chose to escape.
        const std::string plain = Url::Unescape(value);
        // The signature is kept apart from the rest, since it cannot be part of the text that it
        // signs.
        if (name == "oauth_signature") {
            signature = plain;
        } else if (name.starts_with("oauth_") && name != "oauth_realm") {
            signedOnes.emplace_back(OAuth::Encode(name), OAuth::Encode(plain));
        }
    }
    // The list holds encoded names and values, ready for the base string, so a value is decoded
    // again before it is compared. A member that was not sent reads as empty text.
    const auto member = [&](std::string_view name) {
        const auto found = std::ranges::find(signedOnes, name, &std::pair<std::string, std::string>::first);
        return found == signedOnes.end() ? std::string() : Url::Unescape(found->second);
    };
    if (!Crypto::SecretsEqual(member("oauth_consumer_key"), keys.tweetConsumerKey) ||
        !Crypto::SecretsEqual(member("oauth_token"), keys.tweetToken)) {
        throw RequestError("unknown sender", HttpStatus::Unauthorized);
    }
    if (member("oauth_signature_method") != "HMAC-SHA1") {
        throw RequestError("unknown signature method", HttpStatus::Unauthorized);
    }
    // OAuth 1.0 signs the query's parameters together with those of the header, so both must be in
    // the list before the base string is made.
    for (const auto& [name, value] : call.request.query.All()) {
        signedOnes.emplace_back(OAuth::Encode(name), OAuth::Encode(value));
    }
    // The scheme is always taken as https. A client that signed another scheme, host or path
    // arrives at a different signature and is turned away.
    const std::string address = "https://" + call.request.host + call.request.path;
    const std::string expected = OAuth::Sign(OAuth::BaseString("GET", address, signedOnes),
                                             OAuth::SigningKey(keys.tweetConsumerSecret, keys.tweetTokenSecret));
    if (!Crypto::SecretsEqual(signature, expected)) throw RequestError("wrong signature", HttpStatus::Unauthorized);
}

int Count(const ServerCall& call) {
    // A count that is missing or does not parse becomes 20; 0 is raised to 1, and 500 is cut to
    // 200.
    const auto count = Strings::Parse<int>(call.request.query.First("count").value_or(""));
    return std::clamp(count.value_or(kDefaultCount), 1, kMostCount);
}

// The picture is the same for every author and is fetched from the host that the request itself
// named.
Json Status(const ServerCall& call, const std::string& handle, const Json& author, const Json& text) {
    const Json user = Json::Object({{"screen_name", handle},
                                    {"name", author["name"]},
                                    {"profile_image_url", "https://" + call.request.host + "/gameimages/welcome.png"}});
    return Json::Object({{"text", text}, {"user", user}});
}

/// An array, newest first; an unknown handle has none.
Json Timeline(const ServerCall& call) {
    CheckSignature(call);
    const std::string handle = call.Text("screen_name");
    Json statuses = Json::Array();
    for (const auto& [name, author] : call.content.tweets.Members()) {
        // Handles match in either case, and the status then carries the content's spelling, not
        // the request's.
        if (Strings::Lower(name) != Strings::Lower(handle)) continue;
        for (const Json& text : author["messages"].Items()) {
            if (static_cast<int>(statuses.Size()) < Count(call)) statuses.Add(Status(call, name, author, text));
        }
    }
    return statuses;
}

/// The messages that hold the words, in either case.
Json Search(const ServerCall& call) {
    CheckSignature(call);
    const std::string words = Strings::Lower(call.Text("q"));
    Json statuses = Json::Array();
    for (const auto& [name, author] : call.content.tweets.Members()) {
        for (const Json& text : author["messages"].Items()) {
            // The limit counts the statuses of all authors together, so those who come early in
            // the content can fill the answer before a later one is reached.
            if (static_cast<int>(statuses.Size()) < Count(call) &&
                Strings::Contains(Strings::Lower(text.AsText()), words))
                statuses.Add(Status(call, name, author, text));
        }
    }
    return Json::Object({{"statuses", statuses}});
}

}  // namespace

void InstallShortMessages(Routes& routes, Database&) {
    routes.direct["/1.1/statuses/user_timeline.json"] = {HttpMethod::Get, Routes::Access::Anyone, Timeline};
    routes.direct["/1.1/search/tweets.json"] = {HttpMethod::Get, Routes::Access::Anyone, Search};
}

}  // namespace hoplark
