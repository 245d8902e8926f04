/*
 * Checks request signing against known strings, then runs the Twitter client in a scene that talks
 * to a test backend. The fixture points the client at that backend through an installation
 * setting, Client loads the scene, and an answer comes back through a callback while RunUntil runs
 * the world. Tests hold the answer in an optional, so that an empty list can be told from a
 * callback that has not come. Keys live on two sides: Sign puts them in the client's settings,
 * while the backend is given its own before a restart.
 */
#include "backend/BackendTest.h"
#include "platform/http/HttpClient.h"
#include "platform/http/OAuth.h"
#include "social/SocialTypes.h"
#include "social/TwitterAPI.h"
#include "social/TwitterTest.h"

namespace hoplark {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

/// The client in a scene, asking the backend.
struct TwitterAPITest : BackendTest {
    // Both steps come before a scene is loaded: its text names components by their types, which
    // must be registered by then, and the client's requests go to the host set here.
    TwitterAPITest() {
        RegisterSocialTypes(TypeRegistry::Current());
        platform.installation.Set("tweetHost", backend.Url());
    }

    // The argument is spliced in before the closing bracket of the scene's list, so it must start
    // with a comma, as in ", {name: Second, TwitterAPI: {}}". What comes back is the registered
    // client, whatever the extra text adds.
    TwitterAPI& Client(const std::string& more = "") {
        Load("[{name: Messages, TwitterAPI: {_showDebug: true}}" + more + "]");
        return *TwitterAPI::instance();
    }

    /// What the callback was given, once it was called.
    std::optional<std::vector<TwitterData>> Timeline(TwitterAPI& client, const std::string& handle) {
        // The callback writes to this local by reference, so the wait has to happen in here. After
        // an empty reply the optional holds a list of size 0; it stays unset when no callback
        // came.
        std::optional<std::vector<TwitterData>> got;
        client.GetTwitter(handle, [&got](std::vector<TwitterData> tweets) { got = std::move(tweets); });
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got;
    }

