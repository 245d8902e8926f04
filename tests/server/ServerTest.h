/*
 * Fixture for tests that drive a running backend over HTTPS. Register creates a profile and keeps
 * the reply as a Player, whose Numbered and Key build the query that Transact posts. Get and Post
 * pass their reply through Accepted, which expects status 200 and a JSON object, so a test that
 * wants another status has to call Send.
 */
#pragma once

#include <gmock/gmock.h>

#include "backend/protocol/Sequence.h"
#include "platform/Base36.h"
#include "platform/http/HttpClient.h"
#include "support/LogCapture.h"
#include "support/TestBackend.h"

namespace hoplark {

/// Talks to the backend over HTTPS the way a game does, and in ways that no game would.
class ServerTest : public testing::Test {
protected:
    // Above 2147483647, so it fits an unsigned 32-bit integer but not a signed one. The backend
    // below is started with the same number.
    static constexpr uint32_t kIntegrityKey = 4000000000;

    /// A device record.
    struct Player {
        Json record;

        std::string Device() const { return record["device"].AsText(); }
        std::string Profile() const { return record["profile"].AsText(); }
        std::string Key() const { return "device=" + Device() + "&key=" + record["key"].AsText(); }
        // The sequence comes from the number, this player's own seed and the key, so a query made
        // for one player does not fit another. The timestamp takes no part in it.
        std::string Numbered(int number, int64_t timestamp = 1000) const {
            const auto seed = static_cast<uint32_t>(Base36::Decode(record["seed"].AsText()));
            return fmt::format("counter={}&sequence={}&timestamp={}", number,
                               Base36::Encode(TransactionSequence(number, seed, kIntegrityKey)), timestamp);
        }
    };

    ServerTest() { http.SetExtraCaFile(backend.CaFile()); }

    HttpResponse Send(const std::string& target, std::optional<std::string> body = {}) {
        return http.Fetch({.url = backend.Url() + target, .body = std::move(body)});
    }
    Json Get(const std::string& target) { return Accepted(Send(target)); }
    Json Post(const std::string& target, const std::string& body = "{}") { return Accepted(Send(target, body)); }
    Player Register() { return {Post("/profile/create?deviceModel=Test")}; }
    /// `start` ends with "?" or "&".
    Json Transact(const Player& player, int number, const std::string& start, const std::string& body = "{}") {
        return Post(start + player.Numbered(number) + "&" + player.Key(), body);
    }

    static Json Accepted(const HttpResponse& response) {
        EXPECT_EQ(response.status, 200) << response.error << response.body;
        const Json reply = Json::TryParse(response.body).value_or(Json());
        EXPECT_TRUE(reply.IsObject());
        return reply;
    }

    // Members are built in this order: the log is there before the backend starts, and the client
    // comes last because it is made from `busy` and the constructor body gives it the backend's CA
    // file.
    LogCapture log;
    TestBackend backend{{fmt::format("integrityKey={}", kIntegrityKey), "signInSecret=sesame"},
                        CalendarTime::ParseIso("2025-03-01")};
    BusyCount busy;
    HttpClient http{busy};
};

}  // namespace hoplark
