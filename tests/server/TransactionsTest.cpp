/*
 * Tests the numbering that lets a game repeat a transaction without its effect happening twice.
 * Each device has a counter of the next number it may use; a number below it is answered as
 * processed but not applied again, and one above it is turned down. The tests cover lost replies,
 * restarts, simultaneous copies, refusals, malformed requests and a failing database, and then
 * read the backend's state directly.
 */
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using Transactions = ServerTest;

TEST_F(Transactions, EachNumberIsAppliedOnceThroughLostRepliesAndRestarts) {
    const Player player = Register();
    // The survey is stored but its reply is lost, so the client sees a failure and has to ask
    // again with the same number.
    backend.Sabotage([](const auto&) { return TestBackend::Fault::LoseReply; });
    EXPECT_FALSE(Send("/survey/submit?name=a&data=1&" + player.Numbered(0) + "&" + player.Key(), "{}").Ok());
    backend.Sabotage({});
    backend.Restart();
    EXPECT_EQ(Transact(player, 0, "/survey/submit?name=a&data=1&")["processed"], 1);
    EXPECT_EQ(Transact(player, 1, "/survey/submit?name=b&data=1&")["processed"], 1);
    // Number 0 is long used, so survey "c" is reported as processed and dropped. The counter stays
    // at 2.
    EXPECT_EQ(Transact(player, 0, "/survey/submit?name=c&data=1&")["processed"], 1);
    EXPECT_THAT(backend.Surveys(player.Profile()), ElementsAre("a", "b"));
    EXPECT_EQ(Get("/profile/counter?device=" + player.Device())["counter"], 2);
}

TEST_F(Transactions, CopiesThatArriveTogetherAreAppliedOnce) {
    const Player player = Register();
    const std::string url = backend.Url() + "/survey/submit?name=a&data=1&" + player.Numbered(0) + "&" + player.Key();
    std::vector<HttpCall> calls;
    // All twelve are started before the first reply is awaited, so the copies can overlap in the
    // backend.
    for (int copy = 0; copy < 12; ++copy) calls.push_back(http.Start({.url = url, .body = "{}"}));
    for (const HttpCall& call : calls) EXPECT_EQ(Accepted(call.Response())["processed"], 1);
    EXPECT_THAT(backend.Surveys(player.Profile()), ElementsAre("a"));
}

// If a refused transaction kept its number, a game repeating it would be stuck there for good.
TEST_F(Transactions, ARefusedOneUsesUpItsNumber) {
    const Player player = Register();
    const std::pair<std::string, std::string> refused[] = {
        {"/no/such/handler?", "{}"},
        {"/profile/create?", "{}"},
        {"/variables/set?value=1&", "{}"},
        {"/variables/set?name=--&value=1&", "{}"},
        {"/survey/submit?name=a&data=%7B&", "{}"},
        {"/profile/link?source=1&", "{broken"},
        {"/profile/link?source=1&", R"({"data": "forged"})"},
        {"/profile/unlink?source=x&", "{}"},
    };
    int number = 0;
    for (const auto& [start, body] : refused) {
        const Json reply = Transact(player, number++, start, body);
        EXPECT_EQ(reply["processed"], 1) << start;
        EXPECT_TRUE(reply.Has("error")) << start;
        // The number was already raised in the call, so it now equals the counter expected: 1
        // after number 0 was refused.
        EXPECT_EQ(backend.Counter(player.Device()), number) << start;
    }
    // None of the refusals left a variable, a changed block or a second profile behind.
    EXPECT_EQ(backend.Variables(player.Profile()).Size(), 0u);
    EXPECT_EQ(backend.Block(player.Profile()), VarointData());
    EXPECT_EQ(backend.ProfileCount(), 1);
    EXPECT_FALSE(Transact(player, number, "/nop?").Has("error"));
}

