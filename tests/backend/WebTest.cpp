/*
 * Covers the way from a request in the game to its answer: waiting for the client, order among
 * transactions, retries, aborts and renewed tokens. Answers arrive in a callback while frames run,
 * so the tests first let the traffic come to rest and then run frames before they look at them.
 * The remaining tests cover what the client accepts from the welcome, the choice of a host, and
 * the helpers for encoding and time.
 */
#include <future>

#include "backend/BackendTest.h"
#include "backend/ProfileRequest.h"
#include "backend/web/HostList.h"
#include "backend/web/WebUtilities.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using namespace testing;

struct Web : BackendTest {
    /// Notes "ok" or the error in `answers`.
    void Send(const std::string& url, bool autoAbort) {
        // A null error means success. The callback holds on to the fixture, whose list shows the
        // order in which requests ended.
        request.Send(Client(), url, Json(), autoAbort, [this](const ProfileRequest::Exception* error, const Json&) {
            answers.push_back(error ? error->what() : "ok");
        });
    }

    ProfileRequest request;
    std::vector<std::string> answers;
};

TEST_F(Web, ARequestWaitsForTheClientAndForTheTransactionsBeforeIt) {
    Load(kClientScene);
    Send("/welcome", false);
    // The request was made before the client could send it and must go out by itself once this is
    // settled.
    Client().NoAuth();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));

    Break("/nop");
    // This transaction keeps failing, and the request behind it must stay unanswered until it is
    // through.
    Client().Nop();
    Send("/welcome", false);
    Rest();
    RunFrames();
    EXPECT_THAT(answers, ElementsAre("ok"));
    Break("");
    Pass();
    RunFrames();
    EXPECT_THAT(answers, ElementsAre("ok", "ok"));
}

TEST_F(Web, ARequestDoesNotOvertakeATransactionQueuedWhileAnotherIsInFlight) {
    Launch();
    std::promise<void> arrived;
    std::promise<void> queued;
    backend.Sabotage([&, held = false](const ServerRequest&) mutable {
        // Holds the first request alone: exchange returns the old flag, so later calls skip the
        // branch. Setting the promise a second time would throw.
        if (!std::exchange(held, true)) arrived.set_value(), queued.get_future().wait();
        return Fault::None;
    });
    Send("/welcome", false);
    // From here /welcome is known to be in flight, so the transaction and the next request are
    // queued behind it in a fixed order.
    arrived.get_future().wait();
    Client().Nop();
    Client().SendRequest("/tuning/update", false);
    queued.set_value();
    Rest();
    // The handler refers to the two promises on this stack, so it is taken out before they go.
    backend.Sabotage({});
    const std::vector<std::string> paths = backend.Requests();
    EXPECT_THAT(std::vector(paths.end() - 3, paths.end()), ElementsAre("/welcome", "/nop", "/tuning/update"));
}

TEST_F(Web, AFailedRequestIsRetriedOrGivenUpAsItAsks) {
    Launch();
    Break("/welcome");
    Send("/welcome", true);
    Rest();
    RunFrames();
    // The first request asked to be given up on failure and has ended. This one keeps being
    // retried and succeeds when the path works again.
    Send("/welcome", false);
    Rest();
    EXPECT_TRUE(Client().CriticalNetworkError());
    EXPECT_TRUE(Client().NetworkExceptionPulse());
    // Reading the pulse clears it, whereas the critical state is there for as long as the failure
    // lasts.
    EXPECT_FALSE(Client().NetworkExceptionPulse());
    Break("");
    Pass();
    RunFrames();
    EXPECT_THAT(answers, ElementsAre("Profile request was aborted", "ok"));
}

TEST_F(Web, ASupersededRequestLeavesItsSuccessorInFlight) {
    Launch();
    // With no backend none of the three can be answered. The first gives way to the second, the
    // third finds the second in flight and is refused, and the abort ends the second.
    backend.Stop();
    Send("/welcome", true);
    Send("/welcome", false);
    RunFrames(2);
    Send("/welcome", false);
    request.Abort();
    RunFrames();
    EXPECT_THAT(answers, ElementsAre("Profile request was aborted", "Profile request is already in progress",
                                     "Profile request was aborted"));
}