    /// Signs requests and checks them with these four.
    void Sign(const std::string& key, const std::string& secret, const std::string& token,
              const std::string& tokenSecret) {
        // Call this before Client, as the cases below do for each set of keys, so that the client
        // is loaded with the settings in place.
        platform.installation.Set("tweetConsumerKey", key);
        platform.installation.Set("tweetConsumerSecret", secret);
        platform.installation.Set("tweetToken", token);
        platform.installation.Set("tweetTokenSecret", tokenSecret);
    }
};

TEST(OAuthTest, SignaturesMatchWorkedExamples) {
    struct Example {
        std::string baseString;
        // Sign takes the key as it stands: the second example has no ampersand in it, while the
        // other two hold a pair of secrets already joined.
        std::string key;
        // The 20 bytes of the HMAC-SHA1 in Base64, which makes 28 characters with one equals sign
        // of padding.
        std::string signature;
    };
    // The first is the worked example of the OAuth 1.0 definition, the second a standard HMAC-SHA1 case, and the
    // third a search as this game signs it, computed apart from this code.
    const Example examples[] = {
        {"GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpf43f3p2l4k3l03%26"
         "oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26"
         "oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26size%3Doriginal",
         "kd94hf93k423kf44&pfkkdhi9sl3r4s00", "tR3+Ty81lMeYAr/Fid0kMTYa/WM="},
        {"what do ya want for nothing?", "Jefe", "7/zfauXrL6LSdBbV8YTfnCWafHk="},
        {"GET&https%3A%2F%2Fapi.example.test%2F1.1%2Fsearch%2Ftweets.json&count%3D1%26oauth_consumer_key%3Dbouncy-key%"
         "26"
         "oauth_nonce%3DNjM5MDI3ODQwMDAwMDAwMDAw%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1735000000%26"
         "oauth_token%3D42-token%26oauth_version%3D1.0%26q%3D%2523gdc%26result_type%3Drecent",
         "s%26cret%20one&token%2Bsecret", "iJFRV1p+CueNUuOiLde3/VyOw0q="},
    };
    for (const Example& example : examples) {
        EXPECT_EQ(OAuth::Sign(example.baseString, example.key), example.signature) << example.key;
    }
    // Each secret is escaped before the two are joined, so the & inside the first becomes %26 and
    // the one bare & left is the separator. The result is the key of the third example.
    EXPECT_EQ(OAuth::SigningKey("s&cret one", "token+secret"), "s%26cret%20one&token%2Bsecret");
}

TEST(OAuthTest, OnlyLettersDigitsAndFourMarksTravelUnescaped) {
    EXPECT_EQ(OAuth::Encode("AZaz09-._~"), "AZaz09-._~");
    // A space becomes %20 and not the plus sign of a web form; a real plus becomes %2B, so the two
    // stay apart.
    EXPECT_EQ(OAuth::Encode("#gdc *+/=&%"), "%23gdc%20%2A%2B%2F%3D%26%25");
    EXPECT_EQ(OAuth::Encode("\xC3\xA9"), "%C3%A9") << "UTF-8 byte by byte, in capitals";
    // Sorted by name, then by value, both as bytes: B comes before a, and the value 10 before 9
    // because they are compared as text.
    EXPECT_EQ(OAuth::Normalize({{"b", "2"}, {"a", "9"}, {"a", "10"}, {"B", "1"}}), "B=1&a=10&a=9&b=2");
    // Values are handed back still escaped, so 1%2B does not turn into 1+, and an empty value in
    // quotes is kept.
    EXPECT_EQ(OAuth::ReadAuthorization(R"(OAuth a="1%2B", b="")"), (OAuth::Parameters{{"a", "1%2B"}, {"b", ""}}));
    // Another scheme, or a value without quotes, gives an unset optional rather than an empty set
    // of parameters.
    EXPECT_FALSE(OAuth::ReadAuthorization("Bearer x"));
    EXPECT_FALSE(OAuth::ReadAuthorization(R"(OAuth a=1)"));
}

TEST_F(TwitterAPITest, TheSearchForAHashTagIsSignedWithItEncodedTwice) {
    TwitterAPI& client = Client();
    client.oauthConsumerKey = "bouncy-key";
    client.oauthConsumerSecret = "s&cret one";
    client.oauthToken = "42-token";
    client.oauthTokenSecret = "token+secret";
    // Nonce and time are fixed by hand because they are part of what is signed; with values from
    // the clock the signature could not be compared with a constant.
    client.oauthNonce = "NjM5MDI3ODQwMDAwMDAwMDAw";
    client.oauthTimeStamp = "1735000000";
    const OAuth::Parameters search = TwitterAPI::SearchParameters("#gdc");
    EXPECT_EQ(TwitterAPI::ParamDictionaryToString(search), "count=1&q=%23gdc&result_type=recent");
    // The inputs are those of the third worked example, so the same signature must come out. The
    // hash sign is %23 in the query and %2523 in the signed text, since the whole query is escaped
    // once more there.
    const std::string signature = client.CreateSignature("https://api.example.test/1.1/search/tweets.json", search);
    EXPECT_EQ(signature, "iJFRV1p+CueNUuOiLde3/VyOw0q=");
    // The signature is escaped again for the header: its + becomes %2B, its / becomes %2F and its
    // = becomes %3D. The search's own parameters are signed but do not appear here.
    EXPECT_EQ(client.CreateAuthorizationHeaderParameter(signature, client.oauthTimeStamp),
              R"(OAuth oauth_consumer_key="bouncy-key", oauth_nonce="NjM5MDI3ODQwMDAwMDAwMDAw", )"
              R"(oauth_signature="iJAOT9i%2BBkeZFoBbXsu2%2FHwOs4s%3D", oauth_signature_method="HMAC-SHA1", )"
              R"(oauth_timestamp="1735000000", oauth_token="42-token", oauth_version="1.0")");
    // The & in the name travels as %26; left bare, it would end screen_name and begin another
    // parameter.
    EXPECT_EQ(TwitterAPI::ParamDictionaryToString(TwitterAPI::TimelineParameters("Hop & Co")),
              "count=20&exclude_replies=true&include_rts=true&screen_name=Hop%20%26%20Co");
}

TEST_F(TwitterAPITest, ATimelineComesBackOnTheMainThreadWithTheDisplayNameAndASearchWithTheHandle) {
    TwitterAPI& client = Client();
    EXPECT_TRUE(client.oauthConsumerKey.empty() && client.oauthTokenSecret.empty()) << "empty by default";
    std::optional<std::vector<TwitterData>> got;
    const std::thread::id main = std::this_thread::get_id();
    client.GetTwitter("HoplarkDEN", [&](std::vector<TwitterData> tweets) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        got = std::move(tweets);
    });
    // Taken from the clock at noon on the test's day: ticks since the year 1, and seconds since 1970.
    EXPECT_EQ(client.oauthNonce, "NjM4ODI4MjA4MDAwMDAwMDAw");
    // Nonce and time are already set when GetTwitter returns, before any reply has been waited
    // for.
    EXPECT_EQ(client.oauthTimeStamp, "1747224000");
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    ASSERT_THAT(*got, SizeIs(5));
    // A timeline fills screenName with the user's display name, though it was asked for by handle;
    // the search below fills the same field with the handle.
    EXPECT_THAT(*got, Each(Field(&TwitterData::screenName, "Hoplark Mile High")));
    EXPECT_THAT((*got)[0].tweetText, HasSubstr("Good morning, Denver!"));
    EXPECT_EQ((*got)[0].profileImageUrl, "");
    EXPECT_THAT(log.Text(), HasSubstr("TwitterAPI : 5 tweets"));
    EXPECT_THAT(*Timeline(client, "nobody-here"), SizeIs(0)) << "an empty list still reaches the callback";

