/*
 * Translates between finished games and quest counters in both directions. One way, a game's
 * statistics become amounts on the config's counter groups, which `QuestCounting` can then apply;
 * the other way, the lifetime counts tell which star rank was reached. Both rely on the same grid
 * of cells by game, difficulty and rank.
 */
#include "progression/rules/GameProgress.h"

namespace hoplark {
namespace {

template <size_t N, size_t M>
void AddEach(QuestProgress& progress, const QuestConfig::Groups<N>& groups, const std::array<int, M>& amounts) {
    // The lengths are deduced apart, so a statistic that does not match its groups one to one
    // stops the build.
    static_assert(N == M);
    for (size_t k = 0; k < N; ++k) {
        if (amounts[k] > 0) progress.Add(groups[k], amounts[k]);
    }
}

}  // namespace

QuestProgress GameQuestProgress(const QuestConfig& config, const GameStats& stats) {
    QuestProgress progress;
    const int game = static_cast<int>(stats.gameType);
    // The game type indexes the config's arrays below, so a value outside them counts nothing at
    // all.
    if (game < 0 || game >= kGameTypes) return progress;
    progress.Add(config.GetGameCounter(stats.gameType, stats.difficulty, stats.ranking), 1);
    progress.Add(config.GameJumpCounters[game], stats.jumped);
    // Whole seconds only: 2500 gives 2, and the rest is dropped.
    progress.Add(config.GameTimeCounters[game], stats.time / 1000);
    switch (stats.gameType) {
        case GameType::Zoveze:
            AddEach(progress, config.ShardCounters, stats.shardCount);
            if (stats.ballsDodged > 0) progress.Add(config.DodgeBallsCounter, stats.ballsDodged);
            break;
        case GameType::DudezevAvez: AddEach(progress, config.CoinCounters, stats.coinCount); break;
        case GameType::BasketBall:
            AddEach(progress, config.BasketDunkCounters, stats.dunkCount);
            progress.Add(config.BasketDunkFinalCounters[static_cast<int>(stats.dunkFinal)], 1);
            break;
        case GameType::RezureReze: AddEach(progress, config.FlippyTrickCounters, stats.tricksCount); break;
        default: break;
    }
    return progress;
}

GameRanking BestRanking(const VarointData& block, const QuestConfig& config, GameType game, GameDifficulty difficulty) {
    const int g = static_cast<int>(game), d = static_cast<int>(difficulty);
    if (g < 0 || g >= kGameTypes || d < 0 || d >= kGameDifficulties) return GameRanking::Failed;
    // Goes from the highest rank down, so the first cell with a count is the best. Rank 0 is not
    // looked up, as it is the answer when nothing is found.
    for (int r = kGameRankings - 1; r >= 1; --r) {
        const auto ranking = static_cast<GameRanking>(r);
        const CounterGroup& group = config.GetGameCounter(game, difficulty, ranking);
        if (group.empty()) continue;
        // Only the first counter speaks for the cell. If another event feeds that counter too, its
        // counts would pass for this rank.
        const int counter = static_cast<int>(group.front());
        if (counter > 0 && counter < VarointData::QuestCountNb && block.QuestCount[counter] > 0) return ranking;
    }
    return GameRanking::Failed;
}

}  // namespace hoplark
