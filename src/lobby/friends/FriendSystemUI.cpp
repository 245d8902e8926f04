/*
 * Runs the friends panel as a small state machine: buttons set displayState and currentTab, and
 * UpdateDisplay turns these into visible pages and, on the list page, a new request to
 * FriendsClient. Answers go to the panels that were enabled when the request was made; late list
 * answers are dropped by comparing tab sources, late profile answers by request number. A busy
 * client leads to a timed retry, not to an error. friendsList and requests outlive the rows on
 * screen, because they decide which buttons a player's page offers. focusedProfile is the player
 * that high five, refusal and gift act on, and it is empty while a fetch runs or after one fails.
 */
#include "lobby/friends/FriendSystemUI.h"

#include <algorithm>

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Label.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendProfileUI.h"
#include "lobby/friends/FriendsReplies.h"
#include "lobby/ui/UIManager.h"
#include "lobby/vault/VaultGUI.h"
#include "progression/scores/ScoreBoardRanking.h"
#include "social/friends/FriendsClient.h"
#include "social/highfive/HighFiveHandler.h"

namespace hoplark {
namespace {

constexpr const char* kManyYearsAgo = "many years ago";

/// What would be the panel's statics: the shared instance and the panels that answers reach.
struct FriendPanels {
    Ref<FriendSystemUI> instance;
    std::vector<Ref<FriendSystemUI>> enabled;
};

FriendPanels& Panels() {
    return World::Current().Service<FriendPanels>();
}

// Only a node that is on and has a Popup takes the closing path. Callers that need a node gone at
// once, such as HighFive for the panel itself, use SetActive directly.
void Show(const Ref<Node>& node, bool shown) {
    if (!node) return;
    // A panel with a clip eases out before it goes.
    if (!shown && node->IsActiveSelf()) {
        if (const Ref<Popup> popup = node->Get<Popup>()) return popup->Close();
    }
    node->SetActive(shown);
}

/// The panels enabled now: an answer goes to them, whatever is enabled by the time it comes.
std::vector<Ref<FriendSystemUI>> Listeners() {
    return Panels().enabled;
}

/// The answer to a request for the rows of `tab`, for the panels enabled now. A busy line is no failure: those panels
/// wait for the answer already on its way.
auto TabAnswer(FriendSystemUI::ListTab tab) {
    return [listeners = Listeners(), tab](auto error, const auto& list) {
        const bool busy = FriendsReplies::IsBusy(error);
        const std::string text = FriendsReplies::ErrorText(error);
        // Copied once for all the panels; each PlayersEntryList then takes its own copy, which it
        // filters down to its tab.
        const std::vector<FriendsPlayerEntry> rows = FriendsReplies::Copy(list);
        for (const Ref<FriendSystemUI>& panel : listeners) {
            // A panel can be destroyed between request and answer, which leaves its Ref empty.
            if (!panel) continue;
            if (busy) {
                panel->ListBusy(tab);
            } else {
                panel->PlayersEntryList(text, rows, tab);
            }
        }
    };
}

/// The answer that brings the friends list, for the panels enabled now.
auto FriendsListAnswer() {
    return [listeners = Listeners()](auto error, const auto& list) {
        const std::string text = FriendsReplies::ErrorText(error);
        const std::vector<FriendsPlayerEntry> rows = FriendsReplies::Copy(list);
        for (const Ref<FriendSystemUI>& panel : listeners)
            if (panel) panel->FriendsListUpdate(text, rows);
    };
}

}  // namespace

void FriendSystemUI::Describe(Schema<FriendSystemUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("parentObject", &FriendSystemUI::parentObject)
        .Field("listPanel", &FriendSystemUI::listPanel)
        .Field("profilePanel", &FriendSystemUI::profilePanel)
        .Field("loadingPanel", &FriendSystemUI::loadingPanel)
        .Field("scrollView", &FriendSystemUI::scrollView)
        .Field("friendEntryUIObject", &FriendSystemUI::friendEntryUIObject)
        .Field("emptyList", &FriendSystemUI::emptyList)
        .Field("emptyListText", &FriendSystemUI::emptyListText)
        .Field("searchField", &FriendSystemUI::searchField)
        .Field("friendsTabButton", &FriendSystemUI::friendsTabButton)
        .Field("allTabButton", &FriendSystemUI::allTabButton)
        .Field("requestsTabButton", &FriendSystemUI::requestsTabButton)
        .Field("highFiveOverlay", &FriendSystemUI::highFiveOverlay)
        .Field("friendProfileUI", &FriendSystemUI::friendProfileUI)
        .Field("profileError", &FriendSystemUI::profileError)
        .Field("loopBrowse", &FriendSystemUI::loopBrowse)
        .Field("vaultGUI", &FriendSystemUI::vaultGUI)
        .Field("vaultButton", &FriendSystemUI::vaultButton)
        .Field("vaultExitButton", &FriendSystemUI::vaultExitButton)
        .Field("vaultFriendExitButton", &FriendSystemUI::vaultFriendExitButton)
        .Field("managerUI", &FriendSystemUI::managerUI)
        .Field("hallCamera", &FriendSystemUI::hallCamera)
        .Field("hallCover", &FriendSystemUI::hallCover)
        .Action("OpenFriendSystem", &FriendSystemUI::OpenFriendSystem)
        .Action("CloseFriendSystem", &FriendSystemUI::CloseFriendSystem)
        .Action("ChangeTab", &FriendSystemUI::ChangeTab)
        .Action("SearchList", &FriendSystemUI::SearchList)
        .Action("SearchTyped", &FriendSystemUI::SearchTyped)
        .Action("Refresh", &FriendSystemUI::Refresh)
        .Action("CloseProfilePage", &FriendSystemUI::CloseProfilePage)
        .Action("BrowseProfiles", &FriendSystemUI::BrowseProfiles)
        .Action("HighFive", &FriendSystemUI::HighFive)
        .Action("DeclineRequest", &FriendSystemUI::DeclineRequest)
        .Action("RemoveFriend", &FriendSystemUI::RemoveFriend)
        .Action("GiftFriend", &FriendSystemUI::GiftFriend)
        .Action("ReturnFromVault", &FriendSystemUI::ReturnFromVault);
}

// Looks among inactive nodes too, so the panel can be found before it has ever been shown. The
// result is kept until its Ref goes empty.
Ref<FriendSystemUI> FriendSystemUI::Instance() {
    FriendPanels& panels = Panels();
    if (!panels.instance) panels.instance = Scenes::Find<FriendSystemUI>(Include::Inactive);
    return panels.instance;
}

std::string FriendSystemUI::GetDTCTime(uint64_t milliseconds, bool compare) {
    // The backend has no login time for a player who never came back after it began keeping them.
    if (milliseconds == 0 && compare) return kManyYearsAgo;
    // A zero time without `compare` is still passed on, so only the comparing form gets the phrase
    // above.
    return ScoreBoardRanking::GetDTCTime(milliseconds, compare);
}

// Decides which rows a tab may show. Players we sent a high five count among the friends while
// their answer is pending, and suggestions or search results leave out everyone we already have
// some tie with.
bool FriendSystemUI::Keeps(ListTab tab, LobbyPlayerState state) {
    switch (tab) {
        case ListTab::FRIENDS:
            return state == LobbyPlayerState::HiFiveComplete || state == LobbyPlayerState::HiFiveSent;
        case ListTab::REQUEST: return state == LobbyPlayerState::HiFiveReceived;
        case ListTab::ALL:
        case ListTab::SEARCH: return state == LobbyPlayerState::None;
        case ListTab::LOBBY: return false;
    }
    return false;
}

std::string FriendSystemUI::EmptyText(ListTab tab) {
    switch (tab) {
        case ListTab::FRIENDS: return "No friends found,\nhighfive to make new friends!";
        case ListTab::REQUEST: return "You have got no requests";
        default: return "No players found";
    }
}

void FriendSystemUI::OnEnable() {
    FriendPanels& panels = Panels();
    // A panel listed twice would get each answer twice.
    if (std::find(panels.enabled.begin(), panels.enabled.end(), Ref<FriendSystemUI>(*this)) == panels.enabled.end())
        panels.enabled.emplace_back(*this);
}

void FriendSystemUI::OnDisable() {
    // Also sweeps out Refs that have gone empty, so the list does not grow with dead panels.
    std::erase_if(Panels().enabled, [this](const Ref<FriendSystemUI>& panel) { return !panel || &*panel == this; });
}

void FriendSystemUI::OnLateFrame() {
    // Whoever switched the hall's camera back on meanwhile, a high five at its end for one, the panel still covers
    // it. While a high five plays from the panel, the stage's camera has the screen.
    // The vault opened for a gift stands in for the panel.
    const bool shown = (parentObject && parentObject->IsActiveSelf()) || (vaultGUI && vaultGUI->IsGiftEnabled());
    CoverHall(shown, shown || hideOverlay.IsRunning());
}

// Called every late frame. hallCameraOff remembers that the panel is holding the camera off, so
// the camera is switched back on once, when the panel lets go, and is not forced on in later
// frames against somebody else who turned it off.
void FriendSystemUI::CoverHall(bool cover, bool cameraOff) {
    if (hallCover && hallCover->IsActiveSelf() != cover) hallCover->SetActive(cover);
    if (!hallCamera) return;
    if (cameraOff) {
        hallCameraOff = true;
        if (hallCamera->IsEnabled()) hallCamera->SetEnabled(false);
    } else if (hallCameraOff) {
        hallCameraOff = false;
        hallCamera->SetEnabled(true);
    }
}

void FriendSystemUI::OnDestroy() {
    // No late frame follows to give the hall back, so the cover and the camera are released here.
    CoverHall(false, false);
    OnDisable();
    FriendPanels& panels = Panels();
    // Another panel may have made itself the instance in its StartUp, and that one must stay.
    if (panels.instance && &*panels.instance == this) panels.instance = {};
}

void FriendSystemUI::OnStart() {
    Start(StartUp());
}

// Hides the template row, shows the starting state and then waits for the client before asking for
// the friends list. isReady turns true in FriendsListUpdate, and it does so after a failed answer
// too, so code waiting on it is not held up by an error.
Routine FriendSystemUI::StartUp() {
    isReady = false;
    Panels().instance = *this;
    Show(friendEntryUIObject, false);
    UpdateDisplay();
    co_await Until([] { return bool(FriendsClient::Instance()); });
    FriendsClient::Instance()->List(*this, FriendsListAnswer());
}

// State and tab are both set before UpdateDisplay, because that call already sends the request for
// the tab it finds.
void FriendSystemUI::OpenFriendSystem() {
    displayState = DisplayState::LIST;
    currentTab = ListTab::FRIENDS;
    UpdateDisplay();
}

void FriendSystemUI::CloseFriendSystem() {
    displayState = DisplayState::DISABLED;
    currentTab = ListTab::ALL;
    UpdateDisplay();
}

void FriendSystemUI::SetLoading(bool loading) {
    // Besides the loading panel this sets the flag that makes Refresh ignore presses while an
    // answer is awaited.
    isBufferingPage = loading;
    Show(loadingPanel, loading);
}

void FriendSystemUI::ShowProfileError(bool shown) {
    // Switched directly and not through Show, so the message goes at once without a closing clip.
    if (profileError) profileError->SetActive(shown);
}

// Brings the panel into line with displayState and currentTab. On the list page each call asks for
// the list again, so it doubles as a reload; the comparison with lastDisplayState keeps the
// one-time steps, wiping the profile page and telling managerUI, to real changes of state.
void FriendSystemUI::UpdateDisplay() {
    if (displayState != DisplayState::DISABLED) Show(parentObject, true);
    Show(listPanel, displayState == DisplayState::LIST);
    Show(profilePanel, displayState == DisplayState::PROFILE);
    // The tabs are toggles of one group: the current one is on, and pressing it again does nothing.
    if (friendsTabButton) friendsTabButton->SetOnSilently(currentTab == ListTab::FRIENDS);
    if (allTabButton) allTabButton->SetOnSilently(currentTab == ListTab::ALL);
    if (requestsTabButton) requestsTabButton->SetOnSilently(currentTab == ListTab::REQUEST);

    switch (displayState) {
        case DisplayState::PROFILE:
            // Moving from one profile to the next skips the wipe, so the old texts stay up until
            // the new player's answer replaces them.
            if (lastDisplayState != DisplayState::PROFILE) {
                if (friendProfileUI) friendProfileUI->CleanInfo();
                ShowProfileError(false);
            }
            break;
        case DisplayState::LIST:
            // Must come before AskForList, which can end the loading state within the same call:
            // for a search, or when there is no client.
            SetLoading(true);
            if (scrollView) scrollView->SetVerticalPosition(1);
            AskForList();
            break;
        case DisplayState::DISABLED:
            SetLoading(false);
            Show(parentObject, false);
            if (managerUI && lastDisplayState != DisplayState::DISABLED) managerUI->StopFriendSystem();
            break;
        case DisplayState::NONE: break;
    }
    lastDisplayState = displayState;
}

void FriendSystemUI::AskForList() {
    const ListTab tab = currentTab;
    // A search needs its text, so SendSearch makes that request; here only the loading state is
    // cleared, and SearchList sets it again right after.
    if (tab == ListTab::SEARCH) return SetLoading(false);
    const Ref<FriendsClient> client = FriendsClient::Instance();
    // Goes the way of a failed answer, so being offline shows the same text in place of the rows.
    if (!client) return PlayersEntryList(kOffline, {}, tab);
    const auto answer = TabAnswer(tab);
    if (tab == ListTab::ALL) {
        client->Suggest(*this, answer);
    } else {
        // Friends and requests both come from this one list; PlayersEntryList picks out the rows
        // of the tab.
        client->List(*this, answer);
    }
}

// Waits and asks again while the client is occupied. The timer reads the tab when it fires, so
// after a change of tab it asks for the list now in view, and it does nothing once the list page
// has been left.
void FriendSystemUI::ListBusy(ListTab tab) {
    if (displayState != DisplayState::LIST || Source(tab) != Source(currentTab)) return;
    DebugLog("a list is already on its way");
    // One timer serves lists and profiles, so a new wait replaces the old one and retries do not
    // pile up.
    askAgain.Stop();
    askAgain = CallAfter(kBusyRetrySeconds, [this] {
        if (displayState != DisplayState::LIST) return;
        if (currentTab == ListTab::SEARCH) return SendSearch();
        AskForList();
    });
}

// Rows and shownEntries are cleared together, since a row's index is also its place in
// shownEntries.
void FriendSystemUI::ClearRows() {
    for (const Ref<FriendEntryUI>& row : currentFriendListUI)
        if (row) row->Owner().Destroy();
    currentFriendListUI.clear();
    shownEntries.clear();
}

void FriendSystemUI::PlayersEntryList(const std::string& error, std::vector<FriendsPlayerEntry> list, ListTab tab) {
    // An answer is kept for the tab shown when it comes, if it is the list that tab shows: the friends list serves
    // both friends and requests, while suggestions or players found would fill the wrong tab.
    if (displayState != DisplayState::LIST || Source(tab) != Source(currentTab))
        return DebugLog("dropped a late list answer");
    // From here the tab in view counts, not the one asked for: an answer requested for FRIENDS
    // that arrives after a change to REQUEST is filtered to received high fives.
    tab = currentTab;
    // A search asked again is for newer text than the answer that held the line: it still goes.
    if (tab != ListTab::SEARCH) askAgain.Stop();
    SetLoading(false);
    ClearRows();
    Show(emptyList, false);
    // The log gets the real error and the player the offline text. The lists from the last good
    // answer stay, so GetProfileState can go on using them.
    if (!error.empty()) {
        DebugLogError("Friends list: " + error);
        if (emptyListText) emptyListText->Text = kOffline;
        Show(emptyList, true);
        return;
    }
    // Filtered before it is stored, so the kept list, the rows and the test for an empty list
    // agree.
    std::erase_if(list, [tab](const FriendsPlayerEntry& entry) { return !Keeps(tab, entry.state); });
    if (tab == ListTab::FRIENDS) {
        friendsList = list;
    } else if (tab == ListTab::REQUEST) {
        requests = list;
    } else {
        suggestedList = list;
    }
    ShowRows(list);
    if (list.empty()) {
        if (emptyListText) emptyListText->Text = EmptyText(tab);
        Show(emptyList, true);
    }
}

// Makes one copy of the template per entry, under the same parent, and adds to the rows already
// there; PlayersEntryList clears the old ones first.
void FriendSystemUI::ShowRows(const std::vector<FriendsPlayerEntry>& entries) {
    if (!friendEntryUIObject) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Ref<Node> copy = friendEntryUIObject->Copy(friendEntryUIObject->Parent());
        // Each row by its place, as the template's name and a player's name may be another control's too.
        copy->SetName(friendEntryUIObject->Name() + std::to_string(currentFriendListUI.size() + 1));
        copy->SetActive(true);
        const Ref<FriendEntryUI> row = copy->Find<FriendEntryUI>(Include::Inactive);
        if (!row) continue;
        // The index counts rows that were really made, not entries read, so it still matches
        // shownEntries if a copy without a FriendEntryUI was skipped. The first row has index 0
        // and a name ending in 1.
        row->SetFriendEntry(entries[i], *this, static_cast<int>(currentFriendListUI.size()));
        currentFriendListUI.push_back(row);
        shownEntries.push_back(entries[i]);
    }
}

