/*
 * Answers questions about the shop at the current time from a price list read out of the tuning.
 * StartUp waits for the profile before Synchronize fills the list.
 */
#include "economy/store/StoreClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "economy/ProfileReady.h"
#include "platform/Log.h"

namespace hoplark {

bool StoreClient::IsUnlocked(int idx) const {
    return prices_.IsUnlocked(idx, WebUtilities::UnixEpochMilliseconds());
}

bool StoreClient::IsDiscounted(int idx) const {
    return prices_.IsDiscounted(idx, WebUtilities::UnixEpochMilliseconds());
}

int StoreClient::GetPrice(int idx) const {
    return prices_.GetPrice(idx, WebUtilities::UnixEpochMilliseconds());
}

Routine StoreClient::StartUp() {
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    // Synchronize uses the client's tuning, so it has to come after this wait.
    co_await Until([&] { return ProfileReady(profileClient); });
    Synchronize();
}

void StoreClient::Synchronize() {
    const TuningDocuments::Document store = profileClient->Tuning().Find("store");
    if (!store) {
        Log::Error("Missing products table in store tuning data");
        // Without a document the list is emptied, so no prices of an earlier read stay in force.
        prices_ = {};
        return;
    }
    try {
        prices_.Read(*store);
        Log::Info("Finished synchronizing prices");
    } catch (const JsonError& error) {
        // Entries read before the error remain, so the shop may run with part of the list.
        Log::Error("The store's prices could not all be read: {}", error.what());
    }
}

}  // namespace hoplark
