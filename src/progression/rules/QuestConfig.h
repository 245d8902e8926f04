#pragma once

#include <array>
#include <utility>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "progression/rules/QuestCounter.h"

namespace hoplark {

class Json;

/// The counters that one kind of event feeds, in the order in which a quest's surplus carries on. A group is known by
/// its address in the one `QuestConfig`, not by what it holds.
using CounterGroup = std::vector<QuestCounter>;

/// Which counters each event of the game feeds, as the backend's tuning document "questconfig" sets them.
struct QuestConfig {
    template <size_t N>
    using Groups = std::array<CounterGroup, N>;
    /// By game type, difficulty and star rank. The first counter of a cell also tells the best rank reached.
    using GameGrid = std::array<std::array<Groups<kGameRankings>, kGameDifficulties>, kGameTypes>;

    Groups<kGameTypes> GameJumpCounters;
    Groups<kGameTypes> GameTimeCounters;
    GameGrid GameCounters;
    Groups<4> BasketDunkCounters;  ///< by `DunkAccuracy`
    Groups<4> BasketDunkFinalCounters;
    CounterGroup DodgeBallsCounter;
    CounterGroup TrashCounter;
    CounterGroup TrashFullCounter;
    Groups<7> LetterCounters;  ///< by the letter's place in the brand's name
    CounterGroup LetterCompleteCounter;
    Groups<13> CoinCounters;
    Groups<4> ShardCounters;
    Groups<8> FlippyTrickCounters;
    CounterGroup QuestCompletedCounter;
    CounterGroup LevelsGainedCounter;
    CounterGroup HighFiveSentCounter;
    CounterGroup HighFiveReceivedCounter;
    CounterGroup HighFiveMutualCounter;

    /// Fills every field from the document's "counters" object. Never fails: what cannot be read is an empty group.
    void FromJSON(const Json& counters);

    const CounterGroup& GetGameCounter(GameType game, GameDifficulty difficulty, GameRanking ranking) const {
        return GameCounters[static_cast<int>(game)][static_cast<int>(difficulty)][static_cast<int>(ranking)];
    }
};

/// What one event counts: amounts by group, in the order they were added. Groups come from one `QuestConfig`, which
/// must outlive this.
struct QuestProgress {
    std::vector<std::pair<const CounterGroup*, int>> counters;

    /// Adds to the amount of a group that is there already.
    void Add(const CounterGroup& group, int amount);
};

}  // namespace hoplark
