#include "social/friends/FriendsPlayerEntry.h"

#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark {

std::optional<FriendsPlayerEntry> FriendsPlayerEntry::FromJSON(const Json& json) {
    const auto profile = DatabaseObjectId::TryParse(json["profile"].AsText());
    if (!json.IsObject() || !profile) return std::nullopt;
    FriendsPlayerEntry entry;
    entry.profile = *profile;
    if (json.Has("state")) entry.state = LobbyPlayerStateFrom(json["state"].AsInt64());
    if (json.Has("playerName")) entry.playerName = json["playerName"].AsText();
    if (json.Has("homeBase")) entry.homeBase = json["homeBase"].AsText();
    if (json.Has("loginTimestamp")) {
        entry.loginTimestamp = Strings::Parse<uint64_t>(json["loginTimestamp"].AsText()).value_or(0);
    }
    return entry;
}

Json FriendsPlayerEntry::ToJSON() const {
    return Json::Object({{"profile", profile.ToString()},
                         {"state", static_cast<int>(state)},
                         {"playerName", playerName},
                         {"homeBase", homeBase},
                         {"loginTimestamp", loginTimestamp}});
}

FriendsPlayerList ReadFriendsPlayerList(const Json& array) {
    FriendsPlayerList list;
    for (const Json& item : array.Items()) {
        if (auto entry = FriendsPlayerEntry::FromJSON(item)) {
            list.push_back(std::make_shared<FriendsPlayerEntry>(std::move(*entry)));
        } else {
            Log::Error("A row of the friends lists names no player, and is left out");
        }
    }
    return list;
}

}  // namespace hoplark