// Refreshes what is known about friends and requests without touching the rows on screen. A failed
// update leaves the earlier lists in place.
void FriendSystemUI::FriendsListUpdate(const std::string& error, const std::vector<FriendsPlayerEntry>& list) {
    if (!error.empty()) {
        DebugLogWarning("Friends list update: " + error);
    } else {
        friendsList.clear();
        requests.clear();
        for (const FriendsPlayerEntry& entry : list) {
            if (Keeps(ListTab::FRIENDS, entry.state)) friendsList.push_back(entry);
            if (Keeps(ListTab::REQUEST, entry.state)) requests.push_back(entry);
        }
    }
    // This is how the buttons change after a high five: the answer to Request arrives here and the
    // page takes the player's new state from the fresh lists.
    if (displayState == DisplayState::PROFILE && focusedProfile && friendProfileUI)
        friendProfileUI->SetProfileState(GetProfileState(focusedProfile->profile));
    isReady = true;
}

// A player in neither list counts as a stranger, which is also the result for everyone until the
// first friends list has arrived.
LobbyPlayerState FriendSystemUI::GetProfileState(const DatabaseObjectId& profile) const {
    for (const auto* list : {&friendsList, &requests}) {
        for (const FriendsPlayerEntry& entry : *list)
            if (entry.profile == profile) return entry.state;
    }
    return LobbyPlayerState::None;
}

