#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/Database.h"

/// Every finished game's score, for the score lists. A score belongs to the park that was the player's home when it
/// was made, if there was one.
namespace hoplark::Scores {

struct Score {
    std::string profile;
    int game = 0;
    int difficulty = 0;
    std::string park;  ///< a park's id, or empty
    int score = 0;
    int time = 0;           ///< milliseconds played
    int64_t timestamp = 0;  ///< Unix milliseconds
};

void CreateTables(Database& database);
void Insert(Database& database, const Score& score);

/// Scores of one game and difficulty made since `since`: `AnyPark` for all of them, else those of that park ("" for
/// those made without one). Best first, an earlier score before a later one of the same value.
inline const std::string AnyPark = "*";
std::vector<Score> Ranked(Database& database, int game, int difficulty, int64_t since, const std::string& park);

/// The game and difficulty that the player has finished most often, with the best score there; none for a player who
/// never finished one.
std::optional<Score> Favourite(Database& database, const std::string& profile);

/// Keeps the best score of each player, in order.
std::vector<Score> BestOfEach(std::vector<Score> ranked);

}  // namespace hoplark::Scores
