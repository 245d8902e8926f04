/*
 * Checks how the friend bubbles, the friends panel and the friends client share the backend when
 * their requests overlap, are dropped or fail. The fixture loads two bubbles and a panel beside
 * the client and waits until the panel is ready. Most tests then hold back the answers for one
 * path, make a second caller ask meanwhile, and let go to see the callers served in turn. Bubbles
 * have one busy state in common, so a bubble that failed to give it up would block the other.
 * Being busy must not be shown as being offline.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "economy/EconomyTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendLobby.h"
#include "lobby/friends/FriendSystemUI.h"
#include "platform/Clock.h"
#include "social/SocialTypes.h"
#include "social/friends/FriendsClient.h"

namespace hoplark {
namespace {

/// The friends panel without its look (a list page and an empty page), and two bubbles of other players, each with
/// its button.
constexpr const char* kLobby = R"(
- {template: services/Products}
- {name: Friends, FriendsClient: {}}
- name: Panel
  FriendSystemUI: {parentObject: ./Root, listPanel: ./Root/List, profilePanel: ./Root/Page, loadingPanel: ./Root/Loading,
                   friendEntryUIObject: ./Root/List/Row, emptyList: ./Root/List/Empty, emptyListText: ./Root/List/Empty}
  children:
    - name: Root
      active: false
      children:
        - name: List
          children:
            - {name: Row, active: false, FriendEntryUI: {nameText: ./Name, regionText: ./Region, onlineText: ./Online}, children: [{name: Name, Label: {}}, {name: Region, Label: {}}, {name: Online, Label: {}}]}
            - {name: Empty, active: false, Label: {}}
        - {name: Page, active: false}
        - {name: Loading, active: false}
- name: BubbleA
  FriendLobby: {mainButton: ./Button, highFiveIcon: ./Button/HighFive, infoPlayerIcon: ./Button/Info}
  children: [{name: Button, children: [{name: HighFive}, {name: Info}]}]
- name: BubbleB
  FriendLobby: {mainButton: ./Button, highFiveIcon: ./Button/HighFive, infoPlayerIcon: ./Button/Info}
  children: [{name: Button, children: [{name: HighFive}, {name: Info}]}]
)";

class FriendLobbyTest : public BackendTest {
protected:
    // The types have to be registered before the scene is loaded, since its YAML names them. The
    // wait at the end means that a test can use the panel at once.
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
        // Tells an answer that found nobody from no answer at all: the first leaves `called` true
        // and the profile null, and the two checks below report them apart.
        bool called = false;
        // The callback writes into this function's locals, so the wait below has to see the answer
        // before the function returns.
        FriendsClient::Instance()->Search(*FriendsClient::Instance(), name,
                                          [&](const std::exception*, const FriendsPlayerList& found) {
                                              called = true;
                                              // The comma puts both assignments under the `if`, so
                                              // the name is filled in together with the profile or
                                              // not at all. The first player found is taken.
                                              if (!found.empty())
                                                  info.profile = found.front()->profile, info.playerName = name;
                                          });
        EXPECT_TRUE(RunUntil([&] { return called; }, 20));
        EXPECT_FALSE(info.profile.IsNull()) << name;
        return info;
    }
    static FriendLobby& Bubble(std::string_view name) { return On<FriendLobby>(name); }
    static FriendSystemUI& Panel() { return On<FriendSystemUI>("Panel"); }
    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        // The names come in the order in which the rows are shown.
        for (const Ref<FriendEntryUI>& row : Panel().Rows()) names.push_back(row->nameText->Text);
        return names;
    }
    static bool SaysOffline() {
        // The label has to be visible as well as say so, since its text alone would not show what
        // the player sees.
        return Named("Empty").IsActiveSelf() && On<Label>("Empty").Text == FriendSystemUI::kOffline;
    }
    /// Holds the backend's answers to requests for this path until the returned flag is lowered.
    std::shared_ptr<std::atomic<bool>> Hold(std::string path) {
        // Shared between the test and the handler, so the flag lives as long as either needs it.
        // It is atomic because the handler polls it while the test goes on running frames.
        const auto holding = std::make_shared<std::atomic<bool>>(true);
        backend.Sabotage([holding, path](const ServerRequest& request) {
            // Gives up after 500 waits of 10 ms, about five seconds, so a test that stops early
            // cannot hold the backend for ever. Requests for other paths pass straight through.
            for (int waits = 0; *holding && request.path == path && waits < 500; ++waits)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // No fault is reported, so a held request is answered normally, just late.
            return TestBackend::Fault::None;
        });
        return holding;
    }
    /// Past the time for which the friends list is kept: the next one asks the backend.
    static void LetTheListGrowOld() {
        // Moves the clock a minute past the limit instead of waiting. Without this a list could be
        // answered from memory and no request would reach the hold.
        Clock::Current().Advance(std::chrono::milliseconds(FriendsClient::kListFreshMs + 60000));
    }
    static bool Shown(std::string_view bubble) {
        // The search has to include inactive nodes, because a hidden button is exactly what this
        // must be able to report.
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
    // Which bubble asks first is not taken for granted; the test notes whichever is waiting and
    // names the other from it.
    ASSERT_TRUE(RunUntil([&] {
        if (Bubble("BubbleA").IsWaiting()) waiting = "BubbleA";
        if (Bubble("BubbleB").IsWaiting()) waiting = "BubbleB";
        return !waiting.empty();
    }));
    EXPECT_TRUE(FriendLobby::isFriendLobbyBusy());
    EXPECT_FALSE(Bubble("BubbleA").IsWaiting() && Bubble("BubbleB").IsWaiting()) << "one request at a time";
    EXPECT_FALSE(Shown("BubbleA") || Shown("BubbleB"));
    const std::string_view other = waiting == "BubbleA" ? "BubbleB" : "BubbleA";
    // Ten frames in which the second bubble could wrongly send its own request while the first is
    // still held.
    RunFrames(10);
    EXPECT_FALSE(Bubble("BubbleA").IsWaiting() && Bubble("BubbleB").IsWaiting()) << "one request at a time";
    // Hiding the bubble has to release the shared busy state at once, not when the late answer
    // arrives, or the other bubble would wait for a request that nobody wants any more.
    Named(waiting).SetActive(false);
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy());
    *holding = false;
    ASSERT_TRUE(RunUntil([&] { return Shown(other); }, 20)) << "the other button is not kept waiting";
    // For a stranger the button offers a high five; the info icon stays off.
    EXPECT_TRUE(Named(other).FindNamed("HighFive", Include::Inactive)->IsActiveSelf()) << "a stranger";
    EXPECT_FALSE(Named(other).FindNamed("Info", Include::Inactive)->IsActiveSelf());

    // Shown again, it sets itself up afresh.
    Named(waiting).SetActive(true);
    EXPECT_TRUE(RunUntil([&] { return Shown(waiting); }, 20));
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy());
    // Takes the handler off the backend again, so that later requests are not passed through it.
    backend.Sabotage({});
}

TEST_F(FriendLobbyTest, ATapDuringTheButtonsOwnFetchKeepsTheOtherButtonsWaiting) {
    const LobbyPlayerInfo marco = Player("Marco");
    const LobbyPlayerInfo priya = Player("Priya");
    const auto holding = Hold("/friends/info");
    Bubble("BubbleA").UpdateLobbyFriend(marco);
    // The tap below has to come while the bubble's own fetch is out, so the test first makes sure
    // that it is.
    ASSERT_TRUE(RunUntil([] { return Bubble("BubbleA").IsWaiting(); }));
    Bubble("BubbleB").UpdateLobbyFriend(priya);
    // The tap needs a fetch of its own and has to queue behind the one already out, without
    // marking the bubbles as free in between.
    Bubble("BubbleA").TriggerFriendSystem();
    RunFrames(10);
    EXPECT_TRUE(FriendLobby::isFriendLobbyBusy()) << "the first fetch is still on its way";
    EXPECT_FALSE(Bubble("BubbleB").IsWaiting()) << "one request at a time";
    // Emptied just before the answers are let go, so the check on "already in progress" covers the
    // queued requests and not the setup.
    log.Clear();
    *holding = false;
    // The tap's fetch goes next and plays the high five; the other button then has its turn.
    EXPECT_TRUE(RunUntil([] { return FriendSystemUI::Instance()->focusedProfile.has_value(); }, 20));
    EXPECT_EQ(FriendSystemUI::Instance()->focusedProfile->playerName, "Marco");
    EXPECT_TRUE(RunUntil([] { return Shown("BubbleB"); }, 20));
    // The client logs this when a request is made on top of another; its absence shows that the
    // callers waited for their turn.
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("already in progress")));
    backend.Sabotage({});
}

TEST_F(FriendLobbyTest, APageOpenedWhileABubbleFetchesWaitsForItsTurn) {
    const LobbyPlayerInfo marco = Player("Marco");
    FriendsPlayerEntry priya;
    // Only the profile is filled in, which is enough to open the page.
    priya.profile = Player("Priya").profile;
    const auto holding = Hold("/friends/info");
    Bubble("BubbleA").UpdateLobbyFriend(marco);
    ASSERT_TRUE(RunUntil([] { return Bubble("BubbleA").IsWaiting(); }));
    Panel().OpenFriendSystem();
    // Asked for while the bubble's request for the same path is held, so the page cannot be
    // answered yet.
    Panel().OpenProfile(priya, LobbyPlayerState::None, -1);
    RunFrames(10);
    *holding = false;
    ASSERT_TRUE(RunUntil([] { return Panel().focusedProfile.has_value(); }, 20)) << "the page, not an error";
    // The bubble was fetching Marco, so Priya here shows that the page got its own answer and not
    // the bubble's.
    EXPECT_EQ(Panel().focusedProfile->playerName, "Priya");
    backend.Sabotage({});
}

TEST_F(FriendLobbyTest, OfflineTheButtonStaysHiddenUntilAFetchSucceeds) {
    Bubble("BubbleA").UpdateLobbyFriend(Player("Marco"));
    // The button has to be seen first, so that its absence later is due to the lost backend.
    ASSERT_TRUE(RunUntil([] { return Shown("BubbleA"); }, 20));
    backend.Stop();
    Bubble("BubbleA").TriggerFriendSystem();
    // This wait is meant to run out. Four times the retry interval leaves room for several failed
    // attempts, none of which may bring the button back.
    EXPECT_FALSE(RunUntil([] { return Shown("BubbleA"); }, 4 * FriendLobby::kFetchAgainSeconds))
        << "a button that could do nothing";
    // A failed fetch must give up the busy state too, or the other bubble could not ask again.
    EXPECT_FALSE(FriendLobby::isFriendLobbyBusy()) << "nothing waits for ever";
    EXPECT_FALSE(FriendSystemUI::Instance()->focusedProfile) << "no page and no high five for nobody";
    EXPECT_FALSE(FriendSystemUI::Instance()->isActivated());
    backend.Start();
    Pass();
    // The bubble is neither tapped nor given its player again, so the button returns through its
    // own repeated fetch.
    EXPECT_TRUE(RunUntil([] { return Shown("BubbleA"); }, 30)) << "back with the backend";
}

TEST_F(FriendLobbyTest, DecliningARequestShowsTheRestWhileTheListIsStillOnItsWay) {
    FriendSystemUI& panel = Panel();
    panel.OpenFriendSystem();
    panel.ChangeTab(static_cast<int>(FriendSystemUI::ListTab::REQUEST));
    // A list is complete once isBufferingPage falls, so the rows are read after that.
    ASSERT_TRUE(RunUntil([&] { return !panel.isBufferingPage; }, 20));
    ASSERT_THAT(RowNames(), testing::UnorderedElementsAre("Skye", "Luna")) << "the greeters' high fives";
    const std::string other = RowNames()[0] == "Luna" ? "Skye" : "Luna";
    panel.Rows()[RowNames()[0] == "Luna" ? 0 : 1]->ViewProfile();
    ASSERT_TRUE(RunUntil([&] { return panel.focusedProfile.has_value(); }, 20));

    // Makes the kept list too old to use, so declining has to ask the backend, where the hold then
    // catches the request.
    LetTheListGrowOld();
    const auto holding = Hold("/friends/list");
    panel.DeclineRequest();
    RunFrames(10);
    EXPECT_FALSE(SaysOffline()) << "the backend is up; its answer is on its way";
    // Still loading, as opposed to failed: the panel has to keep these two apart while the answer
    // is out.
    EXPECT_TRUE(panel.isBufferingPage);
    *holding = false;
    ASSERT_TRUE(RunUntil([&] { return !panel.isBufferingPage; }, 20));
    EXPECT_FALSE(SaysOffline());
    // The declined player is gone from the new list and the other request remains.
    EXPECT_THAT(RowNames(), testing::ElementsAre(other));
    backend.Sabotage({});
}

TEST_F(FriendLobbyTest, ATabOrARefreshWhileAnotherListIsOnItsWayWaitsForIt) {
    FriendSystemUI& panel = Panel();
    panel.OpenFriendSystem();
    ASSERT_TRUE(RunUntil([&] { return !panel.isBufferingPage; }, 20));
    // Someone else's list, a high five's for one, holds the line when the player changes tab and refreshes.
    LetTheListGrowOld();
    const auto holding = Hold("/friends/list");
    bool answered = false;
    // Asked of the client directly, not through the panel, so the panel finds the line taken by a
    // caller it knows nothing about.
    FriendsClient::Instance()->List(*FriendsClient::Instance(),
                                    [&](const std::exception*, const FriendsPlayerList&) { answered = true; });
    panel.ChangeTab(static_cast<int>(FriendSystemUI::ListTab::REQUEST));
    // A few frames for the tab's own request to meet the busy client, which the panel must treat
    // as a reason to wait.
    RunFrames(5);
    panel.Refresh();
    EXPECT_FALSE(SaysOffline()) << "refresh while loading does nothing, and busy is not offline";
    *holding = false;
    // Both are waited for: the callback writes to a local of this test, and the panel's own list
    // arrives separately.
    ASSERT_TRUE(RunUntil([&] { return answered && !panel.isBufferingPage; }, 20));
    EXPECT_FALSE(SaysOffline());
    // These are the high fives again, so the tab that was chosen during the wait is the one shown
    // in the end.
    EXPECT_THAT(RowNames(), testing::UnorderedElementsAre("Skye", "Luna"));

    // On the search tab a refresh goes back to the suggestions.
    panel.SearchList("Marco");
    ASSERT_TRUE(RunUntil([&] { return !panel.isBufferingPage; }, 20));
    EXPECT_THAT(RowNames(), testing::ElementsAre("Marco"));
    panel.Refresh();
    // The tab changes within the call itself, before the list has arrived; the wait for the
    // suggestions comes after.
    EXPECT_EQ(panel.currentTab, FriendSystemUI::ListTab::ALL);
    ASSERT_TRUE(RunUntil([&] { return !panel.isBufferingPage; }, 20));
    EXPECT_FALSE(SaysOffline());
    backend.Sabotage({});
}

}  // namespace
}  // namespace hoplark
