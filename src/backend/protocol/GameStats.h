#pragma once

#include <array>
#include <vector>

#include "backend/protocol/GameTypes.h"

namespace hoplark {

class Json;

/// What happened in one mini-game: its result and what the player did. The game sends it with the reward of the game
/// as the "gamestats" document, and the backend reads it back to grant the same reward and count the same progress.
struct GameStats {
    static constexpr int CoinKinds = 13;
    static constexpr int ShardKinds = 4;
    static constexpr int TrickKinds = 8;
    static constexpr int DunkKinds = static_cast<int>(DunkAccuracy::Nb);
    static constexpr int FruitKinds = 4;
    static constexpr float ScoreProgressStep = 5;  ///< seconds between two samples of `scoreProgress`

    GameType gameType = GameType::Zoveze;
    GameDifficulty difficulty = GameDifficulty::Medium;
    GameRanking ranking = GameRanking::Failed;
    int powerStatValue = 0;  ///< what the outfit adds
    int speedStatValue = 0;
    int score = 0;      ///< without the bonus for time to spare
    int time = 0;       ///< milliseconds played, pauses left out
    int remaining = 0;  ///< milliseconds left on the clock
    std::vector<int> scoreProgress;
    int jumped = 0;
    int actions = 0;  ///< presses of the action button
    int wallBounces = 0;
    std::array<int, CoinKinds> coinCount{};
    BodyPart bodyPartHit = BodyPart::Head;
    DodgeBall ballHit = DodgeBall::Normal;
    std::array<int, ShardKinds> shardCount{};
    int ballsDodged = 0;
    int wave = 0;
    std::array<int, TrickKinds> tricksCount{};
    int tricksFailed = 0;
    int basketJumpers = 0;  ///< dunkers sent
    int ballsThrown = 0;
    std::array<int, DunkKinds> dunkCount{};  ///< by `DunkAccuracy`
    DunkAccuracy dunkFinal = DunkAccuracy::Failed;
    int highestCombo = 0;
    int smoothiesMade = 0;
    std::array<int, FruitKinds> fruitCount{};  ///< by colour
    int superFruitCount = 0;

    /// The "gamestats" document: every value a decimal integer, the members of "game" by game type. For basketball it
    /// first sets `dunkCount[Failed]` to the dunkers that did not score, so record and document agree.
    Json ToJSON();
    /// Reads what `ToJSON` wrote; what is missing or unreadable reads as 0, and an enumeration out of range as its
    /// first value.
    void FromJSON(const Json& document);

    bool operator==(const GameStats&) const = default;
};

}  // namespace hoplark
