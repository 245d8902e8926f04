#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "progression/players/LobbyPlayerInfo.h"

namespace hoplark {

class FriendSystemUI;
struct FriendsPlayerInfo;

/// The one button on another player's speech bubble: a high five for a stranger, the profile page for a friend or a
/// player already high-fived.
class FriendLobby : public DebugBehaviour {
public:
    enum class Action { INITIALIZE = 0, INTERACT = 1 };

    /// Seconds before the button shows again after it acted, and between looks while the panel is not ready.
    static constexpr float kShowAgainSeconds = 3;
    static constexpr float kRetrySeconds = 1.5f;
    /// Seconds before a failed profile fetch is tried again; the button stays hidden until one succeeds.
    static constexpr float kFetchAgainSeconds = 5;

    Ref<Node> mainButton;      ///< hidden while the button sets itself up or waits
    Ref<Node> highFiveIcon;    ///< for a stranger, or a player who sent us a high five
    Ref<Node> infoPlayerIcon;  ///< for a friend, or a player we high-fived

    static void Describe(Schema<FriendLobby>& type);

    /// Whether some button of the lobby waits for a player's profile: one at a time.
    static bool& isFriendLobbyBusy();

    /// Called by the lobby character when its bubble shows: keeps whom the button is about and sets it up again.
    void UpdateLobbyFriend(const LobbyPlayerInfo& info);
    void TriggerFriendSystem();
    void InitializeLobbyCharacter();

    const LobbyPlayerInfo& LobbyInfo() const { return lobbyInfo; }
    bool IsWaiting() const { return holdsBusy; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The profile answer; public for the request's callback, which holds the button by reference.
    void PlayersInfo(const std::string& error, FriendsPlayerInfo info, int number);

private:
    Routine SetUp(Action action);
    void ShowButton(bool shown);
    void ReleaseBusy();

    LobbyPlayerInfo lobbyInfo;
    Action currentAction = Action::INITIALIZE;
    Running setUp;
    bool holdsBusy = false;
    /// The request whose answer frees the lobby's busy flag: still so after a tap has dropped that answer.
    int busyNumber = 0;
    int requestNumber = 0;
    /// The last profile fetch succeeded: only then may the button show.
    bool fetched = false;
};

}  // namespace hoplark