TEST_F(Web, ARequestOutlivesTheTokenThatItWasMadeWith) {
    Launch();
    std::string url = "/profile/code?";
    Client().AppendDeviceKey(url);
    ASSERT_THAT(url, StartsWith("/profile/code?token="));
    // The address already contains a token, which is long out of date by the time it is sent. The
    // client has to get through with a fresh one.
    backend.clock.Advance(std::chrono::days(400));
    const auto code = Client().SendRequest(url, true);
    Pass();
    Pass();
    ASSERT_TRUE(code->finished);
    EXPECT_TRUE(code->response.Has("code"));
}

TEST_F(Web, TheWelcomeGivesOnlyWhatIsCompleteAndUsable) {
    const TempFolder served;
    Files::MakeFolders(served / "tuning");
    backend.contentFolder = served.Path();
    Files::Replace(dataFolder / "Debug.profile", "");
    const auto launchWith = [&](const std::string& welcome) {
        Quit();
        Files::Replace(served / "welcome.yaml", welcome);
        backend.Restart();
        Launch();
    };
    // Nothing here is usable: an address without a scheme, a latitude without its longitude, and a
    // country code of three letters.
    launchWith("{hosts: [{url: nowhere}], geoip: {latitude: 1, country_code: USA}}");
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_FALSE(Client().HasGeoIP() || Client().HasGeoIPCountry());

    // The same server under another name, so requests still arrive and the log tells which name
    // was used.
    const std::string other = Strings::Replace(backend.Url(), "127.0.0.1", "localhost");
    launchWith("{hosts: [{}, {url: '" + other + "'}], geoip: {latitude: 1.5, longitude: -2, country_code: US}}");
    EXPECT_THAT(log.Text(), HasSubstr("GET " + other + "/tuning/update"));
    EXPECT_THAT(std::tuple(Client().Latitude(), Client().Longitude(), Client().Country()), FieldsAre(1.5, -2, "US"));
}

TEST(Hosts, VotesChooseAmongTheUsableEntries) {
    const LogCapture capture;
    const ProfileLog log;
    HostList hosts(log);
    // Two entries are usable, and both are tidied: one loses its final slash, the other its
    // leading space.
    hosts.Replace({"", "a.test", "https://", "file:///etc", "https://a.test/", "https://x?y", " https://b.test:1/v2"});
    // A list without a usable entry must leave the previous one in place.
    hosts.Replace({"nothing usable"});
    const auto afterFailure = [&](int successes) {
        hosts.HostVoteDown();
        hosts.HostVoteDown();
        while (successes-- > 0) hosts.HostVoteUp();
        hosts.HostSwap();
        return hosts.Current();
    };
    EXPECT_EQ(afterFailure(8), "https://a.test");
    EXPECT_EQ(afterFailure(7), "https://b.test:1/v2");
    EXPECT_EQ(afterFailure(20), "https://a.test");
}

TEST_F(WorldTest, WebUtilitiesEncodeValuesAndTellTheTimeLeft) {
    // The space becomes %20, and the accented letter is encoded as its two UTF-8 bytes in
    // lower-case hex.
    EXPECT_EQ(WebUtilities::UrlEncode("a b&é~!'()*-._"), "a%20b%26%c3%a9%7e!'()*-._");
    EXPECT_EQ(WebUtilities::UnixEpochSeconds({.day = 2, .utcOffset = 3600}), 86400u);
    // A time before the epoch gives zero, where an unsigned result would otherwise wrap round to a
    // huge number.
    EXPECT_EQ(WebUtilities::UnixEpochMilliseconds({.year = 1969}), 0u);
    constexpr int kDay = 24 * 60;
    // Units are cut down, not rounded: 90 minutes are 1 hour and 65 days are 2 months. Seven days
    // are still told in days, and a time already past reads as a few seconds.
    for (const auto& [minutes, text] : {std::pair(-5, "a few seconds"),
                                        {2, "2 minutes"},
                                        {90, "1 hour"},
                                        {7 * kDay, "7 days"},
                                        {8 * kDay, "1 week"},
                                        {65 * kDay, "2 months"},
                                        {400 * kDay, "1 year"}}) {
        EXPECT_EQ(WebUtilities::TimeUntilText(platform.clock.UnixMs() + minutes * 60'000LL), text);
    }
}

}  // namespace
}  // namespace hoplark
