#include <fmt/format.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "economy/gifts/GiftClient.h"
#include "engine/ui/text/Label.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "lobby/vault/VaultGUI.h"
#include "platform/Strings.h"
#include "play/LobbyVisit.h"
#include "play/OtherProgram.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using State = LobbyPlayerState;

/// Nothing listens there.
constexpr const char* kOffline = "backendUrl=https://127.0.0.1:1";
/// Game seconds in which an answer from the backend, or its failure, must have come.
constexpr float kAnswer = 20;

class Friends : public LobbyVisit {
protected:
    static FriendSystemUI& Panel() { return *FriendSystemUI::Instance(); }
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (const Ref<FriendEntryUI>& row : Panel().Rows()) names.push_back(row->Entry().playerName);
        return names;
    }
    /// Waits for the list page to have its answer.
    void WaitForList() {
        driver->WaitUntil([] { return !Panel().isBufferingPage; }, "the list", kAnswer);
        driver->Wait(0.5f);
    }
    /// Taps the row of that player, wherever the list shows it.
    void TapRow(const std::string& name) {
        for (const Ref<FriendEntryUI>& row : Panel().Rows()) {
            if (row->Entry().playerName != name) continue;
            driver->Tap(row->Owner().Name());
            driver->WaitUntil([] { return Panel().focusedProfile || !Panel().isBufferingPage; }, "the page", kAnswer);
            driver->Wait(1.5f);
            return;
        }
        ADD_FAILURE() << name << " is not in the list";
    }
    void Search(const std::string& name) {
        driver->Tap("Search");
        driver->Type(name);
        driver->Press(Key::Return);
        WaitForList();
    }
    /// The high five, its run played out, and the panel back.
    void HighFive() {
        driver->Tap("HighFive");
        driver->WaitUntil([] { return Named("HighFiveOverlay").IsActive(); }, "the overlay");
        EXPECT_TRUE(driver->Shows("HIGH FIVE!"));
        driver->WaitUntil([] { return !Named("HighFiveOverlay").IsActive() && Panel().parentObject->IsActive(); },
                          "the run", 30);
        driver->Wait(1);
    }
    /// The lobby on the backend at `url`, checked in as a new player or as one coming back.
    void Visit(const std::vector<std::string>& settings) {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        options.platform.settings = settings;
        Launch("Lobby", options);
        CheckIn(*driver);
        driver->PointWithMouse(true);
    }
    static Ref<LobbyPlayerCustomization> InLobby(const std::string& name) {
        for (const Ref<LobbyPlayerCustomization>& slot : Scenes::FindAll<LobbyPlayerCustomization>())
            if (slot->info.playerName == name) return slot;
        return {};
    }
    /// Walks up to that player about the lobby until their bubble shows their name.
    void Meet(const std::string& name) {
        driver->WaitUntil([&] { return bool(InLobby(name)); }, name + " about the lobby", kAnswer);
        const Ref<LobbyPlayerCustomization> slot = InLobby(name);
        WalkTo(slot->Owner(), 1.6f);
        driver->WaitForText(name);
    }
    /// Talks to the help desk, "No" to every offer, until the talk ends; whether the park's news was offered.
    bool NewsOfferedAtTheHelpDesk() {
        WalkTo(Point("Helpdesk").WalkPosition);
        driver->Tap("TalkHelpdesk");
        UIManager& manager = *Named("UI").Get<UIManager>();
        driver->WaitUntil([&] { return manager.IsDialogueActive(); }, "the help desk");
        for (int lines = 0; lines < 40 && manager.IsDialogueActive(); ++lines) {
            driver->WaitForText(manager.CurrentText());
            if (manager.CurrentText().starts_with("There is news from the park!")) return true;
            if (!manager.IsDialogueActive()) break;
            driver->Tap(driver->Offers("ButtonNo") ? "ButtonNo" : "ButtonNext");
            driver->Wait(0.3f);
        }
        return false;
    }
};