// Opens the page with the buttons for a state the caller already knows, then fetches the rest. A
// negative index means the player was not picked from the rows, and it hides both browse buttons.
void FriendSystemUI::OpenProfile(const FriendsPlayerEntry& entry, LobbyPlayerState state, int indexList) {
    displayState = DisplayState::PROFILE;
    UpdateDisplay();
    SetLoading(true);
    ShowProfileError(false);
    currentListIndex = indexList;
    // The player shown is the one fetched; until then the buttons act on nobody.
    focusedProfile.reset();
    if (friendProfileUI) {
        friendProfileUI->ToggleBrowse(indexList, indexList < 0 ? -1 : static_cast<int>(shownEntries.size()),
                                      loopBrowse);
        friendProfileUI->SetProfileState(state);
    }
    // The new number makes older answers and pending retries stale: if player A was asked for as 4
    // and B as 5, A's late answer finds 5 and is dropped.
    AskInfo(entry.profile, ++infoRequestNumber);
}

// Takes the number instead of raising it, so a retry after a busy answer still counts as the same
// request and ends as soon as another profile is opened.
void FriendSystemUI::AskInfo(const DatabaseObjectId& profile, int number) {
    const Ref<FriendsClient> client = FriendsClient::Instance();
    // The empty record is only a filler: PlayersInfo returns on the error before it reads it.
    if (!client) return PlayersInfo(kOffline, FriendsPlayerInfo{});
    std::vector<Ref<FriendSystemUI>> listeners = Listeners();
    client->Info(*this, profile, [listeners, number, profile](auto error, const auto& info) {
        const bool busy = FriendsReplies::IsBusy(error);
        const std::string text = FriendsReplies::ErrorText(error);
        for (const Ref<FriendSystemUI>& panel : listeners) {
            // Browsing on fast leaves older answers behind.
            if (!panel || panel->infoRequestNumber != number) continue;
            if (!busy) {
                panel->PlayersInfo(text, info);
                continue;
            }
            // A lobby bubble's fetch holds the line: the page waits for it to end, then asks.
            FriendSystemUI& waiting = *panel;
            waiting.askAgain.Stop();
            waiting.askAgain = waiting.CallAfter(kBusyRetrySeconds, [&waiting, profile, number] {
                // Checked again when the timer fires, as the user may have browsed on or left the
                // page during the wait.
                if (waiting.infoRequestNumber == number && waiting.displayState == DisplayState::PROFILE)
                    waiting.AskInfo(profile, number);
            });
        }
    });
}

