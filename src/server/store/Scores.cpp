/*
 * Stores one row for each score and answers the questions of the score lists in SQL. Ranked gives
 * a sorted list, which BestOfEach can thin to one row per player, while Favourite groups a single
 * player's rows.
 */
#include "server/store/Scores.h"

#include <set>

namespace hoplark::Scores {

void CreateTables(Database& database) {
    database.Run(
        "CREATE TABLE IF NOT EXISTS scores (profile TEXT NOT NULL, game INTEGER NOT NULL,"
        " difficulty INTEGER NOT NULL, park TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL,"
        " timestamp INTEGER NOT NULL)");
    database.Run("CREATE INDEX IF NOT EXISTS scores_by_game ON scores (game, difficulty, score)");
}

void Insert(Database& database, const Score& score) {
    database.Run("INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {score.profile, score.game, score.difficulty, score.park, score.score, score.time, score.timestamp});
}

// The numbered placeholders let the park be bound once and tested twice: "*" makes the condition
// true for every row, while "" matches the rows stored with an empty park.
std::vector<Score> Ranked(Database& database, int game, int difficulty, int64_t since, const std::string& park) {
    std::vector<Score> scores;
    const auto rows = database.Run(
        "SELECT profile, park, score, time, timestamp FROM scores WHERE game = ?1 AND difficulty = ?2"
        " AND timestamp >= ?3 AND (?4 = '*' OR park = ?4) ORDER BY score DESC, timestamp ASC, rowid ASC",
        {game, difficulty, since, park});
    for (const Database::Row& row : rows) {
        scores.push_back({row.Text(0), game, difficulty, row.Text(1), static_cast<int>(row.Integer(2)),
                          static_cast<int>(row.Integer(3)), row.Integer(4)});
    }
    return scores;
}

// Depends on the order of Ranked: insert reports false for a profile already seen, so each
// player's first row stays. From A 900, B 700, A 650 it keeps A 900 and B 700.
std::vector<Score> BestOfEach(std::vector<Score> ranked) {
    std::set<std::string> seen;
    std::erase_if(ranked, [&](const Score& score) { return !seen.insert(score.profile).second; });
    return ranked;
}

// Three games at 500 beat two at 900, since the count comes first. The grouping also makes a
// player without scores yield no row; max and count without it would yield one.
std::optional<Score> Favourite(Database& database, const std::string& profile) {
    const auto row = database.First(
        "SELECT game, difficulty, max(score), count(*) AS played FROM scores WHERE profile = ?"
        " GROUP BY game, difficulty ORDER BY played DESC, max(score) DESC, game, difficulty LIMIT 1",
        {profile});
    if (!row) return std::nullopt;
    // The row stands for a group of games, so park, time and timestamp keep empty or zero values.
    return Score{profile, static_cast<int>(row->Integer(0)), static_cast<int>(row->Integer(1)), "",
                 static_cast<int>(row->Integer(2))};
}

}  // namespace hoplark::Scores
