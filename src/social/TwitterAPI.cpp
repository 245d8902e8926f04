/*
 * Sends OAuth-signed queries for short messages and hands the parsed replies to a callback.
 * SearchTwitter and GetTwitter both go through Begin, which sets the nonce and time stamp, signs
 * the parameters and starts the Request coroutine; that waits for the reply and picks the parser.
 * OnCreate has to run before the first query, as it reads the keys used for signing, while the
 * host is read from the settings for each query.
 */
#include "social/TwitterAPI.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/InstallationSettings.h"
#include "platform/Json.h"
#include "platform/http/HttpClient.h"

namespace hoplark {
namespace {

/// 100-nanosecond ticks from the start of the year 1 to 1970.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr int64_t kTicksPerMs = 10'000;
constexpr std::string_view kMethod = "HMAC-SHA1";
constexpr std::string_view kVersion = "1.0";

// Kept as a service of the world, so that each world has its own instance and not one shared by
// the process.
struct Registration {
    Ref<TwitterAPI> instance;
};

Registration& Registered() {
    return World::Current().Service<Registration>();
}

// The nonce is the local time in ticks, written as decimal digits and then put in Base64. The
// offset is in seconds, hence the factor 1000: one second after the epoch at an offset of 3600
// gives 3,601,000 ms, which adds 36,010,000,000 ticks.
std::string Nonce() {
    const Clock& clock = Clock::Current();
    const int64_t localMs = clock.UnixMs() + int64_t{clock.Local().utcOffset} * 1000;
    return Crypto::ToBase64(std::to_string(kTicksAtUnixEpoch + localMs * kTicksPerMs));
}

// Adding 500 rounds to the nearest second: 1,499 ms gives 1 and 1,500 ms gives 2.
std::string TimeStamp() {
    return std::to_string((Clock::Current().UnixMs() + 500) / 1000);
}

// `nameMember` decides which of the user's names lands in screenName, so that field holds the
// display name for a timeline and the account name for a search.
std::vector<TwitterData> Read(const Json& statuses, std::string_view nameMember, bool withPicture) {
    std::vector<TwitterData> tweets;
    for (const Json& status : statuses.Items()) {
        const Json& user = status["user"];
        tweets.push_back({.tweetText = status["text"].AsText(),
                          .screenName = user[nameMember].AsText(),
                          .profileImageUrl = withPicture ? user["profile_image_url"].AsText() : ""});
    }
    return tweets;
}

}  // namespace

void TwitterAPI::Describe(Schema<TwitterAPI>& type) {
    type.Base<DebugBehaviour>();
}

Ref<TwitterAPI> TwitterAPI::instance() {
    return Registered().instance;
}

// The first instance stays registered. A later one logs an error and returns before it reads the
// keys, so its own stay unset.
void TwitterAPI::OnCreate() {
    if (Registered().instance) {
        DebugLogError("More then one instance of TwitterAPI: " + Owner().Name());
        return;
    }
    Registered().instance = Ref<TwitterAPI>(this);
    const InstallationSettings& settings = InstallationSettings::Current();
    oauthConsumerKey = settings.Text("tweetConsumerKey");
    oauthConsumerSecret = settings.Text("tweetConsumerSecret");
    oauthToken = settings.Text("tweetToken");
    oauthTokenSecret = settings.Text("tweetTokenSecret");
}

std::string TwitterAPI::Host() {
    return InstallationSettings::Current().Text("tweetHost");
}

// Values are encoded as the list is built, because the signature and the query string both use
// them as they stand. The fixed values have no characters that need it.
OAuth::Parameters TwitterAPI::SearchParameters(const std::string& keywords) {
    return {{"count", "1"}, {"q", OAuth::Encode(keywords)}, {"result_type", "recent"}};
}

OAuth::Parameters TwitterAPI::TimelineParameters(const std::string& screenName) {
    return {{"count", "20"},
            {"exclude_replies", "true"},
            {"include_rts", "true"},
            {"screen_name", OAuth::Encode(screenName)}};
}

void TwitterAPI::SearchTwitter(const std::string& keywords, Callback callback) {
    Begin(Query::Search, keywords, std::move(callback));
}

void TwitterAPI::GetTwitter(const std::string& keywords, Callback callback) {
    Begin(Query::Timeline, keywords, std::move(callback));
}

// The nonce and time stamp must be set before signing: the signature and the header both read
// them, and the server can only verify the signature if the two agree.
void TwitterAPI::Begin(Query query, const std::string& keywords, Callback callback) {
    oauthNonce = Nonce();
    oauthTimeStamp = TimeStamp();
    const bool search = query == Query::Search;
    const std::string address = Host() + std::string(search ? kSearchPath : kTimelinePath);
    OAuth::Parameters parameters = search ? SearchParameters(keywords) : TimelineParameters(keywords);
    // Signed now: the next query takes another nonce and time stamp.
    const std::string authorization =
        CreateAuthorizationHeaderParameter(CreateSignature(address, parameters), oauthTimeStamp);
    // The parameters are moved away only here, after the signature has been made from them.
    Start(Request(query, address, std::move(parameters), authorization, std::move(callback)));
}

// Adds the OAuth values to the query's own, since the signature covers both. The signature itself
// is missing because it is computed from this list.
OAuth::Parameters TwitterAPI::Signed(const OAuth::Parameters& parameters) const {
    OAuth::Parameters all = parameters;
    all.insert(all.end(), {{"oauth_version", std::string(kVersion)},
                           {"oauth_consumer_key", OAuth::Encode(oauthConsumerKey)},
                           {"oauth_nonce", OAuth::Encode(oauthNonce)},
                           {"oauth_signature_method", std::string(kMethod)},
                           {"oauth_timestamp", OAuth::Encode(oauthTimeStamp)},
                           {"oauth_token", OAuth::Encode(oauthToken)}});
    return all;
}

// "GET" is part of the signed text, so it must match the method that Request sends. The url goes
// in without its query string, whose parameters are signed as part of the list.
std::string TwitterAPI::CreateSignature(const std::string& url, const OAuth::Parameters& parameters) const {
    return OAuth::Sign(OAuth::BaseString("GET", url, Signed(parameters)),
                       OAuth::SigningKey(oauthConsumerSecret, oauthTokenSecret));
}

// The values are listed raw and encoded once in the loop, unlike those from Signed, which are
// encoded already.
std::string TwitterAPI::CreateAuthorizationHeaderParameter(const std::string& signature,
                                                           const std::string& timeStamp) const {
    const std::pair<std::string_view, std::string_view> entries[] = {
        {"oauth_consumer_key", oauthConsumerKey},
        {"oauth_nonce", oauthNonce},
        {"oauth_signature", signature},
        {"oauth_signature_method", kMethod},
        {"oauth_timestamp", timeStamp},
        {"oauth_token", oauthToken},
        {"oauth_version", kVersion},
    };
    std::string header = "OAuth ";
    for (const auto& [name, value] : entries) {
        // "OAuth " is six characters long, so the first entry gets no comma and each later one
        // does.
        header += fmt::format("{}{}=\"{}\"", header.size() > 6 ? ", " : "", name, OAuth::Encode(value));
    }
    return header;
}

// Encodes nothing: count 1 and q a%20b become count=1&q=a%20b. Encoding here would turn the % into
// %25.
std::string TwitterAPI::ParamDictionaryToString(const OAuth::Parameters& parameters) {
    std::string joined;
    for (const auto& [name, value] : parameters) joined += (joined.empty() ? "" : "&") + name + "=" + value;
    return joined;
}

// Text that is not JSON gives nothing, while JSON that is not an object gives an empty list, so a
// caller can tell a broken reply from one without messages.
std::optional<std::vector<TwitterData>> TwitterAPI::ParseSearch(const std::string& reply) {
    const std::optional<Json> parsed = Json::TryParse(reply);
    if (!parsed) return std::nullopt;
    if (!parsed->IsObject()) return std::vector<TwitterData>{};
    return Read((*parsed)["statuses"], "screen_name", true);
}

// Here the reply itself is the list of messages, with no object around it. The picture's address
// is left empty.
std::optional<std::vector<TwitterData>> TwitterAPI::ParseTimeline(const std::string& reply) {
    const std::optional<Json> parsed = Json::TryParse(reply);
    if (!parsed) return std::nullopt;
    // An account's own messages carry its display name, the one people know the park by.
    return Read(*parsed, "name", false);
}

// The arguments are taken by value because the coroutine goes on after Begin has returned;
// references to Begin's locals would dangle once it is suspended.
Routine TwitterAPI::Request(Query query, std::string address, OAuth::Parameters parameters, std::string authorization,
                            Callback callback) {
    const HttpCall call = HttpClient::Current().Start(
        {.url = address + "?" + ParamDictionaryToString(parameters), .headers = {{"Authorization", authorization}}});
    co_await Until([&] { return call.IsDone(); });
    const HttpResponse& reply = call.Response();
    // An error reply is read as well: without messages in it, it gives an empty list.
    const auto tweets = query == Query::Search ? ParseSearch(reply.body) : ParseTimeline(reply.body);
    // The callback is not called in this case, so whoever waits for it hears nothing of the
    // failure.
    if (!tweets) co_return DebugLogWarning("the reply to a query for short messages is not JSON");
    if (query == Query::Timeline) DebugLog(fmt::format("{} tweets", tweets->size()));
    if (callback) callback(*tweets);
}

}  // namespace hoplark
