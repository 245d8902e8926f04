#include "lobby/friends/FriendLobby.h"

#include "backend/ProfileClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/friends/FriendsReplies.h"
#include "lobby/ui/UIManager.h"
#include "social/friends/FriendsClient.h"

namespace hoplark {
namespace {

struct LobbyButtons {
    bool busy = false;
};

}  // namespace

void FriendLobby::Describe(Schema<FriendLobby>& type) {
    type.Base<DebugBehaviour>()
        .Field("mainButton", &FriendLobby::mainButton)
        .Field("highFiveIcon", &FriendLobby::highFiveIcon)
        .Field("infoPlayerIcon", &FriendLobby::infoPlayerIcon)
        .Action("TriggerFriendSystem", &FriendLobby::TriggerFriendSystem)
        .Action("InitializeLobbyCharacter", &FriendLobby::InitializeLobbyCharacter);
}

bool& FriendLobby::isFriendLobbyBusy() {
    return World::Current().Service<LobbyButtons>().busy;
}

void FriendLobby::OnCreate() {
    ShowButton(false);
}

void FriendLobby::ShowButton(bool shown) {
    if (mainButton) mainButton->SetActive(shown);
}

void FriendLobby::ReleaseBusy() {
    if (holdsBusy) isFriendLobbyBusy() = false;
    holdsBusy = false;
}

void FriendLobby::OnEnable() {
    // A bubble shown again, as the player comes near, sets its button up afresh: what it did while away is gone.
    if (!lobbyInfo.profile.IsNull() && !setUp.IsRunning()) setUp = Start(SetUp(Action::INITIALIZE));
}

void FriendLobby::OnDisable() {
    // A bubble that goes while its request runs would otherwise keep every other button waiting.
    ++requestNumber;
    ReleaseBusy();
}

void FriendLobby::OnDestroy() {
    OnDisable();
}

void FriendLobby::UpdateLobbyFriend(const LobbyPlayerInfo& info) {
    lobbyInfo = info;
    setUp.Stop();
    if (Owner().IsActive()) setUp = Start(SetUp(Action::INITIALIZE));
}

void FriendLobby::TriggerFriendSystem() {
    setUp.Stop();
    // This button's own fetch may still be on its way: its answer is dropped, but the flag stays with it until that
    // answer comes, so that no other button's request starts beside it. The tap's own fetch waits its turn.
    ++requestNumber;
    setUp = Start(SetUp(Action::INTERACT));
    ShowButton(false);
}

Routine FriendLobby::SetUp(Action action) {
    ShowButton(false);
    co_await Until([] { return bool(FriendsClient::Instance()); });
    co_await Until([] { return bool(FriendSystemUI::Instance()); });
    co_await Until([] { return !FriendSystemUI::Instance() || FriendSystemUI::Instance()->isReady; });
    co_await Until([] {
        const Ref<ProfileClient> profile = ProfileClient::Instance();
        return profile && profile->ReadyForAction() && !isFriendLobbyBusy();
    });
    const Ref<FriendsClient> client = FriendsClient::Instance();
    const Ref<FriendSystemUI> panel = FriendSystemUI::Instance();
    if (!client || !panel) co_return;
    isFriendLobbyBusy() = true;
    holdsBusy = true;
    currentAction = action;
    const int number = ++requestNumber;
    busyNumber = number;
    const Ref<FriendLobby> self(*this);
    // The request runs on the panel, which outlives the bubbles: a bubble hidden meanwhile leaves the answer to
    // arrive and the channel free for the next.
    client->Info(*panel, lobbyInfo.profile, [self, number](auto error, const auto& info) {
        const std::string text = FriendsReplies::ErrorText(error);
        if (self) self->PlayersInfo(text, info, number);
    });
}

void FriendLobby::PlayersInfo(const std::string& error, FriendsPlayerInfo info, int number) {
    if (number == busyNumber) ReleaseBusy();
    if (number != requestNumber) return;
    ShowButton(false);
    fetched = error.empty();
    if (!error.empty()) {
        DebugLogError("Lobby player's profile: " + error);
        // A button without the player's record would do nothing: it stays hidden, and the fetch is tried again
        // later, so that it comes back with the backend.
        CancelCalls();
        CallAfter(kFetchAgainSeconds, [this] {
            setUp.Stop();
            setUp = Start(SetUp(Action::INITIALIZE));
        });
        return;
    }
    info.playerName = lobbyInfo.playerName;
    info.character = lobbyInfo.character;
    if (currentAction == Action::INTERACT) {
        if (const Ref<FriendSystemUI> panel = FriendSystemUI::Instance()) {
            panel->SetFocusedProfile(info);
            const LobbyPlayerState state = panel->GetProfileState(lobbyInfo.profile);
            if (state == LobbyPlayerState::HiFiveSent || state == LobbyPlayerState::HiFiveComplete) {
                if (const Ref<UIManager> manager = Scenes::Find<UIManager>(Include::Inactive)) {
                    manager->StartFriendSystem();
                }
                panel->LobbyFriendProfile(info, state);
            } else {
                DebugLog("HIGH FIVING");
                panel->HighFive();
            }
        }
    }
    CancelCalls();
    CallAfter(kShowAgainSeconds, [this] { InitializeLobbyCharacter(); });
}

void FriendLobby::InitializeLobbyCharacter() {
    if (!fetched) return ShowButton(false);
    const Ref<FriendSystemUI> panel = FriendSystemUI::Instance();
    if (!panel || !panel->isReady || isFriendLobbyBusy()) {
        ShowButton(false);
        CancelCalls();
        CallAfter(kRetrySeconds, [this] { InitializeLobbyCharacter(); });
        return;
    }
    const LobbyPlayerState state = panel->GetProfileState(lobbyInfo.profile);
    const bool known = state == LobbyPlayerState::HiFiveSent || state == LobbyPlayerState::HiFiveComplete;
    if (infoPlayerIcon) infoPlayerIcon->SetActive(known);
    if (highFiveIcon) highFiveIcon->SetActive(!known);
    ShowButton(true);
}

}  // namespace hoplark