TEST_F(Transactions, WhatIsMalformedOrNotAuthenticChangesNothing) {
    const Player player = Register();
    const Player other = Register();
    const std::string set = "/variables/set?name=a&value=1&";
    // The number is right for this player, so the 401 cases below fail by their credentials alone.
    // Number 0 stays the expected one through the whole table, because no case may be applied.
    const std::string good = set + player.Numbered(0) + "&";
    const std::string key = player.Key();
    const struct {
        int status;
        std::string target;
        // A case that names no body sends "{}"; std::nullopt sends none.
        std::optional<std::string> body = "{}";
    } cases[] = {
        {401, good},
        {401, good + "device=" + player.Device()},
        {401, good + "device=" + player.Device() + "&key=" + other.record["key"].AsText()},
        {401, good + "token=guess"},
        {403, set + other.Numbered(0) + "&" + key},
        {409, set + player.Numbered(1) + "&" + key},
        {400, set + player.Numbered(-1) + "&" + key},
        {400, set + "timestamp=1&" + key},
        {405, good + key, std::nullopt},
        {413, good + key, std::string(HttpsListener::kMaxBodyBytes + 1, ' ')},
        {414, good + key + "&padding=" + std::string(9000, 'x'), std::nullopt},
        {400, "/variables/write?name=a&value=1&timestamp=soon&" + key},
        {400, "/profile/create?", "[1"},
        {405, "/profile/create?", std::nullopt},
        {401, "/profile/code?"},
        {401, "/tuning/acks?token=guess"},
        {401, "/variables/read?device=" + player.Device(), std::nullopt},
        {400, "/profile/counter?device=1", std::nullopt},
        {404, "/../backend.sqlite", std::nullopt},
    };
    // The target is cut to 200 characters because one case pads it with 9000.
    for (const auto& [status, target, body] : cases)
        EXPECT_EQ(Send(target, body).status, status) << target.substr(0, 200);
    // A chunked request states no length in advance, so the limit has to be noticed while the body
    // arrives. Only failure is expected, not a particular status.
    const HttpRequest chunked{.url = backend.Url() + good + key,
                              .body = std::string(HttpsListener::kMaxBodyBytes + 1, ' '),
                              .headers = {{"Transfer-Encoding", "chunked"}}};
    EXPECT_FALSE(http.Fetch(chunked).Ok());

    EXPECT_EQ(backend.Counter(player.Device()), 0);
    EXPECT_EQ(backend.Variables(player.Profile()).Size(), 0u);
    // The two registered above and no more.
    EXPECT_EQ(backend.ProfileCount(), 2);
}

// The survey and the counter must be stored together or not at all; a survey kept without its
// count would be stored twice on the retry.
TEST_F(Transactions, AnEffectIsUndoneIfTheCounterCannotFollow) {
    const Player player = Register();
    Database database(BackendService::DatabaseIn(backend.Folder()));
    // Makes each update of a device row fail. In SQLite, ABORT undoes just the failing statement,
    // so a survey written earlier in the transaction goes only if the backend rolls the whole
    // back.
    database.Run("CREATE TRIGGER jam BEFORE UPDATE ON devices BEGIN SELECT RAISE(ABORT, 'jammed'); END");
    EXPECT_EQ(Send("/survey/submit?name=a&data=1&" + player.Numbered(0) + "&" + player.Key(), "{}").status, 500);
    EXPECT_THAT(backend.Surveys(player.Profile()), ElementsAre());
    database.Run("DROP TRIGGER jam");
    // The counter never moved, so the same number is good again once the trigger is gone.
    Transact(player, 0, "/survey/submit?name=a&data=1&");
    EXPECT_THAT(backend.Surveys(player.Profile()), ElementsAre("a"));
}

TEST_F(Transactions, AThousandDoNotWaitForDelayedPackets) {
    const Player player = Register();
    const Clock watch;
    for (int number = 0; number < 1000; ++number) Transact(player, number, "/variables/set?name=a&value=1&");
    EXPECT_EQ(backend.Counter(player.Device()), 1000);
    // A stalled packet costs 40 ms each time; the limit leaves room for a busy machine.
    EXPECT_LT(watch.ElapsedMs(), 30000);
}

}  // namespace
}  // namespace hoplark
