/*
 * Turns a high score list into the column texts that a board shows, and formats titles, play
 * times, dates and names. Build goes through the list's rows once and sends each to the main or
 * the highlight columns, with an empty line in the other set, so that the two stay level when laid
 * over each other. A closing line about the player follows below the rows. No state is kept
 * between calls: the current time and the UTC offset come in with the arguments.
 */
#include "progression/scores/ScoreBoardTexts.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace hoplark {
namespace {

constexpr const char* kNamelessPlayer = "Jumper";
constexpr const char* kTopTenLine = "AMAZING, You're in the top 10!";
constexpr const char* kNotPlayedLine = "You haven't played this game yet";
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kHour = 3600 * 1000LL;
constexpr int64_t kMinute = 60 * 1000LL;

/// Rows are lines; the first line needs no break before it, even when it is blank.
void AddLine(std::string& text, const std::string& line, int row) {
    if (row > 0) text += '\n';
    text += line;
}

/// The place column reads " 1" to " 9", then "10".
std::string Place(int place) {
    return place < 10 ? fmt::format(" {}", place) : std::to_string(place);
}

std::string Plural(int64_t count, const char* unit) {
    return fmt::format("{} {}{} ago", count, unit, count > 1 ? "s" : "");
}

/// A UTF-8 text cut after `count` characters.
std::string FirstCharacters(const std::string& text, int count) {
    // Bytes of the form 10xxxxxx continue a character in UTF-8, so each step takes one leading
    // byte and those that follow it. The cut never falls inside a character: "é" is two bytes but
    // counts as one here, as it does in CharacterCount.
    size_t at = 0;
    for (int n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string ScoreBoardTexts::Title(GameType game, GameDifficulty difficulty) {
    const char* title = "Undefined Game";
    switch (game) {
        case GameType::Zoveze: title = "Zoveze Ranking"; break;
        case GameType::DudezevAvez: title = "Zovorudo Didi Ranking"; break;
        case GameType::ZoviDuve: title = "ZoviDuve Ranking"; break;
        case GameType::BasketBall: title = "Lark Slam Ranking"; break;
        case GameType::RezureReze: title = "Rezure Reze Ranking"; break;
        case GameType::DezodEdod: title = "Dezod Edod Ranking"; break;
        default: break;
    }
    const char* suffix = difficulty == GameDifficulty::Easy     ? ": Rookie"
                         : difficulty == GameDifficulty::Medium ? ": Pro"
                                                                : ": Ace";
    return std::string(title) + suffix;
}

std::string ScoreBoardTexts::MinutesTime(int64_t milliseconds) {
    if (milliseconds <= 0) return "--:--";
    // Parts of a second are dropped: 75999 ms become 75 s and read "01:15". A time of 500 ms still
    // reads "00:00", since only zero and below count as no time.
    const int64_t seconds = milliseconds / 1000;
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

std::string ScoreBoardTexts::DateText(uint64_t milliseconds, bool compare, uint64_t now, int utcOffset) {
    // A row that the backend filled in has no date, rather than one in 1970.
    if (milliseconds == 0) return "";
    if (!compare) {
        // The day as the player's own wall clock shows it.
        const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000) + utcOffset;
        // gmtime_r applies no time zone of its own, so the offset added above decides the day:
        // 23:30 UTC with an offset of 3600 falls on the next date.
        std::tm parts{};
        gmtime_r(&seconds, &parts);
        char text[16];
        std::strftime(text, sizeof text, "%d %b %y", &parts);
        return text;
    }
    // Both sides are made signed before the subtraction. A score stamped slightly ahead of `now`
    // then gives a negative span and reads "Just now", where unsigned numbers would wrap to a huge
    // age.
    const int64_t span = static_cast<int64_t>(now) - static_cast<int64_t>(milliseconds);
    if (span <= 0) return "Just now";
    const int64_t days = span / kDay;
    // The limits sit just above the divisors, so rounding never gives 0: 32 days make 32 / 31, "1
    // month ago", and 366 days make "1 year ago". In between, 365 days round to 12 months, and 31
    // days are still counted as days.
    if (days >= 366) return Plural(std::lround(days / 365.0), "year");
    if (days >= 32) return Plural(std::lround(days / 31.0), "month");
    if (days >= 1) return Plural(days, "day");
    if (span / kHour >= 1) return fmt::format("{} hrs ago", span / kHour);
    if (span / kMinute >= 1) return fmt::format("{} min ago", span / kMinute);
    return "Just now";
}

std::string ScoreBoardTexts::ShownName(const std::string& name, int maxCharacters, bool own) {
    if (name.empty()) return own ? name : kNamelessPlayer;
    if (CharacterCount(name) <= maxCharacters) return name;
    // The two dots count towards the limit: with 9 allowed, the ten letters of "Maximilian" become
    // "Maximil..", nine in all. A limit below 2 leaves just the dots.
    return FirstCharacters(name, std::max(0, maxCharacters - 2)) + "..";
}

// Each pass of the loop must add exactly one line to each column of both sets, or the rows below
// it shift against the other set. The time columns stay wholly empty for a game that is not timed.
// `topTen` must hold at least kRows entries, as it is indexed without a check.
ScoreBoardTexts ScoreBoardTexts::Build(const Source& source) {
    ScoreBoardTexts texts;
    Columns& main = texts.main;
    Columns& light = texts.highlight;
    // Only Zoveze, the dodging game, is won on time as well as on score.
    const bool timed = source.game == GameType::Zoveze;
    const auto addRow = [&](int i, Columns& to, Columns& blank, const std::string& name, int score, int time,
                            const std::string& date) {
        AddLine(to.place, Place(i + 1), i);
        AddLine(to.name, name, i);
        AddLine(to.score, std::to_string(score), i);
        if (timed) AddLine(to.time, MinutesTime(time), i);
        AddLine(to.date, date, i);
        for (std::string* column : {&blank.place, &blank.name, &blank.score, &blank.date}) AddLine(*column, "", i);
        if (timed) AddLine(blank.time, "", i);
    };
    // Until anyone has played, the house's rows stand as scores to beat; once someone has, those left below them are
    // open places, so that the house does not read as a player who is on the board over and over.
    const bool anyPlayer = std::any_of(source.list.topTen.begin(), source.list.topTen.end(),
                                       [](const HighScoreEntry& row) { return !row.profile.IsNull(); });
    for (int i = 0; i < HighScoreList::kRows; ++i) {
        const HighScoreEntry& row = source.list.topTen[i];
        // An open place keeps its number in the main column and is blank elsewhere, in the
        // highlight columns too.
        if (anyPlayer && row.profile.IsNull()) {
            AddLine(main.place, Place(i + 1), i);
            for (std::string* column :
                 {&main.name, &main.score, &main.date, &light.place, &light.name, &light.score, &light.date})
                AddLine(*column, "", i);
            if (timed) {
                AddLine(main.time, "", i);
                AddLine(light.time, "", i);
            }
            continue;
        }
        const bool own = row.profile == source.player;
        texts.playerInTopTen |= own;
        addRow(i, own ? light : main, own ? main : light, ShownName(row.player, source.maxPlayerCharacters, own),
               row.score, row.time, DateText(row.timestamp, source.daily, source.now, source.utcOffset));
    }
    // A line apart, the closing line about the player.
    for (std::string* column : {&light.place, &light.name, &light.score, &light.date}) *column += "\n\n";
    if (timed) light.time += "\n\n";
    const HighScoreEntryPlayer& best = source.list.playerHighest;
    if (texts.playerInTopTen) {
        light.place += kTopTenLine;
    } else if (best.position < 1) {
        // A position below 1 means that the player has no place in this list.
        light.place += kNotPlayedLine;
    } else {
        // At position 37 the place column gets "#37 YOU", and score, time and date go on the same
        // line of their own columns. The name column gets nothing, as "YOU" already stands for it.
        light.place += fmt::format("#{} YOU\n", best.position);
        light.score += std::to_string(best.score);
        if (timed) light.time += MinutesTime(best.time);
        light.date += DateText(best.timestamp, source.daily, source.now, source.utcOffset);
    }
    return texts;
}

}  // namespace hoplark
