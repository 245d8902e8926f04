/*
 * Loads the token prices once the profile is ready, unlocks what is free, and then reports itself
 * ready. An unlock is judged by the price rules, queued as a transaction for the backend, and only
 * then applied to the local block and saved.
 */
#include "economy/store/TokenClient.h"

#include "backend/ProfileClient.h"
#include "economy/ProfileReady.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace hoplark {

Routine TokenClient::StartUp() {
    profileClient = ProfileClient::Instance();
    if (!profileClient) co_return;
    co_await Until([&] { return ProfileReady(profileClient); });
    const TuningDocuments::Document tokenunlock = profileClient->Tuning().Find("tokenunlock");
    if (!tokenunlock) {
        Log::Error("Missing tokenunlock tuning data");
        // Ending here leaves isReady_ false and every price at kNoPrice, so nothing can be
        // unlocked.
        co_return;
    }
    prices_.Read(*tokenunlock);
    UnlockFreeGames();
    isReady_ = true;
}

/// In ascending order, so that a free Medium follows a free Easy in the same pass.
void TokenClient::UnlockFreeGames() {
    for (int g = 0; g < kGameTypes; ++g) {
        for (int d = 0; d < kGameDifficulties; ++d) {
            // Skipping what is already unlocked keeps UnlockGame from logging its warning for it
            // at each start.
            if (prices_.GetRequiredTokens(g, d) == 0 && !IsGameUnlocked(g, d)) UnlockGame(g, d);
        }
    }
}

bool TokenClient::IsGameUnlocked(int gameType, int difficulty) const {
    return profileClient && TokenPrices::IsGameUnlocked(profileClient->Varoint(), gameType, difficulty);
}

bool TokenClient::CanUnlockGame(int gameType, int difficulty) const {
    return profileClient && prices_.CanUnlockGame(profileClient->Varoint(), gameType, difficulty);
}

bool TokenClient::UnlockGame(int gameType, int difficulty) {
    if (!CanUnlockGame(gameType, difficulty)) {
        Log::Warning("Cannot unlock this game!");
        return false;
    }
    try {
        // Queued before the block is touched: if this throws, neither tokens nor unlock bits have
        // changed, and the local state does not run ahead of the queue.
        profileClient->PushTransaction("/tokens/use", fmt::format("gameType={}&difficulty={}", gameType, difficulty));
    } catch (const FileError& error) {
        Log::Error("The game could not be unlocked, since its tokens could not be queued: {}", error.what());
        return false;
    }
    prices_.UnlockGame(profileClient->Varoint(), gameType, difficulty);
    profileClient->SaveVarointCache();
    return true;
}

}  // namespace hoplark
