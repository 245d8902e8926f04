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

namespace hoplark {
namespace {

using testing::HasSubstr;
using State = LobbyPlayerState;

/// Nothing listens there.
constexpr const char* kOffline = "backendUrl=https://127.0.0.1:1";
/// Game seconds in which an answer from the backend, or its failure, must have come.
constexpr float kAnswer = 20;

/// Another program, with both its outputs in one pipe, ended when it goes.
class Program {
public:
    explicit Program(const std::string& command) {
        output_ = popen(fmt::format("echo $$; exec {} 2>&1", command).c_str(), "r");
        process_ = std::stoi(ReadLine());
    }
    ~Program() {
        if (output_) End(SIGKILL);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    static std::string Path(const char* name) {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
    }
    std::string ReadLine() {
        std::array<char, 4096> line{};
        return std::fgets(line.data(), line.size(), output_) ? line.data() : "";
    }
    /// All it says until it ends, and how it ended: the exit code, or -1 for a signal.
    std::pair<std::string, int> Finish() {
        std::string all;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) all += line;
        return {all, End(0)};
    }
    int End(int signal) {
        if (signal) kill(process_, signal);
        const int status = pclose(std::exchange(output_, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    FILE* output_;
    pid_t process_;
};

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
            driver->Tap(row->Owner().Name() == "Row" ? name : row->Owner().Name());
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
    static bool InLobby(const std::string& name) {
        for (const Ref<LobbyPlayerCustomization>& slot : Scenes::FindAll<LobbyPlayerCustomization>())
            if (slot->info.playerName == name) return true;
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

    driver->Tap("Back");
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
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    options.platform.settings = {kOffline};
    Launch("Lobby", options);
    driver->WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
    CheckInAgain(*driver);
    driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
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

}  // namespace
}  // namespace hoplark