void FriendSystemUI::PlayersInfo(const std::string& error, const FriendsPlayerInfo& info) {
    SetLoading(false);
    if (!error.empty()) {
        // A default record would send the high five, the refusal and the gift to nobody.
        DebugLogError("Player info: " + error);
        focusedProfile.reset();
        ShowProfileError(true);
        if (friendProfileUI) {
            for (const Ref<Node>& button : {friendProfileUI->giftButton, friendProfileUI->highFiveButton,
                                            friendProfileUI->declineButton, friendProfileUI->removeButton})
                Show(button, false);
        }
        return;
    }
    focusedProfile = info;
    ShowProfileError(false);
    // The cast relies on the panel's tabs and FriendProfileUI::Tab having the same numbers;
    // reordering one alone would give pages the wrong title.
    if (friendProfileUI) friendProfileUI->UpdateProfilePage(info, static_cast<FriendProfileUI::Tab>(currentTab));
}

void FriendSystemUI::BrowseProfiles(bool next) {
    const int count = static_cast<int>(shownEntries.size());
    // A player opened from the lobby has index -1 and no neighbours to go to.
    if (count == 0 || currentListIndex < 0) return;
    // Adding count before the second remainder keeps a step back from the start positive: with 5
    // rows, index 0 gives -1, then 4. A step on from 4 gives 5, then 0.
    currentListIndex = ((currentListIndex + (next ? 1 : -1)) % count + count) % count;
    const FriendsPlayerEntry entry = shownEntries[static_cast<size_t>(currentListIndex)];
    OpenProfile(entry, GetProfileState(entry.profile), currentListIndex);
}

