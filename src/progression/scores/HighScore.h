#pragma once

#include <string>
#include <string_view>

namespace hoplark {

/// A score with a name, read leniently from a flat JSON text such as an old score board's.
struct HighScore {
    int Rank = 0;
    int Score = 0;
    std::string Name;
    std::string GameName;

    /// Reads "score" (a number, cut to a whole one; left as it is when it is none) and "name", in any case, and takes
    /// the game's name as given. Nothing else of the text matters, and nothing in it is an error.
    static HighScore FromText(std::string_view text, std::string gameName);
    /// "HighScore(Name:Ann, Score:120, Rank:1, GameName:Zoveze)"
    std::string ToString() const;
};

}  // namespace hoplark
