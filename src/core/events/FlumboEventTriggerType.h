#pragma once

#include <cstdint>

namespace hoplark {

/// What a mini-game announces to its scene. Content may give the numbers, so they never change.
enum class FlumboEventTriggerType : int32_t {
    Unused = 0,
    GameStart = 1,
    TimerStart = 2,
    OutOfTimeCountdownStart = 3,
    OutOfTimeCountdownEnd = 4,
    OutOfTimeCountdownPulseWarning = 5,
    GameEndWithNewHighScore = 6,
    GameEndWithNoHighScore = 7,
    GameOver = 8,
    ShowGameResult = 9,
    CoinBronzeToDiamond = 10,
    CoinBronzeQuadruple = 11,
    CoinSilverQuadruple = 12,
    CoinGoldTripple = 13,
    CoinSponsord01 = 14,
    CoinSponsord02 = 15,
    CoinSponsord03 = 16,
    CoinSponsordEnd = 17,
    CoinTimeFrozenStart = 18,
    CoinTimeFrozenEnd = 19,
    CoinMagnetStart = 20,
    CoinMagnetEnd = 21,
    RagdollHit = 22,
    ClearBoard = 23,
    ClearGame = 24,
    ContinueGame = 25,
    BonusTime = 26,
    EndTimeBonus = 27,
};

}  // namespace hoplark