void FriendSystemUI::LobbyFriendProfile(const FriendsPlayerInfo& playerInfo, LobbyPlayerState state) {
    displayState = DisplayState::PROFILE;
    // Comes before the page is filled, because on entering the profile state it wipes the page and
    // would erase the new player.
    UpdateDisplay();
    SetLoading(false);
    currentListIndex = -1;
    focusedProfile = playerInfo;
    if (!friendProfileUI) return;
    friendProfileUI->ToggleBrowse(-1, -1, loopBrowse);
    friendProfileUI->SetProfileState(state);
    // The record is already at hand, so nothing is fetched. The Lobby title is passed outright,
    // since currentTab still holds the last list tab.
    friendProfileUI->UpdateProfilePage(playerInfo, FriendProfileUI::Tab::Lobby);
}

void FriendSystemUI::HighFive() {
    if (!focusedProfile) return DebugLog("no player to high-five");
    // A copy, so the sequence, the name on the overlay and the request all concern the same player
    // even if focusedProfile changes on the way.
    const FriendsPlayerInfo other = *focusedProfile;
    if (const Ref<HighFiveHandler> handler = HighFiveHandler::Instance()) {
        // Stays empty when there is no customizer; the sequence is then started without a look for
        // our own side.
        std::optional<CustomizationSet> own;
        if (const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance())
            own = customizer->playerCustomization;
        handler->ActivateHighFiveSequence(own, other.character);
        if (highFiveOverlay) {
            if (const Ref<Node> name = highFiveOverlay->FindNamed("OtherName", Include::Inactive)) {
                if (const Ref<Label> label = name->Get<Label>()) label->Text = other.playerName;
            }
            highFiveOverlay->SetActive(true);
        }
        // The stage's camera takes the screen for the run: the panel makes way, all but the overlay.
        const bool panelShown = parentObject && parentObject->IsActiveSelf();
        if (panelShown) parentObject->SetActive(false);
        // A high five started during another one takes over the overlay, so the earlier timer must
        // not hide it halfway.
        hideOverlay.Stop();
        const Ref<Node> overlay = highFiveOverlay;
        const Ref<Node> root = panelShown ? parentObject : Ref<Node>();
        hideOverlay = CallAfter(handler->highFiveTime, [overlay, root] {
            Show(overlay, false);
            if (root) root->SetActive(true);
        });
    }
    const Ref<FriendsClient> client = FriendsClient::Instance();
    if (!client) return;
    // Sent as the sequence starts, not after it, and sent without any sequence when there is no
    // handler.
    client->Request(*this, other.profile, FriendsListAnswer());
}

