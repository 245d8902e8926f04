/*
 * Fetches a park's statistics and history and keeps the latest answer of each. The Synchronize
 * methods send a request and store it, OnFrame polls the stored requests, and the Take methods
 * turn a finished reply into data, set its ready flag and raise its change counter. Answers are
 * taken only while `IsReady` is set, and StartUp destroys the component if it is still unset once
 * the services are up.
 */
#include "lobby/kiosk/FranchiseClient.h"

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "backend/web/WebRequestResponse.h"
#include "economy/products/ProductDatabase.h"
#include "engine/scene/types/Schema.h"
#include "platform/Json.h"

namespace hoplark {

void FranchiseClient::Describe(Schema<FranchiseClient>& type) {
    type.Base<DebugBehaviour>()
        .Field("IsReady", &FranchiseClient::IsReady)
        .Field("productDatabase", &FranchiseClient::productDatabase)
        .Field("profileClient", &FranchiseClient::profileClient)
        .Action("SynchronizeStats", &FranchiseClient::SynchronizeStats)
        .Action("SynchronizeHistory", &FranchiseClient::SynchronizeHistory);
}

FranchiseClient::FranchiseClient() = default;
FranchiseClient::~FranchiseClient() = default;

void FranchiseClient::OnStart() {
    Start(StartUp());
}

Routine FranchiseClient::StartUp() {
    Stats = {};
    History = {};
    productDatabase = ProductDatabase::Instance();
    if (!productDatabase) co_return;
    // The wait also ends if the database goes away, so it cannot hang on a lost reference; the
    // same holds for the profile client below.
    co_await Until([this] { return !productDatabase || productDatabase->IsReady(); });
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    co_await Until([this] { return !profileClient || profileClient->ReadyForAction(); });
    // The park's lists are not asked for in the field: the client stands down, unless it has been made ready.
    if (!IsReady) Destroy();
}

// Hands over a finished request once and leaves the slot empty, so no reply is taken twice. An
// aborted request is dropped without a result, and one still under way stays where it is.
std::shared_ptr<WebRequestResponse> FranchiseClient::Ended(std::shared_ptr<WebRequestResponse>& request) {
    if (!request) return {};
    if (request->abort) {
        request.reset();
        return {};
    }
    if (!request->finished) return {};
    return std::move(request);
}

void FranchiseClient::OnFrame() {
    if (!IsReady) return;
    if (const auto stats = Ended(wrrStats)) TakeStats(stats->response);
    if (const auto history = Ended(wrrHistory)) TakeHistory(history->response);
}

void FranchiseClient::TakeStats(const Json& reply) {
    Stats = FranchiseStats::FromJSON(reply);
    for (const auto& [idx, count] : Stats.Gifts) DebugLog(fmt::format("Gift {} = {}", idx, count));
    StatsReady = true;
    // Rises with each answer taken, even when its content equals the last.
    ++StatsChanged;
}

void FranchiseClient::TakeHistory(const Json& reply) {
    try {
        History = FranchiseHistory::FromJSON(reply);
    } catch (const JsonError& error) {
        DebugLogWarning(fmt::format("The park's history could not be read: {}", error.what()));
        // An unreadable reply replaces the earlier history with an empty one and still counts as
        // an answer, so `HistoryReady` does not promise that there are entries.
        History = {};
    }
    HistoryReady = true;
    ++HistoryChanged;
}

void FranchiseClient::SynchronizeStats() {
    if (!profileClient) return;
    std::string url = "/franchise/stats?";
    profileClient->AppendDeviceKey(url);
    // Takes the place of any request still stored here, whose answer OnFrame then no longer sees.
    wrrStats = profileClient->SendRequest(std::move(url), false);
    // Once there is something to show, a failed refresh is let go rather than tried again.
    wrrStats->autoAbort = StatsReady;
    profileClient->RetryConnection();
}

void FranchiseClient::SynchronizeHistory() {
    if (!profileClient) return;
    std::string url = "/franchise/history?";
    profileClient->AppendDeviceKey(url);
    wrrHistory = profileClient->SendRequest(std::move(url), false);
    // False until a first answer has been taken, so the first request is not given up on failure.
    wrrHistory->autoAbort = HistoryReady;
    profileClient->RetryConnection();
}

}  // namespace hoplark
