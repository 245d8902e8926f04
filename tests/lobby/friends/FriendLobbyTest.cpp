#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "economy/EconomyTypes.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyTypes.h"
#include "lobby/friends/FriendLobby.h"
#include "lobby/friends/FriendSystemUI.h"
#include "social/SocialTypes.h"
#include "social/friends/FriendsClient.h"

namespace hoplark {
namespace {

/// The friends panel without its look, and two bubbles of other players, each with its button.
constexpr const char* kLobby = R"(
- {template: services/Products}
- {name: Friends, FriendsClient: {}}
- {name: Panel, FriendSystemUI: {parentObject: ./Root}, children: [{name: Root, active: false}]}
- name: BubbleA
  FriendLobby: {mainButton: ./Button, highFiveIcon: ./Button/HighFive, infoPlayerIcon: ./Button/Info}
  children: [{name: Button, children: [{name: HighFive}, {name: Info}]}]
- name: BubbleB
  FriendLobby: {mainButton: ./Button, highFiveIcon: ./Button/HighFive, infoPlayerIcon: ./Button/Info}
  children: [{name: Button, children: [{name: HighFive}, {name: Info}]}]
)";

class FriendLobbyTest : public BackendTest {
protected:
    FriendLobbyTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterSocialTypes(TypeRegistry::Current());
        RegisterLobbyTypes(TypeRegistry::Current());
        std::string scene(kClientScene);
        scene.append(kLobby);
        Load(scene);
        Client().NoAuth();
        RunFrames();
        Rest();
        EXPECT_TRUE(RunUntil([] { return FriendSystemUI::Instance() && FriendSystemUI::Instance()->isReady; }));
    }

    /// A sample player of the backend, found by name.
    LobbyPlayerInfo Player(const std::string& name) {
        LobbyPlayerInfo info;
        bool called = false;
        FriendsClient::Instance()->Search(*FriendsClient::Instance(), name,
                                          [&](const std::exception*, const FriendsPlayerList& found) {
                                              called = true;
                                              if (!found.empty())
                                                  info.profile = found.front()->profile, info.playerName = name;
                                          });
        EXPECT_TRUE(RunUntil([&] { return called; }, 20));
        EXPECT_FALSE(info.profile.IsNull()) << name;
        return info;
    }
    static FriendLobby& Bubble(std::string_view name) { return On<FriendLobby>(name); }
    static bool Shown(std::string_view bubble) {
        return Named(bubble).FindNamed("Button", Include::Inactive)->IsActive();
    }
};

TEST_F(FriendLobbyTest, ButtonsAskOneAtATimeAndABubbleHiddenMidRequestLetsTheOthersGoOn) {
    const LobbyPlayerInfo marco = Player("Marco");
    const LobbyPlayerInfo priya = Player("Priya");
    // The backend holds the players' pages until the test lets them go, however fast it is.
    const auto holding = std::make_shared<std::atomic<bool>>(true);
    backend.Sabotage([holding](const ServerRequest& request) {
        for (int waits = 0; *holding && request.path == "/friends/info" && waits < 500; ++waits)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return TestBackend::Fault::None;
    });
    Bubble("BubbleA").UpdateLobbyFriend(marco);
    Bubble("BubbleB").UpdateLobbyFriend(priya);
    // The first to ask goes away before its answer.
    std::string_view waiting;
    ASSERT_TRUE(RunUntil([&] {
        if (Bubble("BubbleA").IsWaiting()) waiting = "BubbleA";
        if (Bubble("BubbleB").IsWaiting()) waiting = "BubbleB";
        return !waiting.empty();
    }));
    EXPECT_TRUE(FriendLobby::isFriendLobbyBusy());
    EXPECT_FALSE(Bubble("BubbleA").IsWaiting() && Bubble("BubbleB").IsWaiting()) << "one request at a time";
    EXPECT_FALSE(Shown("BubbleA") || Shown("BubbleB"));
    const std::string_view other = waiting == "BubbleA" ? "BubbleB" : "BubbleA";
    RunFrames(10);
    EXPECT_FALSE(Bubble("BubbleA").IsWaiting() && Bubble("BubbleB").IsWaiting()) << "one request at a time";
    Named(waiting).SetActive(false);
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy());
    *holding = false;
    ASSERT_TRUE(RunUntil([&] { return Shown(other); }, 20)) << "the other button is not kept waiting";
    EXPECT_TRUE(Named(other).FindNamed("HighFive", Include::Inactive)->IsActiveSelf()) << "a stranger";
    EXPECT_FALSE(Named(other).FindNamed("Info", Include::Inactive)->IsActiveSelf());

    // Shown again, it sets itself up afresh.
    Named(waiting).SetActive(true);
    EXPECT_TRUE(RunUntil([&] { return Shown(waiting); }, 20));
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy());
    backend.Sabotage({});
}

TEST_F(FriendLobbyTest, OfflineATapFetchesNothingAndTheButtonComesBack) {
    Bubble("BubbleA").UpdateLobbyFriend(Player("Marco"));
    ASSERT_TRUE(RunUntil([] { return Shown("BubbleA"); }, 20));
    backend.Stop();
    Bubble("BubbleA").TriggerFriendSystem();
    EXPECT_FALSE(Shown("BubbleA"));
    ASSERT_TRUE(RunUntil([] { return Shown("BubbleA"); }, 30)) << "back after the failure";
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy()) << "nothing waits for ever";
    EXPECT_FALSE(FriendSystemUI::Instance()->focusedProfile) << "no page and no high five for nobody";
    EXPECT_FALSE(FriendSystemUI::Instance()->isActivated());
}

}  // namespace
}  // namespace hoplark
