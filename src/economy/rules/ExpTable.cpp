/*
 * Turns a score into stars and experience from tables kept per game, difficulty and ranking.
 * fromJSON fills starScore, expBase and expFactor from one document, and the queries index them
 * with the enums' numeric values once InRange has accepted them. Rankings 1 to kStars have a star
 * threshold, stored one slot lower, while bases and factors also have a place for ranking 0.
 */
#include "economy/rules/ExpTable.h"

#include <cmath>

#include "platform/Json.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

bool InRange(GameType game, GameDifficulty difficulty) {
    const int g = static_cast<int>(game), d = static_cast<int>(difficulty);
    return g >= 0 && g < kGameTypes && d >= 0 && d < kGameDifficulties;
}

/// A table of the document has a row of ranks for each game and difficulty.
bool Shaped(const Json& table) {
    if (!table.IsArray() || table.Size() != kGameTypes) return false;
    for (const Json& game : table.Items()) {
        if (!game.IsArray() || game.Size() != kGameDifficulties) return false;
        for (const Json& ranks : game.Items()) {
            if (!ranks.IsArray()) return false;
        }
    }
    return true;
}

}  // namespace

void ExpTable::fromJSON(const Json& document) {
    const Json& stars = document["starScore"];
    const Json& bases = document["expBase"];
    const Json& factors = document["expFactor"];
    for (int g = 0; g < kGameTypes; ++g) {
        for (int d = 0; d < kGameDifficulties; ++d) {
            for (int r = 0; r < kGameRankings; ++r) {
                // Ranking 0 has no threshold, so ranking 1 is stored in slot 0 and the star rows
                // are one shorter than the others.
                if (r > 0) starScore[g][d][r - 1] = stars[g][d][r - 1].AsInt();
                expBase[g][d][r] = bases[g][d][r].AsInt();
                expFactor[g][d][r] = factors[g][d][r].AsDouble();
            }
        }
    }
    // The shape check decides only whether the error is logged; the values read above stay in the
    // tables.
    if (!Shaped(stars) || !Shaped(bases) || !Shaped(factors)) Log::Error("Failed to load exp table");
}

int ExpTable::GetStarScore(GameType game, GameDifficulty difficulty, int ranking) const {
    // The 0 given for bad arguments looks just like a real threshold of 0, so a caller that must
    // tell them apart has to check the range itself.
    if (!InRange(game, difficulty) || ranking < 1 || ranking > kStars) return 0;
    return starScore[static_cast<int>(game)][static_cast<int>(difficulty)][ranking - 1];
}

int ExpTable::CalcExp(GameType game, GameDifficulty difficulty, GameRanking ranking, int score) const {
    const int r = static_cast<int>(ranking);
    if (!InRange(game, difficulty) || r < 0 || r >= kGameRankings) return 0;
    const int g = static_cast<int>(game), d = static_cast<int>(difficulty);
    const int threshold = r >= 1 ? starScore[g][d][r - 1] : 0;
    // With base 100, factor 0.5 and threshold 200, a score of 251 gives 25.5 extra, cut to 25, and
    // 125 in total. A score of 190 gives -5 and so 95. Subtracting as doubles keeps extreme scores
    // from overflowing an int.
    const double extra = expFactor[g][d][r] * (static_cast<double>(score) - threshold);
    return expBase[g][d][r] + static_cast<int>(std::trunc(extra));
}

GameRanking ExpTable::CurrentRank(GameType game, GameDifficulty difficulty, float score) const {
    // A game of no kind of its own has no thresholds, and zero ones would give it every star.
    if (!InRange(game, difficulty)) return GameRanking::Failed;
    // Fractions are dropped before comparing, so 199.9 does not reach a threshold of 200. The
    // 64-bit type leaves room for scores beyond the range of int.
    const auto whole = static_cast<int64_t>(std::trunc(score));
    // Runs from the highest star down, so the first threshold met is the best one. With thresholds
    // 100, 200 and 300, a score of 250 fails the third and returns ranking 2.
    for (int r = kStars; r >= 1; --r) {
        if (whole >= GetStarScore(game, difficulty, r)) return static_cast<GameRanking>(r);
    }
    return GameRanking::Failed;
}

StarScores ExpTable::CurrentStarScores(GameType game, GameDifficulty difficulty) const {
    // A game or difficulty outside the tables yields three zeros.
    return {static_cast<float>(GetStarScore(game, difficulty, 1)),
            static_cast<float>(GetStarScore(game, difficulty, 2)),
            static_cast<float>(GetStarScore(game, difficulty, 3))};
}

}  // namespace hoplark
