/*
 * Runs HttpClient against web servers started inside the test, so that both sides can be checked:
 * what the client returns and what the server saw. The fixture gives the client the certificate
 * file of one server, and the tests add others that are unknown, stopped or without encryption.
 * Requests go either through Fetch, which waits for the reply, or through Start, whose HttpCall
 * keeps the request going until it is let go.
 */
#include "platform/http/HttpClient.h"

#include <gmock/gmock.h>

#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "platform/http/Url.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class HttpClientTest : public Test {
protected:
    HttpClientTest() { http.SetExtraCaFile(server.CaFile()); }

    TestWebServer server;
    BusyCount busy;
    // Built from the count, so it must be declared after it. Being last, it is also destroyed
    // first, while the server and the count still exist.
    HttpClient http{busy};
};

TEST_F(HttpClientTest, PostsAndUnpacksTheReplyUpToItsLimit) {
    const std::string text(100'000, 'x');
    server.On("/echo", [](const auto& request) {
        return TestWebServer::Reply{.body = request.body, .contentType = "text/plain"};
    });
    HttpRequest request{.url = server.Url("/echo?a=b c"), .body = text, .headers = {{"Accept-Charset", "utf-8"}}};
    EXPECT_EQ(http.Fetch(request).body, text);
    const TestWebServer::Request seen = server.Requests().at(0);
    // The space in the link has to be encoded on its way out, since a space ends the target in a
    // request line.
    EXPECT_EQ(seen.method + seen.target, "POST/echo?a=b%20c");
    EXPECT_THAT(seen.headers,
                AllOf(Contains(Pair("Accept-Charset", "utf-8")), Contains(Pair("Accept-Encoding", "gzip, deflate")),
                      Not(Contains(Key("Content-Type")))));

    request.headers = {{"Content-Type", "application/json"}};
    // One byte too few: the limit is 99,999 and the reply has 100,000.
    request.maxReplyBytes = text.size() - 1;
    EXPECT_EQ(http.Fetch(request).error, "The reply is too long");
    EXPECT_EQ(server.Requests().at(1).headers.at("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, FailuresAreToldApartAndNeverShowTheLink) {
    // The client was never given this server's certificate file, so the connection must fail.
    const TestWebServer stranger;
    TestWebServer gone;
    gone.Stop();
    server.Serve("/slow", {.hangs = true});
    // Each request carries the word "secret" in its link or in a header, so a single check after
    // the fetch covers them all.
    const std::pair<HttpRequest, HttpOutcome> cases[] = {
        {{.url = server.Url("/none?key=secret")}, HttpOutcome::ErrorStatus},
        {{.url = server.Url("/slow?key=secret"), .timeout = 50ms}, HttpOutcome::TimedOut},
        {{.url = stranger.Url("/?key=secret")}, HttpOutcome::Failed},
        {{.url = gone.Url("/?key=secret")}, HttpOutcome::Failed},
        {{.url = "secret"}, HttpOutcome::Failed},
        {{.url = server.Url("/"), .headers = {{"A", "b\r\nC: secret"}}}, HttpOutcome::Failed},
    };
    for (const auto& [request, outcome] : cases) {
        const HttpResponse response = http.Fetch(request);
        EXPECT_EQ(response.outcome, outcome) << request.url;
        EXPECT_THAT(response.error, AllOf(Not(IsEmpty()), Not(HasSubstr("secret"))));
    }
    // The refusal has to come before the request is sent, or the key in the link would have
    // reached the stranger.
    EXPECT_THAT(stranger.Requests(), IsEmpty());
}

TEST_F(HttpClientTest, AHangingRequestHoldsUpNoOtherAndEndsWhenLetGo) {
    server.Serve("/slow", {.hangs = true});
    server.Serve("/quick", {});
    std::atomic<int> cancelled = 0;
    const auto count = [&](const HttpResponse& response) { cancelled += response.outcome == HttpOutcome::Cancelled; };
    HttpCall call = http.Start({.url = server.Url("/slow")}, count);
    EXPECT_TRUE(http.Fetch({.url = server.Url("/quick")}).Ok());
    EXPECT_FALSE(call.IsDone());
    EXPECT_TRUE(busy.IsBusy());

    // Letting go of the call cancels the request. Its callback must have run by the time the count
    // is idle, because the next line reads the result.
    call = {};
    EXPECT_TRUE(busy.WaitUntilIdle(5s));
    EXPECT_EQ(cancelled, 1);

    // The client is a temporary and is destroyed at the end of this statement with its request
    // still hanging. That must finish the call at once and give back its place in the count.
    call = HttpClient(busy).Start({.url = server.Url("/slow")});
    EXPECT_TRUE(call.IsDone());
    EXPECT_FALSE(busy.IsBusy());
}

TEST_F(HttpClientTest, FilesAreReadOnlyWhenAskedForAndRedirectsNeverLeadDown) {
    const TempFolder folder;
    // The name is chosen to need encoding: unencoded, "#" or "?" would cut the path short and
    // "%41" would be read as "A".
    Files::Replace(folder / "a #%41?.txt", "private");
    const std::string link = Url::OfFile(folder / "a #%41?.txt");
    EXPECT_EQ(http.Fetch({.url = link, .allowFile = true}).body, "private");
    EXPECT_FALSE(http.Fetch({.url = link}).Ok());
    EXPECT_FALSE(http.Fetch({.url = link + "x", .allowFile = true}).Ok());

    TestWebServer plain(TestWebServer::Scheme::Http);
    plain.Serve("/", {});
    server.Serve("/", {});
    // Files are allowed in these requests too, so a redirect to a file is refused for being a
    // redirect. Moving up from http to https is the one step that may be followed.
    const auto follows = [&](TestWebServer& from, const std::string& to) {
        from.Serve("/moved", {.status = 302, .headers = {{"Location", to}}});
        return http.Fetch({.url = from.Url("/moved"), .allowFile = true}).Ok();
    };
    EXPECT_TRUE(follows(plain, server.Url("/")));
    EXPECT_FALSE(follows(server, plain.Url("/")));
    EXPECT_FALSE(follows(plain, link));
}

}  // namespace
}  // namespace hoplark
