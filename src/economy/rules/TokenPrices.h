#pragma once

#include <array>

#include "backend/protocol/GameTypes.h"
#include "backend/protocol/VarointData.h"

namespace hoplark {

class Json;

/// What each difficulty of each mini-game costs in LarkTokens to unlock, from the tuning document "tokenunlock", and
/// the rules of unlocking one. 0 is free; a negative price can never be paid.
class TokenPrices {
public:
    /// Stands for a difficulty without a price: no balance reaches it in play.
    static constexpr int kNoPrice = 1073741823;

    /// Reads the member "games", an array by game type of arrays by difficulty. ZoviDuve keeps no price whatever the
    /// document says, and an element that is no integer keeps none either.
    void Read(const Json& tokenunlock);

    /// `kNoPrice` for a game or difficulty that does not exist.
    int GetRequiredTokens(int gameType, int difficulty) const;
    static bool IsGameUnlocked(const VarointData& block, int gameType, int difficulty);
    /// Affordable, not yet unlocked, and Easy or the next one above an unlocked difficulty.
    bool CanUnlockGame(const VarointData& block, int gameType, int difficulty) const;
    /// Spends the tokens and unlocks, if `CanUnlockGame`.
    bool UnlockGame(VarointData& block, int gameType, int difficulty) const;

private:
    static bool Exists(int gameType, int difficulty);

    using Row = std::array<int, kGameDifficulties>;
    std::array<Row, kGameTypes> prices_ = Filled();

    static std::array<Row, kGameTypes> Filled();
};

}  // namespace hoplark
