#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "platform/http/OAuth.h"
#include "social/TwitterData.h"

namespace hoplark {

/// The client of the parks' short messages: a search by keywords, and the latest messages of one handle. Requests are
/// signed with OAuth 1.0; the keys and the host are installation settings. Replies reach their callback on the main
/// thread, each query in a routine of its own, so that several may be under way.
class TwitterAPI : public DebugBehaviour {
public:
    using Callback = std::function<void(std::vector<TwitterData>)>;

    static constexpr std::string_view kSearchPath = "/1.1/search/tweets.json";
    static constexpr std::string_view kTimelinePath = "/1.1/statuses/user_timeline.json";

    // Secrets: none of them, nor a signature, is ever logged.
    std::string oauthConsumerKey;
    std::string oauthConsumerSecret;
    std::string oauthToken;
    std::string oauthTokenSecret;
    /// Those of the request being started.
    std::string oauthNonce;
    std::string oauthTimeStamp;

    static void Describe(Schema<TwitterAPI>& type);

    /// The one registered client of the scene; none once it is destroyed.
    static Ref<TwitterAPI> instance();

    void OnCreate() override;

    void SearchTwitter(const std::string& keywords, Callback callback);
    /// The latest messages of the handle `keywords`.
    void GetTwitter(const std::string& keywords, Callback callback);

    /// Of a GET of `url` with these query parameters, under the current nonce and time stamp.
    std::string CreateSignature(const std::string& url, const OAuth::Parameters& parameters) const;
    std::string CreateAuthorizationHeaderParameter(const std::string& signature, const std::string& timeStamp) const;
    /// As name=value joined by "&", in the order given.
    static std::string ParamDictionaryToString(const OAuth::Parameters& parameters);

    /// Where the queries go: the installation setting "tweetHost" followed by their paths.
    static std::string Host();
    /// The query parameters, sorted by name, the handle or keywords encoded once.
    static OAuth::Parameters SearchParameters(const std::string& keywords);
    static OAuth::Parameters TimelineParameters(const std::string& screenName);

    /// None when the reply is not JSON. An error reply gives an empty list.
    static std::optional<std::vector<TwitterData>> ParseSearch(const std::string& reply);
    static std::optional<std::vector<TwitterData>> ParseTimeline(const std::string& reply);

private:
    enum class Query { Search, Timeline };

    void Begin(Query query, const std::string& keywords, Callback callback);
    /// With the oauth_ members of the current request added.
    OAuth::Parameters Signed(const OAuth::Parameters& parameters) const;
    Routine Request(Query query, std::string address, OAuth::Parameters parameters, std::string authorization,
                    Callback callback);
};

}  // namespace hoplark
