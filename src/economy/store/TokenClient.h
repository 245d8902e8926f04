#pragma once

#include "core/singletons/SceneSingleton.h"
#include "economy/rules/TokenPrices.h"

namespace hoplark {

class ProfileClient;

/// What each difficulty of each mini-game costs in LarkTokens, and the unlocking of one for the player. Free
/// difficulties unlock themselves once the prices are read.
class TokenClient : public SceneSingleton<TokenClient> {
public:
    bool IsReady() const { return isReady_; }

    int GetRequiredTokens(int gameType, int difficulty) const {
        return prices_.GetRequiredTokens(gameType, difficulty);
    }
    int GetRequiredTokens(GameType gameType, GameDifficulty difficulty) const {
        return GetRequiredTokens(static_cast<int>(gameType), static_cast<int>(difficulty));
    }
    bool IsGameUnlocked(int gameType, int difficulty) const;
    bool IsGameUnlocked(GameType gameType, GameDifficulty difficulty) const {
        return IsGameUnlocked(static_cast<int>(gameType), static_cast<int>(difficulty));
    }
    bool CanUnlockGame(int gameType, int difficulty) const;
    bool CanUnlockGame(GameType gameType, GameDifficulty difficulty) const {
        return CanUnlockGame(static_cast<int>(gameType), static_cast<int>(difficulty));
    }
    /// Spends the tokens, unlocks and queues "/tokens/use"; false, with a warning, when the rules forbid it.
    bool UnlockGame(int gameType, int difficulty);
    bool UnlockGame(GameType gameType, GameDifficulty difficulty) {
        return UnlockGame(static_cast<int>(gameType), static_cast<int>(difficulty));
    }

    const TokenPrices& Prices() const { return prices_; }

    void OnCreate() override { Start(StartUp()); }

private:
    Routine StartUp();
    void UnlockFreeGames();

    Ref<ProfileClient> profileClient;
    TokenPrices prices_;
    bool isReady_ = false;
};

}  // namespace hoplark
