#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/singletons/SceneSingleton.h"
#include "progression/players/LobbyPlayerInfo.h"

namespace hoplark {

class ProfileClient;
class ProfileRequest;

/// The other players that the lobby shows, as the backend last listed them. It asks again at most once a minute, or
/// when the local player has finished another game since; the last good list is kept for the next launch. One serves
/// the whole run: the mini-game sets `LastGame` in the game's scene, and the next lobby visit reads it.
class LobbyClient : public SceneSingleton<LobbyClient> {
public:
    /// How old, in milliseconds, the list may be before a lobby visit asks again.
    static constexpr uint64_t kRefreshAge = 60000;
    /// The local player's last game before any game is played.
    static constexpr GameType kNoGame = static_cast<GameType>(-1);

    static void Describe(Schema<LobbyClient>& type);

    LobbyClient();
    ~LobbyClient() override;

    GameType LastGame() const { return lastGame_; }
    void SetLastGame(GameType game) { lastGame_ = game; }
    const std::vector<LobbyPlayerInfo>& Players() const { return players_; }
    /// From start-up until the first answer, and while a request is under way; not while there is no profile client
    /// to ask.
    bool IsSynchronizing() const { return isSynchronizing_; }

    /// Asks the backend for the list. Before the start-up has made its request, this does nothing: the start-up asks
    /// as soon as it can.
    void Synchronize();
    /// Only when the list is older than `kRefreshAge` or the last game has changed since it was asked for.
    void SynchronizeSoft();
    /// Takes the list from a reply object; one without a "players" array changes nothing.
    void LoadJSON(const Json& data);
    /// What the backend's answer does: the list, and the cache for the next launch when the answer holds one.
    void TakeReply(const Json& reply);

    /// In the data folder: "LobbyPlayers.cache".
    static std::filesystem::path PlayersCache();

    void OnStart() override;

private:
    Routine StartUp();
    void LoadCache();

    Ref<ProfileClient> profileClient_;
    std::unique_ptr<ProfileRequest> profileRequest_;
    std::vector<LobbyPlayerInfo> players_;
    bool isSynchronizing_ = false;
    GameType lastGame_ = kNoGame;
    uint64_t lastUpdateTime_ = 0;  ///< Unix milliseconds of the last request
    GameType lastUpdateGame_ = kNoGame;
    /// Numbers the requests, so that only the answer to the newest ends the synchronising.
    unsigned requests_ = 0;
};

}  // namespace hoplark