// A new player's road through the panel against the park's sample players: a greeter's high five waits among the
// requests, a high five back makes them friends, a player is found by name, a gift from the vault goes to the friend,
// and with the backend gone the panel says so and waits for nothing.
TEST_F(Friends, ANewPlayerHighFivesBackFindsPlayersGivesAGiftAndIsToldWhenOffline) {
    Open();
    driver->PointWithMouse(true);
    driver->Tap("FriendsButton");
    WaitForList();
    EXPECT_TRUE(driver->Shows("No friends found,")) << "a newcomer has no friends yet";
    Picture("friends-empty.png");

    driver->Tap("Requests");
    WaitForList();
    ASSERT_FALSE(Rows().empty()) << "a greeter's high five waits";
    const std::string greeter = Rows().front();
    Picture("friends-requests.png");
    TapRow(greeter);
    ASSERT_TRUE(Panel().focusedProfile);
    EXPECT_EQ(Panel().focusedProfile->playerName, greeter);
    EXPECT_TRUE(driver->Shows("BROWSING IN REQUEST LIST"));
    EXPECT_TRUE(driver->Offers("Decline"));
    Picture("friends-page.png");
    HighFive();
    EXPECT_EQ(Panel().GetProfileState(Panel().focusedProfile->profile), State::HiFiveComplete);
    EXPECT_FALSE(driver->Offers("HighFive")) << "friends high-five no more";

    driver->Tap("BackToList");
    driver->Tap("Friends");
    WaitForList();
    EXPECT_THAT(Rows(), testing::Contains(greeter));

    Search("Marco");
    EXPECT_THAT(Rows(), testing::ElementsAre("Marco"));
    Picture("friends-search.png");

    // The welcome gift goes to the new friend.
    driver->Tap("Friends");
    WaitForList();
    TapRow(greeter);
    const size_t gifts = GiftClient::Instance()->Vault().size();
    ASSERT_GT(gifts, 0u);
    ASSERT_TRUE(Panel().focusedProfile) << "the friend to give to";
    driver->Tap("Gift");
    ASSERT_TRUE(Panel().vaultGUI && Panel().vaultGUI->IsGiftEnabled());
    driver->WaitForText("GIFTING " + Strings::Upper(greeter));
    Picture("friends-vault.png");
    driver->Tap("Entry");
    driver->WaitForText("Do you want to gift " + greeter + " this item?");
    driver->Tap("Yes");
    driver->WaitUntil([&] { return GiftClient::Instance()->Vault().size() < gifts; }, "the gift to go", kAnswer);
    driver->Tap("FriendExit");
    driver->WaitUntil([] { return Panel().parentObject->IsActive(); }, "the page again");
    driver->Wait(1);
    Picture("friends-back-from-vault.png");
    EXPECT_TRUE(driver->Shows(greeter));

    // Offline: the list says so, and nothing is left loading.
    Visit({kOffline});
    driver->Tap("FriendsButton");
    WaitForList();
    EXPECT_TRUE(driver->Shows(FriendSystemUI::kOffline));
    driver->Tap("All");
    WaitForList();
    EXPECT_TRUE(driver->Shows(FriendSystemUI::kOffline));
    Picture("friends-offline.png");
    driver->Tap("Close");
    driver->WaitUntil([] { return !Panel().isActivated() && !Panel().parentObject->IsActive(); }, "the panel to close");
}

