#pragma once

#include <cstdint>
#include <string>

#include "backend/protocol/GameTypes.h"
#include "progression/scores/HighScoreList.h"

namespace hoplark {

/// The column texts of a score board, one line a row: the others' rows in the main columns, the player's own row and
/// the closing line in the highlight columns, laid over them in another style.
struct ScoreBoardTexts {
    /// Longest name shown whole, by default.
    static constexpr int kMaxPlayerCharacters = 9;

    struct Columns {
        std::string place, name, score, time, date;
    };
    Columns main;
    Columns highlight;
    bool playerInTopTen = false;

    struct Source {
        const HighScoreList& list;
        GameType game = GameType::Zoveze;
        DatabaseObjectId player;  ///< whose row is the highlighted one
        bool daily = false;       ///< a daily list dates its rows as "5 hrs ago"
        int maxPlayerCharacters = kMaxPlayerCharacters;
        uint64_t now = 0;   ///< Unix milliseconds
        int utcOffset = 0;  ///< seconds by which the player's wall clock is ahead of UTC, for the dates
    };
    static ScoreBoardTexts Build(const Source& source);

    /// "Zoveze Ranking: Rookie"
    static std::string Title(GameType game, GameDifficulty difficulty);
    /// A play time as minutes and seconds, "01:15"; "--:--" for none.
    static std::string MinutesTime(int64_t milliseconds);
    /// A score's date, "14 May 25", on a wall clock this many seconds ahead of UTC, or with `compare` how long ago it
    /// was, "3 days ago", against `now`.
    static std::string DateText(uint64_t milliseconds, bool compare, uint64_t now, int utcOffset = 0);
    /// A name cut to fit, or "Jumper" for another player who gave none.
    static std::string ShownName(const std::string& name, int maxCharacters, bool own);
};

}  // namespace hoplark