void FriendSystemUI::DeclineRequest() {
    if (!focusedProfile) return DebugLog("no player to decline");
    const Ref<FriendsClient> client = FriendsClient::Instance();
    if (!client) return;
    // Taken out before the reset on the next line, which would destroy the id. The reset keeps a
    // second press from refusing the same player again.
    const DatabaseObjectId who = focusedProfile->profile;
    focusedProfile.reset();
    // The list page shows as the refusal goes: its answer, the friends list without that player, fills the rows.
    displayState = DisplayState::LIST;
    // The refusal goes out before UpdateDisplay, which sends a list request of its own.
    client->Reject(*this, who, TabAnswer(ListTab::FRIENDS));
    UpdateDisplay();
}

// Lends the screen to the vault in gift mode, with an exit button that leads back here. Neither
// this nor ReturnFromVault changes displayState, so the same profile page is there on return;
// meanwhile OnLateFrame keeps the hall covered because gift mode is on.
void FriendSystemUI::GiftFriend() {
    if (!focusedProfile) return DebugLog("no player to give to");
    Show(vaultExitButton, false);
    Show(vaultFriendExitButton, true);
    if (vaultButton) vaultButton->Click();
    // The recipient is handed over here, so the vault does not depend on focusedProfile
    // afterwards.
    if (vaultGUI) vaultGUI->EnableGiftMode(focusedProfile->profile, focusedProfile->playerName);
    Show(parentObject, false);
}

