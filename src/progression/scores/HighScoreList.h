#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "backend/protocol/DatabaseObjectId.h"

namespace hoplark {

/// The time span of a score list.
enum class ScoreboardMode { AllTime, Daily, Event, Nb };
/// Whose scores a list holds: everyone's, those of one park, or the parks' against each other.
enum class ScoreboardLocal { Global, Local, HomebaseVersus, Nb };

/// One row of a top ten.
struct HighScoreEntry {
    DatabaseObjectId profile;
    std::string player;  ///< the name shown; in the versus list, the park's id
    int score = 0;
    int time = 0;            ///< milliseconds played
    uint64_t timestamp = 0;  ///< Unix milliseconds of the game

    /// Throws `JsonError` for a "timestamp" that is missing or no decimal number.
    void fromJSON(const Json& json);
};

/// The player's own best on a list.
struct HighScoreEntryPlayer {
    int position = 0;  ///< on the backend's whole list, from 1; 0 when the player has no score there
    int score = 0;
    int time = 0;
    uint64_t timestamp = 0;

    void fromJSON(const Json& json);
};

/// The player's copy of one of the backend's score lists, which the boards read in place.
struct HighScoreList {
    static constexpr int kRows = 10;

    uint64_t timestamp = 0;  ///< Unix milliseconds of the last fill from the backend; 0 before
    bool online = false;     ///< the rows are the backend's, not changed here since
    bool valid = true;       ///< false while a request that refreshes it is on its way
    std::array<HighScoreEntry, kRows> topTen;
    CustomizationSet topPlayer;  ///< the look of the player in the first row
    HighScoreEntryPlayer playerHighest;

    /// Reads a list object in place: the rows only from a "topTen" of exactly ten, the look and the player's best
    /// always. Throws `JsonError` where it cannot go on; what it read until then stays.
    void fromJSON(const Json& json);
};

/// Takes a reply of the backend's for this list, stamped `now`. A reply that cannot be read is logged and changes
/// nothing: the old rows are better than half of new ones. Returns whether it was taken.
bool FillFromReply(HighScoreList& list, const Json& reply, uint64_t now);

/// Reads a look through the product table, if there is one.
CustomizationSet ReadLook(const Json& json);

}  // namespace hoplark
