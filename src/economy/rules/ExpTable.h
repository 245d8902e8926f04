#pragma once

#include <array>

#include "backend/protocol/GameTypes.h"

namespace hoplark {

class Json;

/// The scores that earn one, two and three stars in a game at a difficulty.
struct StarScores {
    float OneStarScore = 0;
    float TwoStarScore = 0;
    float ThreeStarScore = 0;
};

/// For every mini-game, difficulty and star rank: the scores that earn the stars, and the experience that a finished
/// game pays. Read from the tuning document "exptable"; the star bar, the placeholder score lists and the reward of a
/// game all take their figures from here.
class ExpTable {
public:
    static constexpr int kStars = 3;

    /// Elements that are missing read as 0. A document of the wrong shape is logged, and what was read stays.
    void fromJSON(const Json& document);

    /// The score that star rank 1 to 3 needs; 0 for any other rank.
    int GetStarScore(GameType game, GameDifficulty difficulty, int ranking) const;
    /// Experience of a finished game: the rank's base, and its factor for each point above the rank's threshold
    /// (below it, for a score that falls short), cut toward zero.
    int CalcExp(GameType game, GameDifficulty difficulty, GameRanking ranking, int score) const;

    /// The highest rank whose threshold the score, cut to a whole number, reaches.
    GameRanking CurrentRank(GameType game, GameDifficulty difficulty, float score) const;
    StarScores CurrentStarScores(GameType game, GameDifficulty difficulty) const;

private:
    template <class T, size_t N>
    using Grid = std::array<std::array<std::array<T, N>, kGameDifficulties>, kGameTypes>;

    Grid<int, kStars> starScore{};            ///< index rank - 1
    Grid<int, kGameRankings> expBase{};       ///< by rank, failed included
    Grid<double, kGameRankings> expFactor{};  ///< experience per point of score
};

}  // namespace hoplark
