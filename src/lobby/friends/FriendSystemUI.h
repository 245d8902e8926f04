#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "social/friends/FriendsPlayerEntry.h"
#include "social/friends/FriendsPlayerInfo.h"

namespace hoplark {

class Button;
class Camera;
class FriendEntryUI;
class FriendProfileUI;
class InputField;
class Label;
class ScrollView;
class Toggle;
class UIManager;
class VaultGUI;

/// The lobby's friends panel: lists of friends, of suggested players, of requests and of players found by name, and
/// one player's page, from which the player sends a high five (a friend request, or the answer to one), declines a
/// request or removes a friend, or gives a gift from the prize vault.
class FriendSystemUI : public DebugBehaviour {
public:
    enum class DisplayState { NONE = 0, DISABLED = 1, LIST = 2, PROFILE = 3 };
    /// `LOBBY` only names the page's title for a player opened in the lobby; it is never the current tab.
    enum class ListTab { FRIENDS = 0, ALL = 1, REQUEST = 2, SEARCH = 3, LOBBY = 4 };

    static constexpr const char* kOffline = "Requires internet connection";
    /// Seconds before a list or page refused as busy is asked for again, once the request in flight has answered.
    static constexpr float kBusyRetrySeconds = 0.5f;

    DisplayState displayState = DisplayState::DISABLED;
    DisplayState lastDisplayState = DisplayState::DISABLED;
    ListTab currentTab = ListTab::FRIENDS;
    std::vector<FriendsPlayerEntry> friendsList, requests, suggestedList;
    int currentListIndex = -1;  ///< the row whose page is open; -1 for a player opened in the lobby
    std::optional<FriendsPlayerInfo> focusedProfile;
    bool isReady = false;  ///< after the first friends-list answer, good or not
    bool isBufferingPage = false;
    bool loopBrowse = true;

    Ref<Node> parentObject, listPanel, profilePanel, loadingPanel;
    Ref<ScrollView> scrollView;
    Ref<Node> friendEntryUIObject;  ///< a hidden row, copied beside itself
    Ref<Node> emptyList;
    Ref<Label> emptyListText;
    Ref<Toggle> friendsTabButton, allTabButton, requestsTabButton;
    Ref<InputField> searchField;
    Ref<Node> highFiveOverlay;  ///< with a child text "OtherName"
    Ref<FriendProfileUI> friendProfileUI;
    Ref<Node> profileError;  ///< over the page when a player's profile could not be fetched
    Ref<VaultGUI> vaultGUI;
    Ref<Button> vaultButton;  ///< the zip menu's, which opens the vault
    Ref<Node> vaultExitButton, vaultFriendExitButton;
    Ref<UIManager> managerUI;
    /// The hall's camera, off while the panel covers the screen: the hall and a player's stage together would cost
    /// more than a picture may. `hallCover` hides where the hall was.
    Ref<Camera> hallCamera;
    Ref<Node> hallCover;

    static void Describe(Schema<FriendSystemUI>& type);

    /// The started panel, else the first found in the loaded scenes; none when no scene has one.
    static Ref<FriendSystemUI> Instance();

    /// The date as "05 Mar 26", or with `compare` how long ago it was; a time of 0 was many years ago.
    static std::string GetDTCTime(uint64_t milliseconds, bool compare);
    /// Which rows a tab keeps of a list; none of `LOBBY`.
    static bool Keeps(ListTab tab, LobbyPlayerState state);
    static std::string EmptyText(ListTab tab);

    bool isActivated() const { return displayState != DisplayState::DISABLED; }

    void OpenFriendSystem();
    void CloseFriendSystem();
    LobbyPlayerState GetProfileState(const DatabaseObjectId& profile) const;
    /// A player tapped in the lobby, whose record the lobby's button fetched.
    void LobbyFriendProfile(const FriendsPlayerInfo& playerInfo, LobbyPlayerState state);
    void OpenProfile(const FriendsPlayerEntry& entry, LobbyPlayerState state, int indexList);
    void SetFocusedProfile(const FriendsPlayerInfo& profile) { focusedProfile = profile; }

    void ChangeTab(int tabID);
    void SearchList(const std::string& input);
    /// Searches for what the search field holds.
    void SearchTyped();
    void Refresh();
    void CloseProfilePage();
    void BrowseProfiles(bool next);
    void HighFive();
    void DeclineRequest();
    void RemoveFriend() { DeclineRequest(); }
    void GiftFriend();
    void ReturnFromVault();

    /// The rows now shown.
    const std::vector<Ref<FriendEntryUI>>& Rows() const { return currentFriendListUI; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    /// Reached by the answers; public for the friends client's callbacks, which hold the panel by reference.
    void PlayersEntryList(const std::string& error, std::vector<FriendsPlayerEntry> list, ListTab tab);
    void FriendsListUpdate(const std::string& error, const std::vector<FriendsPlayerEntry>& list);
    void PlayersInfo(const std::string& error, const FriendsPlayerInfo& info);
    /// A list refused because one of the same kind was in flight: the page waits and asks again shortly.
    void ListBusy(ListTab tab);

private:
    Routine StartUp();
    void UpdateDisplay();
    void AskForList();
    void SendSearch();
    void AskInfo(const DatabaseObjectId& profile, int number);
    /// FRIENDS and REQUEST show the same list: an answer for one serves the other.
    static ListTab Source(ListTab tab) { return tab == ListTab::REQUEST ? ListTab::FRIENDS : tab; }
    void ClearRows();
    void ShowRows(const std::vector<FriendsPlayerEntry>& entries);
    void SetLoading(bool loading);
    void ShowProfileError(bool shown);
    void CoverHall(bool cover, bool cameraOff);

    std::vector<Ref<FriendEntryUI>> currentFriendListUI;
    /// The ids of the shown rows, for browsing.
    std::vector<FriendsPlayerEntry> shownEntries;
    /// Which profile answer is the one awaited; older ones are dropped.
    int infoRequestNumber = 0;
    bool hallCameraOff = false;
    Running hideOverlay;
    Running askAgain;
    std::string lastSearch;
};

}  // namespace hoplark