    std::optional<std::vector<TwitterData>> found;
    client.SearchTwitter("FOAM PIT", [&](std::vector<TwitterData> tweets) { found = std::move(tweets); });
    ASSERT_TRUE(RunUntil([&] { return found.has_value(); }));
    ASSERT_THAT(*found, SizeIs(1));
    EXPECT_EQ((*found)[0].screenName, "HoplarkDEN");
    EXPECT_THAT((*found)[0].profileImageUrl, HasSubstr("/gameimages/"));
    EXPECT_EQ((*found)[0].ToString(),
              "HoplarkDEN posted: \"" + (*found)[0].tweetText + " Profile image URL: " + (*found)[0].profileImageUrl);
}

TEST_F(TwitterAPITest, RepliesAreReadWhateverTheirStatus) {
    EXPECT_THAT(*TwitterAPI::ParseTimeline("[]"), SizeIs(0));
    EXPECT_THAT(*TwitterAPI::ParseSearch(R"({"error": "wrong signature"})"), SizeIs(0));
    // JSON without a list of tweets, such as an error object, counts as an empty list; text that
    // is not JSON gives an unset optional.
    EXPECT_THAT(*TwitterAPI::ParseTimeline(R"({"error": "wrong signature"})"), SizeIs(0));
    EXPECT_FALSE(TwitterAPI::ParseTimeline("<html>"));
    // Both names are present, and the timeline takes name, "Park", over screen_name, "P1".
    const auto tweets = TwitterAPI::ParseTimeline(R"([{"text": "Hi", "user": {"name": "Park", "screen_name": "P1"}}])");
    EXPECT_THAT(*tweets, ElementsAre(TwitterData{.tweetText = "Hi", .screenName = "Park"}));
}