void FriendSystemUI::ReturnFromVault() {
    if (vaultGUI) vaultGUI->DisableGiftMode();
    Show(parentObject, true);
    Show(vaultExitButton, true);
    Show(vaultFriendExitButton, false);
}

void FriendSystemUI::Refresh() {
    DebugLog("Refreshing List");
    if (isBufferingPage) return;
    // A search is not repeated: refreshing its results goes back to the list of all players.
    if (currentTab == ListTab::SEARCH) currentTab = ListTab::ALL;
    UpdateDisplay();
}

// The tab is set first, so that UpdateDisplay does not request another list; the text is kept
// because a retry after a busy answer sends it again.
void FriendSystemUI::SearchList(const std::string& input) {
    currentTab = ListTab::SEARCH;
    lastSearch = input;
    UpdateDisplay();
    SendSearch();
}

void FriendSystemUI::SendSearch() {
    const Ref<FriendsClient> client = FriendsClient::Instance();
    if (!client) return;
    SetLoading(true);
    client->Search(*this, lastSearch, TabAnswer(ListTab::SEARCH));
}

void FriendSystemUI::SearchTyped() {
    if (searchField) SearchList(searchField->Text);
}

void FriendSystemUI::ChangeTab(int tabID) {
    // Numbers out of range go to the nearest end, so -1 selects tab 0, and the cast cannot produce
    // a tab beyond SEARCH.
    currentTab = static_cast<ListTab>(std::clamp(tabID, 0, static_cast<int>(ListTab::SEARCH)));
    // The tabs live in the list page: a tab chosen over a player's page goes back to the list.
    if (displayState == DisplayState::PROFILE) displayState = DisplayState::LIST;
    UpdateDisplay();
}

// The list is asked for again on the way back, so a high five or refusal made on the page shows in
// the rows. After a search nothing is sent and the rows found earlier stay.
void FriendSystemUI::CloseProfilePage() {
    displayState = DisplayState::LIST;
    UpdateDisplay();
}

}  // namespace hoplark
