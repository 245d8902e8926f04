/*
 * Reads score lists and their parts from JSON, both for fresh replies and for cached ones.
 * HighScoreList::fromJSON() writes in place and may throw halfway, so FillFromReply() lets it work
 * on a copy and takes that over whole.
 */
#include "progression/scores/HighScoreList.h"

#include "economy/products/ProductDatabase.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

uint64_t Timestamp(const Json& json) {
    const auto stamp = Strings::Parse<uint64_t>(json["timestamp"].AsText());
    if (!stamp) throw JsonError("a score's 'timestamp' must be a decimal number");
    return *stamp;
}

}  // namespace

void HighScoreEntry::fromJSON(const Json& json) {
    // Parsed ahead of the assignments, so that a bad timestamp leaves the row as it was.
    const uint64_t stamp = Timestamp(json);
    // An id that is missing or of another length becomes a fresh one, which is nobody's.
    DatabaseObjectId id;
    try {
        id.FromString(json["profile"].AsText());
    } catch (const std::invalid_argument&) {
        throw JsonError("a score's 'profile' must be hexadecimal");
    }
    profile = id;
    player = json["player"].AsText();
    score = json["score"].AsInt();
    time = json["time"].AsInt();
    timestamp = stamp;
}

void HighScoreEntryPlayer::fromJSON(const Json& json) {
    const uint64_t stamp = Timestamp(json);
    position = json["position"].AsInt();
    score = json["score"].AsInt();
    time = json["time"].AsInt();
    timestamp = stamp;
}

void HighScoreList::fromJSON(const Json& json) {
    if (!json.IsObject()) throw JsonError("a score list must be an object");
    const Json& rows = json["topTen"];
    // A "topTen" of 9 rows is passed over, and the ten rows already here stay.
    if (rows.IsArray() && rows.Size() == kRows) {
        for (int i = 0; i < kRows; ++i) topTen[i].fromJSON(rows[i]);
    }
    topPlayer = ReadLook(json["topPlayer"]);
    playerHighest.fromJSON(json["playerHighest"]);
}

bool FillFromReply(HighScoreList& list, const Json& reply, uint64_t now) {
    // Starting from the old list instead of an empty one keeps its rows when the reply has no full
    // "topTen".
    HighScoreList read = list;
    try {
        read.fromJSON(reply);
    } catch (const JsonError& error) {
        Log::Warning("A score list from the backend could not be read: {}", error.what());
        return false;
    }
    list = std::move(read);
    list.online = list.valid = true;
    list.timestamp = now;
    return true;
}

CustomizationSet ReadLook(const Json& json) {
    CustomizationSet look;
    // Without the table the result is a default look, which then also replaces the one a list had.
    if (ProductDatabase::Instance()) look.FromJSON(json);
    return look;
}

}  // namespace hoplark
