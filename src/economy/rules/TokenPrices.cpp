/*
 * Keeps a table of token prices by game type and difficulty, and applies unlocks to the player's
 * integer block. Read rebuilds the table from the tuning, and the queries and unlocks consult it
 * afterwards, passing both indices through Exists before they touch an array. UnlockGame changes
 * the block only once CanUnlockGame agrees.
 */
#include "economy/rules/TokenPrices.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {

std::array<TokenPrices::Row, kGameTypes> TokenPrices::Filled() {
    std::array<Row, kGameTypes> prices{};
    for (Row& row : prices) row.fill(kNoPrice);
    return prices;
}

void TokenPrices::Read(const Json& tokenunlock) {
    // Refilling first means that a game or difficulty which the new document leaves out loses the
    // price of an earlier read.
    prices_ = Filled();
    const std::vector<Json>& games = tokenunlock["games"].Items();
    for (size_t g = 0; g < games.size() && g < prices_.size(); ++g) {
        if (g == static_cast<size_t>(GameType::ZoviDuve)) continue;
        const std::vector<Json>& difficulties = games[g].Items();
        for (size_t d = 0; d < difficulties.size() && d < prices_[g].size(); ++d) {
            const auto price = Strings::Parse<int>(difficulties[d].AsText());
            if (price) {
                prices_[g][d] = *price;
            } else {
                Log::Error("The token price of game {} at difficulty {} is not a whole number", g, d);
            }
        }
    }
}

bool TokenPrices::Exists(int gameType, int difficulty) {
    return gameType >= 0 && gameType < kGameTypes && difficulty >= 0 && difficulty < kGameDifficulties;
}

int TokenPrices::GetRequiredTokens(int gameType, int difficulty) const {
    return Exists(gameType, difficulty) ? prices_[gameType][difficulty] : kNoPrice;
}

bool TokenPrices::IsGameUnlocked(const VarointData& block, int gameType, int difficulty) {
    // Each difficulty is one bit: a GameUnl of 5, binary 101, has difficulties 0 and 2 unlocked
    // but not 1.
    return Exists(gameType, difficulty) && (block.GameUnl[gameType] >> difficulty & 1) != 0;
}

bool TokenPrices::CanUnlockGame(const VarointData& block, int gameType, int difficulty) const {
    if (!Exists(gameType, difficulty)) return false;
    const int price = prices_[gameType][difficulty];
    // Without the test for a negative price, any balance of 0 or more would pass, and the
    // subtraction in UnlockGame would add tokens.
    if (price < 0 || block.LarkTokens < price || IsGameUnlocked(block, gameType, difficulty)) return false;
    return difficulty == 0 || IsGameUnlocked(block, gameType, difficulty - 1);
}

bool TokenPrices::UnlockGame(VarointData& block, int gameType, int difficulty) const {
    if (!CanUnlockGame(block, gameType, difficulty)) return false;
    block.GameUnl[gameType] |= 1 << difficulty;
    block.LarkTokens -= prices_[gameType][difficulty];
    return true;
}

}  // namespace hoplark