// A greeter about the lobby, whose high five waits: walked up to by stick, their bubble's button offers a high five
// back, which plays at once and makes them friends; a few seconds later the button comes back as the way to their
// page, which opens without browsing.
TEST_F(Friends, ALobbyPlayersButtonHighFivesBackAndThenOpensTheirPage) {
    Open();
    driver->PointWithMouse(true);
    Ref<LobbyPlayerCustomization> slot;
    driver->WaitUntil([] { return Panel().isReady; }, "the friends list", kAnswer);
    driver->WaitUntil(
        [&] {
            for (const Ref<LobbyPlayerCustomization>& each : Scenes::FindAll<LobbyPlayerCustomization>())
                if (each->HasPlayer() && Panel().GetProfileState(each->info.profile) == State::HiFiveReceived)
                    slot = each;
            return bool(slot);
        },
        "a greeter about the lobby", kAnswer);
    const std::string name = slot->info.playerName;
    WalkTo(slot->Owner(), 1.6f);
    const Ref<Node> button = slot->Owner().FindNamed("FriendButton", Include::Inactive);
    driver->WaitUntil([&] { return button->IsActive(); }, "the bubble's button", kAnswer);
    EXPECT_TRUE(slot->Owner().FindNamed("HighFiveIcon", Include::Inactive)->IsActive());
    Picture("lobby-bubble.png");
    driver->Tap("FriendButton");
    driver->WaitUntil([] { return Named("HighFiveOverlay").IsActive(); }, "the high five");
    driver->Wait(0.5f);
    Picture("lobby-high-five.png");
    EXPECT_TRUE(driver->Shows(name));
    EXPECT_FALSE(button->IsActive()) << "hidden while it acts";

    driver->WaitUntil([&] { return button->IsActive(); }, "the button again", 30);
    EXPECT_TRUE(slot->Owner().FindNamed("InfoIcon", Include::Inactive)->IsActive()) << "a high-fived player's page";
    driver->Tap("FriendButton");
    driver->WaitUntil([] { return Panel().displayState == FriendSystemUI::DisplayState::PROFILE; }, "the page",
                      kAnswer);
    driver->Wait(2);
    EXPECT_TRUE(driver->Shows("VIEWING PROFILE IN LOBBY"));
    EXPECT_TRUE(driver->Shows(name));
    EXPECT_FALSE(driver->Offers("PreviousPlayer") || driver->Offers("NextPlayer"));
    Picture("lobby-page.png");
    driver->Tap("Close");
    driver->WaitUntil([] { return !Panel().isActivated(); }, "the panel to close");
}

/// The other copy's check-in as a new player called Juno, by taps, for `hoplark-drive`; then Juno finds Pia by name,
/// the one row of the search, and opens her page.
const std::string kJunoChecksIn = std::string(kJunoIsNew) + R"(tap FriendsButton
wait 2
tap Search
type Pia
key Return
wait 3
tap Row1
wait-text BROWSING IN SEARCH LIST
wait 2
texts
tap BackToList
tap Close
wait 1
)";

/// Juno coming back: through the greeting at the desk to the lobby.
constexpr const char* kJunoComesBack = R"(wait-scene Lobby
wait-text Back for more bouncing? Yay!
tap Next
wait-text Follow them to Zoveze.
tap Next
wait-text Dodge them all!
tap Next
wait 2
)";

/// Juno again: the high five that Pia sent is among the requests, and one back makes them friends; then the welcome
/// gift goes to Pia from the vault, and the friends tab lists Pia.
const std::string kJunoFindsHighFivesBackAndGives = kJunoComesBack + std::string(R"(tap FriendsButton
wait 2
tap Requests
wait-text Pia
tap Pia
wait-text BROWSING IN REQUEST LIST
wait 2
tap HighFive
wait-text HIGH FIVE!
wait 8
tap Gift
wait-text GIFTING PIA
tap Entry
wait-text Do you want to gift Pia this item?
tap Yes
wait-text Sent to Pia!
tap FriendExit
wait 1
tap BackToList
tap Friends
wait 2
texts
)");

/// Juno once more: Pia's gift waits in the vault.
const std::string kJunoOpensTheVault = kJunoComesBack + std::string(R"(tap VaultButton
wait-text Party Hat
texts
)");

/// Juno with the backend gone: the friends panel says so.
const std::string kJunoOffline = kJunoComesBack + std::string(R"(tap FriendsButton
wait-text Requires internet connection
tap All
wait-text Requires internet connection
)");

