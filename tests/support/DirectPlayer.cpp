/*
 * Plays a second device by sending the backend plain HTTP requests, without a game around it. The
 * constructor registers the device and keeps the answer in `record_`, from which each later
 * request takes its key and each transaction its seed. Failures are reported as test expectations,
 * so a refused request marks the test as failed and the calls go on.
 */
#include "support/DirectPlayer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "backend/protocol/Sequence.h"
#include "platform/Base36.h"

namespace hoplark {
namespace {

// A body that is not JSON becomes an empty `Json`.
Json Parse(const HttpResponse& response) {
    EXPECT_EQ(response.status, 200) << response.body;
    return Json::TryParse(response.body).value_or(Json());
}

}  // namespace

DirectPlayer::DirectPlayer(TestBackend& backend, uint32_t integrityKey, const std::string& name)
    : backend_(backend), integrityKey_(integrityKey) {
    // The order matters: the certificate has to be known before the first request, and `Profile`
    // reads `record_`, which the registration fills.
    http_.SetExtraCaFile(backend.CaFile());
    record_ = Post("/profile/create?deviceModel=Test", "{}");
    backend.SetVariable(Profile(), "PlayerName", name, 1);
}

Json DirectPlayer::Get(const std::string& path, const std::string& query) {
    // Unlike in `Transact`, no separator is added before `query`, so a query that is not empty has
    // to begin with "&".
    return Parse(http_.Fetch({.url = backend_.Url() + path + "?" + Key() + query}));
}

void DirectPlayer::Transact(const std::string& path, const std::string& query) {
    const auto seed = static_cast<uint32_t>(Base36::Decode(record_["seed"].AsText()));
    // The first transaction is number 0. The number is used up even if the backend refuses it, and
    // the same one goes into both `counter` and `sequence`.
    const int number = counter_++;
    const std::string sequence = Base36::Encode(TransactionSequence(number, seed, integrityKey_));
    const Json reply =
        Post(fmt::format("{}?counter={}&sequence={}&timestamp=1000&{}&{}", path, number, sequence, Key(), query), "{}");
    // A refusal can come with status 200, which `Parse` accepts, so the body is checked as well.
    EXPECT_FALSE(reply.Has("error")) << path << ": " << reply.Write();
}

std::string DirectPlayer::Key() const {
    return "device=" + record_["device"].AsText() + "&key=" + record_["key"].AsText();
}

Json DirectPlayer::Post(const std::string& target, const std::string& body) {
    return Parse(http_.Fetch({.url = backend_.Url() + target, .body = body}));
}

}  // namespace hoplark