TEST_F(TwitterAPITest, WithAConsumerSecretTheBackendRefusesWhatItsKeysDidNotSign) {
    const auto signedBy = [](std::string key, std::string secret, std::string token, std::string tokenSecret) {
        return std::vector<std::string>{key, secret, token, tokenSecret};
    };
    const std::vector<std::string> right = signedBy("park-key", "park secret", "7-token", "token secret");
    backend.settings.push_back("tweetConsumerKey=park-key");
    backend.settings.push_back("tweetConsumerSecret=park secret");
    backend.settings.push_back("tweetToken=7-token");
    backend.settings.push_back("tweetTokenSecret=token secret");
    backend.Restart();
    // Each refused case differs from the right keys in exactly one value, so a check missing for
    // that value would show as 5 tweets instead of 0.
    const struct {
        std::vector<std::string> keys;
        size_t tweets;
    } cases[] = {
        {right, 5},
        {signedBy("park-key", "guessed", "7-token", "token secret"), 0},
        {signedBy("park-key", "park secret", "7-token", "guessed"), 0},
        {signedBy("other-key", "park secret", "7-token", "token secret"), 0},
        {signedBy("park-key", "park secret", "8-token", "token secret"), 0},
    };
    // A refusal still reaches the callback, as an empty list, so these cases end with 0 tweets and
    // not with a timeout.
    for (const auto& each : cases) {
        Sign(each.keys[0], each.keys[1], each.keys[2], each.keys[3]);
        EXPECT_THAT(*Timeline(Client(), "HoplarkDEN"), SizeIs(each.tweets)) << each.keys[0] << " " << each.keys[1];
    }

    // A signed request whose query was changed on the way, and one without a signature.
    Sign(right[0], right[1], right[2], right[3]);
    TwitterAPI& client = Client();
    // GetTwitter is bypassed here, so the nonce and time it would set are filled in by hand. The
    // header must carry the same time that was signed.
    client.oauthNonce = "bm9uY2U=";
    client.oauthTimeStamp = "1747224000";
    const std::string address = backend.Url() + std::string(TwitterAPI::kTimelinePath);
    const OAuth::Parameters asSigned = TwitterAPI::TimelineParameters("HoplarkDEN");
    const std::string header =
        client.CreateAuthorizationHeaderParameter(client.CreateSignature(address, asSigned), client.oauthTimeStamp);
    const auto fetch = [&](const std::string& handle, std::vector<std::pair<std::string, std::string>> headers) {
        const auto query = TwitterAPI::ParamDictionaryToString(TwitterAPI::TimelineParameters(handle));
        return platform.http.Fetch({.url = address + "?" + query, .headers = std::move(headers)});
    };
    EXPECT_EQ(fetch("HoplarkDEN", {{"Authorization", header}}).status, 200);
    // The header is unchanged but the query now names another handle, so the signature no longer
    // fits the request.
    EXPECT_EQ(fetch("HoplarkNYC", {{"Authorization", header}}).status, 401);
    EXPECT_EQ(fetch("HoplarkDEN", {}).status, 401);
    EXPECT_THAT(log.Text(), Not(HasSubstr("park secret")));
}

TEST_F(TwitterAPITest, TheDebugLogNeverHoldsTheKeysOrTheSignature) {
    Sign("log-consumer-key", "log-consumer-secret", "log-token", "log-token-secret");
    TwitterAPI& client = Client();
    EXPECT_THAT(*Timeline(client, "HoplarkDEN"), SizeIs(5));
    std::optional<std::vector<TwitterData>> found;
    client.SearchTwitter("FOAM PIT", [&](std::vector<TwitterData> tweets) { found = std::move(tweets); });
    ASSERT_TRUE(RunUntil([&] { return found.has_value(); }));
    const std::string text = log.Text();
    EXPECT_THAT(text, HasSubstr("TwitterAPI : 5 tweets")) << "the debug log is on";
    // Two beginnings cover all four values given to Sign; the other two fragments would betray a
    // logged header or parameter string.
    for (const char* secret : {"log-consumer", "log-token", "oauth_", "token="})
        EXPECT_THAT(text, Not(HasSubstr(secret)));
}

TEST_F(TwitterAPITest, TheDevelopersCheckLogsASearchAndAHandlesMessages) {
    platform.installation.Set(std::string(TwitterTest::kHandleSetting), "HoplarkDEN");
    Client(", {name: Check, TwitterTest: {}}");
    const std::string rule(52, '=');
    const auto rules = [&] {
        const std::string text = log.Text();
        size_t count = 0;
        // Each search starts after the whole rule just found, so 104 signs in a row would count as
        // two; the last check, that no run of 53 exists, excludes that.
        for (size_t at = text.find(rule); at != std::string::npos; at = text.find(rule, at + rule.size())) ++count;
        return count;
    };
    ASSERT_TRUE(RunUntil([&] { return rules() == 2; })) << "one rule for each reply";
    const std::string text = log.Text();
    EXPECT_THAT(text, AllOf(HasSubstr("Tweet: Hoplark Mile High posted: \""), HasSubstr("Good morning, Denver!")));
    EXPECT_THAT(text, Not(HasSubstr(std::string(rule) + "=")));
}

TEST_F(TwitterAPITest, OnlyTheFirstClientOfAWorldIsRegisteredAndOnlyWhileItLives) {
    Client(", {name: Second, TwitterAPI: {}}");
    EXPECT_TRUE(TwitterAPI::instance() == Named("Messages").Get<TwitterAPI>());
    EXPECT_THAT(log.Text(), HasSubstr("More then one instance of TwitterAPI: Second"));
    Named("Messages").Destroy();
    RunFrames();
    // Second is still in the scene, yet it does not take the place of the destroyed client.
    EXPECT_FALSE(TwitterAPI::instance()) << "a destroyed client is no longer asked";
}

}  // namespace
}  // namespace hoplark