// The whole way between two copies of the game, each with its own data folder, on one backend program: each sees the
// other about the lobby and finds them by name; one high-fives, the other high-fives back, which makes them friends;
// each gives the other a gift from the vault, which arrives and shows there. With the backend gone, each panel says
// so, the other player still stands about the lobby from the cache, the help desk offers no news and the tweet board
// keeps its own line.
TEST_F(Friends, TwoCopiesOnOneBackendMeetHighFiveBecomeFriendsAndPassAGift) {
    BackendProgram server;
    ASSERT_EQ(server.Settings().size(), 2u);
    const std::vector<std::string>& backend = server.Settings();
    const TempFolder otherFolder;
    const auto other = [&](const std::string& script) { return PlayOtherCopy(server, otherFolder.Path(), script); };

    // Pia comes first, so that Juno can find her.
    Visit(backend);
    driver->Quit();
    const auto [joined, joinedCode] = other(kJunoChecksIn);
    ASSERT_EQ(joinedCode, 0) << joined;
    const size_t page = joined.rfind("BROWSING IN SEARCH LIST");
    ASSERT_NE(page, std::string::npos);
    EXPECT_THAT(joined.substr(page), HasSubstr("\"Pia\"")) << "Pia's page, found by name";

    Visit(backend);
    Meet("Juno");
    Picture("two-copies-juno-in-lobby.png");
    driver->Tap("FriendsButton");
    WaitForList();
    Search("Juno");
    ASSERT_THAT(Rows(), testing::ElementsAre("Juno"));
    TapRow("Juno");
    HighFive();
    Picture("two-copies-sent.png");
    driver->Quit();

    const auto [answered, answeredCode] = other(kJunoFindsHighFivesBackAndGives);
    ASSERT_EQ(answeredCode, 0) << answered;
    EXPECT_THAT(answered, HasSubstr("\"Pia\"")) << "Pia among Juno's friends";
    EXPECT_THAT(answered, testing::Not(HasSubstr("No friends found")));

    Visit(backend);
    driver->WaitUntil([] { return GiftClient::Instance()->Vault().size() == 2; }, "Juno's gift", kAnswer);
    Meet("Juno");
    // Juno's gift shows in the vault beside Pia's own.
    driver->Tap("VaultButton");
    driver->WaitUntil([] { return Named("Vault").Get<VaultGUI>()->Entries().size() == 2; }, "two rows", kAnswer);
    driver->Wait(1);
    Picture("two-copies-vault.png");
    driver->Tap("Close");
    driver->Wait(1);

    driver->Tap("FriendsButton");
    WaitForList();
    EXPECT_THAT(Rows(), testing::Contains("Juno"));
    TapRow("Juno");
    ASSERT_TRUE(Panel().focusedProfile);
    EXPECT_EQ(Panel().GetProfileState(Panel().focusedProfile->profile), State::HiFiveComplete);
    EXPECT_FALSE(driver->Offers("HighFive"));
    Picture("two-copies-friends.png");
    // One gift back.
    driver->Tap("Gift");
    driver->WaitForText("Tap a gift to give it to Juno");
    driver->Tap("Entry");
    driver->WaitForText("Do you want to gift Juno this item?");
    driver->Tap("Yes");
    driver->WaitForText("Sent to Juno!");
    driver->Tap("FriendExit");
    driver->WaitUntil([] { return Panel().parentObject->IsActive(); }, "the page again");
    driver->Wait(3);
    driver->Quit();

    const auto [opened, openedCode] = other(kJunoOpensTheVault);
    ASSERT_EQ(openedCode, 0) << "Pia's gift in Juno's vault\n" << opened;

    // The backend goes.
    EXPECT_EQ(server.End(SIGTERM), 0);
    Visit(backend);
    driver->WaitUntil([] { return bool(InLobby("Juno")); }, "Juno about the lobby, from the cache", kAnswer);
    EXPECT_EQ(Named("MessageLine").Child(0)->Get<Label>()->Text, "Welcome! News from your park shows up here.");
    EXPECT_FALSE(NewsOfferedAtTheHelpDesk());
    driver->Tap("FriendsButton");
    WaitForList();
    EXPECT_TRUE(driver->Shows(FriendSystemUI::kOffline));
    Picture("two-copies-offline.png");
    driver->Tap("Close");
    driver->WaitUntil([] { return !Panel().isActivated(); }, "the panel to close");
    driver->Quit();

    const auto [offline, offlineCode] = other(kJunoOffline);
    EXPECT_EQ(offlineCode, 0) << "Juno's panel offline\n" << offline;
}

}  // namespace
}  // namespace hoplark
