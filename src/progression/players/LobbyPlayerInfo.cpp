/*
 * Turns one JSON entry of the lobby list into a player record, field by field, so that one bad
 * field does not cost the others.
 */
#include "progression/players/LobbyPlayerInfo.h"

#include <charconv>
#include <optional>

#include "platform/Log.h"

namespace hoplark {
namespace {

/// Only a whole number: the reader would take anything else for 0, which is a game and a state of its own.
std::optional<int64_t> IntegerOf(const Json& value) {
    if (!value.IsScalar()) return std::nullopt;
    const std::string& text = value.AsText();
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "7.5" stops at the point and is refused, where a plain parse
    // would give 7.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

LobbyPlayerInfo LobbyPlayerInfo::FromJSON(const Json& entry) {
    LobbyPlayerInfo info;
    if (!entry.IsObject()) return info;
    if (const Json& profile = entry["profile"]; profile.IsScalar()) {
        info.profile = DatabaseObjectId::TryParse(profile.AsText()).value_or(DatabaseObjectId());
    }
    if (const Json& name = entry["playerName"]; name.IsScalar()) info.playerName = name.AsText();
    if (const Json& look = entry["character"]; look.IsObject()) {
        try {
            info.character.FromJSON(look);
        } catch (const std::exception& error) {
            Log::Error("A lobby player's look could not be read: {}", error.what());
            // Reading may fail halfway, so the look is reset rather than left partly filled.
            info.character = {};
        }
    }
    // The range is checked before the cast, so kGameTypes itself and negative numbers keep the
    // default GameType::Nb.
    if (const auto game = IntegerOf(entry["lastGame"]); game && *game >= 0 && *game < kGameTypes) {
        info.lastGame = static_cast<GameType>(*game);
    }
    if (const auto state = IntegerOf(entry["state"])) info.state = LobbyPlayerStateFrom(*state);
    return info;
}

}  // namespace hoplark
