#include "social/friends/FriendsPlayerInfo.h"

#include "platform/Strings.h"

namespace hoplark {

namespace {

template <class Enum>
Enum InRange(int value) {
    return value >= 0 && value < static_cast<int>(Enum::Nb) ? static_cast<Enum>(value) : Enum{};
}

}  // namespace

FriendsPlayerInfo FriendsPlayerInfo::FromJSON(const Json& json) {
    FriendsPlayerInfo info;
    info.profile = DatabaseObjectId::TryParse(json["profile"].AsText()).value_or(DatabaseObjectId());
    info.playerName = json["playerName"].AsText();
    info.level = json["level"].AsInt();
    info.character.FromJSON(json["character"]);
    info.favouriteGameType = InRange<GameType>(json["favouriteGameType"].AsInt());
    info.favouriteDifficulty = InRange<GameDifficulty>(json["favouriteDifficulty"].AsInt());
    info.favouriteScore = json["favouriteScore"].AsInt();
    if (json.Has("homeBase")) info.homeBase = json["homeBase"].AsText();
    if (json.Has("loginTimestamp")) {
        info.loginTimestamp = Strings::Parse<uint64_t>(json["loginTimestamp"].AsText()).value_or(0);
    }
    if (json.Has("highFiveReceived")) info.highFiveReceived = json["highFiveReceived"].AsInt();
    return info;
}

}  // namespace hoplark
