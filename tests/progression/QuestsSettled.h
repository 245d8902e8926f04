#pragma once

#include "backend/ProfileClient.h"
#include "economy/gifts/GiftClient.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

/// Whether the quests and gifts have stopped fetching and every transaction is through, for a test to run until. Each
/// call has the profile client try its connection again, so that a queued transaction goes without waiting for its
/// timer.
inline bool QuestsSettled() {
    ProfileClient& client = *ProfileClient::Instance();
    client.RetryConnection();
    return !QuestClientPrivate::Instance()->IsFetching() && !GiftClient::Instance()->Synchronizing() &&
           client.WaitingTransactions() == 0;
}

}  // namespace hoplark
