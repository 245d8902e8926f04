/*
 * Drives the friends panel and its profile page in a small scene and reads back what a player
 * would see: row names, label texts, active nodes and bar sizes. With no friends client, a test
 * opens the panel, picks a tab or row, then hands in the answer itself through PlayersEntryList or
 * PlayersInfo. The order matters, because an answer is taken for the tab on show at that moment.
 * The fixture loads the scene before the test body runs, and its helpers look nodes up by name at
 * the time of the call.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "backend/web/WebUtilities.h"
#include "engine/scene/Node.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendProfileUI.h"
#include "lobby/friends/FriendSystemUI.h"

namespace hoplark {
namespace {

using namespace testing;
using State = LobbyPlayerState;
using Tab = FriendSystemUI::ListTab;

// Milliseconds, the unit of UnixEpochMilliseconds. The type is 64 bits wide because the longer
// ages need it: 800 days are 69,120,000,000 ms, far beyond 32 bits.
constexpr uint64_t kMinute = 60 * 1000;
constexpr uint64_t kHour = 60 * kMinute;
constexpr uint64_t kDay = 24 * kHour;

/// The panel and its page without their look, and without a friends client: each request fails at once, as offline,
/// and the answers are handed in.
constexpr const char* kPanel = R"(
- name: Friends
  FriendSystemUI: {parentObject: ./Panel, listPanel: ./Panel/List, profilePanel: ./Panel/Profile, loadingPanel: ./Panel/Loading,
                   friendEntryUIObject: ./Panel/List/Row, emptyList: ./Panel/List/Empty, emptyListText: ./Panel/List/Empty,
                   friendProfileUI: ./Panel/Profile, profileError: ./Panel/Profile/Error}
  children:
    - name: Panel
      active: false
      children:
        - name: List
          children:
            - {name: Row, active: false, FriendEntryUI: {nameText: ./Name, regionText: ./Region, onlineText: ./Online}, children: [{name: Name, Label: {}}, {name: Region, Label: {}}, {name: Online, Label: {}}]}
            - {name: Empty, active: false, Label: {}}
        - name: Profile
          active: false
          FriendProfileUI: {pageTitle: ./Title, playerName: ./PlayerName, levelText: ./PlayerLevel, playerInfo: ./Info, previousButton: ./Previous,
                            nextButton: ./Next, giftButton: ./Gift, highFiveButton: ./HighFive, declineButton: ./Decline, removeButton: ./Remove,
                            playerStats: ./Stats, powerBar: ./Stats/Power, speedBar: ./Stats/Speed}
          children:
            - {name: Title, Label: {}}
            - {name: PlayerName, Label: {}}
            - {name: PlayerLevel, Label: {}}
            - {name: Info, Label: {}}
            - {name: Previous}
            - {name: Next}
            - {name: Gift}
            - {name: HighFive}
            - {name: Decline}
            - {name: Remove}
            - {name: Error, active: false}
            - name: Stats
              children:
                - {name: Power, UiRect: {Size: [-16, 0]}}
                - {name: Speed, UiRect: {Size: [-16, 0]}}
        - {name: Loading, active: false}
)";

// The id is written as 24 hex digits padded with zeros, so 4 becomes twenty-three zeros and a 4.
// Give different players different numbers, or they share a profile id.
FriendsPlayerEntry Entry(const char* name, State state, int id) {
    FriendsPlayerEntry entry;
    entry.profile = DatabaseObjectId::Parse(fmt::format("{:024x}", id));
    entry.playerName = name;
    entry.state = state;
    return entry;
}

// The two frames in the constructor let the scene's components start before a test calls them.
class FriendsPanel : public LobbyTest {
protected:
    FriendsPanel() {
        Load(kPanel);
        RunFrames(2);
    }

    FriendSystemUI& panel() { return On<FriendSystemUI>("Friends"); }
    FriendProfileUI& page() { return On<FriendProfileUI>("Profile"); }
    // Reads the labels rather than the entries handed in, in row order, so a comparison with
    // ElementsAre covers the filter, the order and the text on show.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const Ref<FriendEntryUI>& row : panel().Rows()) names.push_back(row->nameText->Text);
        return names;
    }
    std::string Text(std::string_view node) { return On<Label>(node).Text; }

    // One player for each relation the tabs tell apart. The friends tab takes Ada and Bo, since a
    // high five already sent counts there too; the request tab takes Cy and the last tab Di.
    const std::vector<FriendsPlayerEntry> everyone{Entry("Ada", State::HiFiveComplete, 1),
                                                   Entry("Bo", State::HiFiveSent, 2),
                                                   Entry("Cy", State::HiFiveReceived, 3), Entry("Di", State::None, 4)};
};

TEST_F(FriendsPanel, RowsAndPagesSayHowLongAgoALoginWas) {
    // The cases sit near the changes of unit. 365 days still read as months while 400 make a year,
    // and 31 days still read as days while 45 make a month. Parts of a unit are dropped: 800 days
    // hold two full years and 70 days more.
    const struct {
        uint64_t ago;
        const char* text;
    } cases[] = {{800 * kDay, "2 years ago"}, {400 * kDay, "1 year ago"}, {365 * kDay, "12 months ago"},
                 {45 * kDay, "1 month ago"},  {31 * kDay, "31 days ago"}, {1 * kDay, "1 day ago"},
                 {5 * kHour, "5 hrs ago"},    {1 * kHour, "1 hrs ago"},   {30 * 1000, "Just now"}};
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    for (const auto& c : cases) EXPECT_EQ(FriendSystemUI::GetDTCTime(now - c.ago, true), c.text) << c.ago;
    // A login stamped ahead of the local clock, as when two clocks differ, has no age; a plain
    // unsigned subtraction would wrap round to a huge one. A stamp of 0 lies at the start of 1970
    // and gets the vaguest text.
    EXPECT_EQ(FriendSystemUI::GetDTCTime(now + kHour, true), "Just now");
    EXPECT_EQ(FriendSystemUI::GetDTCTime(0, true), "many years ago");
}

TEST_F(FriendsPanel, EachTabKeepsItsOwnPlayersInServerOrderAndSaysWhenItHasNone) {
    panel().OpenFriendSystem();
    panel().PlayersEntryList("", everyone, Tab::FRIENDS);
    EXPECT_FALSE(Named("Loading").IsActive());
    EXPECT_THAT(RowNames(), ElementsAre("Ada", "Bo"));

    // The tab has to change before its answer is handed in. The same four players go in again, so
    // the different rows come from the tab's own filter.
    panel().ChangeTab(static_cast<int>(Tab::REQUEST));
    panel().PlayersEntryList("", everyone, Tab::REQUEST);
    EXPECT_THAT(RowNames(), ElementsAre("Cy"));

    panel().ChangeTab(static_cast<int>(Tab::ALL));
    panel().PlayersEntryList("", everyone, Tab::ALL);
    EXPECT_THAT(RowNames(), ElementsAre("Di"));

    // Cy alone is a non-empty answer with nobody for this tab. The empty text therefore depends on
    // the rows left after filtering, and Ada and Bo from the first visit must be gone as well.
    panel().ChangeTab(static_cast<int>(Tab::FRIENDS));
    panel().PlayersEntryList("", {everyone[2]}, Tab::FRIENDS);
    EXPECT_THAT(RowNames(), IsEmpty());
    EXPECT_TRUE(Named("Empty").IsActive());
    EXPECT_EQ(Text("Empty"), "No friends found,\nhighfive to make new friends!");

    // The error itself is not shown; the player reads a message about the connection in the label
    // that otherwise says the list is empty.
    panel().PlayersEntryList("Profile request was aborted", {}, Tab::FRIENDS);
    EXPECT_EQ(Text("Empty"), "Requires internet connection");
}

TEST_F(FriendsPanel, ALateAnswerForATabLeftBehindIsDropped) {
    panel().OpenFriendSystem();
    panel().ChangeTab(static_cast<int>(Tab::ALL));
    panel().ChangeTab(static_cast<int>(Tab::FRIENDS));
    // The suggestions come after the player went back to the friends: they are not friends.
    panel().PlayersEntryList("", {Entry("Di", State::None, 4), Entry("Ed", State::HiFiveSent, 5)}, Tab::ALL);
    // Ed would pass the friends filter, having been sent a high five. No rows at all shows that
    // the answer was dropped for its tab, not sorted out player by player.
    EXPECT_THAT(RowNames(), IsEmpty());
    panel().PlayersEntryList("", everyone, Tab::FRIENDS);
    EXPECT_THAT(RowNames(), ElementsAre("Ada", "Bo"));
}

TEST_F(FriendsPanel, BrowsingWrapsRoundTheRowsAndDoesNothingWithoutThem) {
    panel().OpenFriendSystem();
    // With no rows there is no index to wrap, so the call must leave the list on show instead of
    // opening a page for nobody.
    panel().BrowseProfiles(true);  // no rows yet
    EXPECT_EQ(panel().displayState, FriendSystemUI::DisplayState::LIST);

    panel().PlayersEntryList("", everyone, Tab::FRIENDS);
    // The last of the two rows is Bo, at index 1. Browsing then has to stay within 0 and 1: it
    // goes to 0 and, the other way, to 1 again.
    panel().Rows().back()->ViewProfile();
    EXPECT_EQ(panel().displayState, FriendSystemUI::DisplayState::PROFILE);
    EXPECT_EQ(panel().currentListIndex, 1);
    panel().BrowseProfiles(true);
    EXPECT_EQ(panel().currentListIndex, 0);
    panel().BrowseProfiles(false);
    EXPECT_EQ(panel().currentListIndex, 1);
}

TEST_F(FriendsPanel, AFailedProfileFetchShowsTheErrorAndLeavesNobodyToActOn) {
    panel().OpenFriendSystem();
    panel().PlayersEntryList("", everyone, Tab::FRIENDS);
    panel().Rows().front()->ViewProfile();
    // Without a friends client the fetch fails as it would offline.
    EXPECT_FALSE(panel().focusedProfile);
    EXPECT_TRUE(Named("Error").IsActive());
    // These buttons act on the focused player, and after the failed fetch there is none.
    for (const char* button : {"Gift", "HighFive", "Decline"}) EXPECT_FALSE(Named(button).IsActive()) << button;
    EXPECT_FALSE(Named("Loading").IsActive());

    // And the actions that would go to that player do nothing.
    panel().HighFive();
    panel().DeclineRequest();
    panel().GiftFriend();
    // The page stays open with its error, so a press that has no player to go to neither closes
    // the panel nor falls back to the list.
    EXPECT_EQ(panel().displayState, FriendSystemUI::DisplayState::PROFILE);
    EXPECT_TRUE(Named("Panel").IsActive());

    // An answer that does arrive afterwards repairs the same page: the error goes and the player
    // becomes the focused one, without opening the row again.
    FriendsPlayerInfo info;
    info.playerName = "Ada";
    panel().PlayersInfo("", info);
    EXPECT_FALSE(Named("Error").IsActive());
    EXPECT_EQ(panel().focusedProfile->playerName, "Ada");
}

TEST_F(FriendsPanel, ThePageFillsFromAProfileAndEmptiesAgain) {
    panel().OpenFriendSystem();
    panel().PlayersEntryList("", everyone, Tab::FRIENDS);
    panel().Rows().front()->ViewProfile();
    // The failed fetch leaves dashes in place of values, so nothing of a player seen earlier can
    // stay on the page.
    EXPECT_EQ(Text("Info"), " -\n -\n -\n -\n -\n -\n -\n -");
    EXPECT_EQ(Text("PlayerName"), " -");

    FriendsPlayerInfo info;
    info.playerName = "Ada";
    info.level = 7;
    info.highFiveReceived = 12;
    info.favouriteGameType = GameType::BasketBall;
    info.favouriteScore = 3400;
    panel().PlayersInfo("", info);
    // The title tells how the page was reached: from a row here, and with other words when the
    // lobby opens it directly.
    EXPECT_EQ(Text("Title"), "BROWSING IN FRIENDS LIST");
    EXPECT_EQ(Text("PlayerLevel"), "7");
    // The lines are high fives received, home base, favourite game, its score and the last login.
    // The home base not yet set becomes a dash, and the login left at its default reads as the
    // oldest age. The level has a label of its own.
    EXPECT_EQ(Text("Info"), "12\n-\nBasketBall\n3400\nmany years ago");
    info.homeBase = "HLSF";
    EXPECT_EQ(FriendProfileUI::InfoText(info), "12\nHLSF\nBasketBall\n3400\nmany years ago");
}

TEST_F(FriendsPanel, ThePageOffersWhatTheRelationAllows) {
    // Opens the page straight from a profile and a relation, with neither the panel opened nor a
    // list loaded first. Having no list is why Previous and Next are hidden.
    panel().LobbyFriendProfile(FriendsPlayerInfo{}, State::HiFiveReceived);
    EXPECT_EQ(Text("Title"), "VIEWING PROFILE IN LOBBY");
    // Reads the button's own flag, so the answer doesn't depend on whether its parents are active.
    const auto shown = [](const char* name) { return Named(name).IsActiveSelf(); };
    EXPECT_TRUE(shown("Gift") && shown("HighFive") && shown("Decline"));
    EXPECT_FALSE(shown("Previous") || shown("Next") || shown("Remove"));
    page().SetProfileState(State::HiFiveComplete);
    EXPECT_TRUE(shown("Gift") && shown("Remove")) << "only a friend can be unfriended";
    EXPECT_FALSE(shown("HighFive") || shown("Decline"));
    page().SetProfileState(State::HiFiveSent);
    EXPECT_FALSE(shown("Remove") || shown("HighFive"));
    page().SetProfileState(State::None);
    EXPECT_TRUE(shown("HighFive"));
    EXPECT_FALSE(shown("Decline") || shown("Remove"));

    // A lone row has no neighbour even when looping. Without the loop the first of three offers
    // just Next and the last just Previous; with it the first offers both. The pair -1, -1 stands
    // for no place in a list and offers neither.
    const struct {
        int index, count;
        bool loop, previous, next;
    } browse[] = {{0, 1, true, false, false},
                  {0, 3, false, false, true},
                  {2, 3, false, true, false},
                  {0, 3, true, true, true},
                  {-1, -1, true, false, false}};
    for (const auto& b : browse) {
        page().ToggleBrowse(b.index, b.count, b.loop);
        EXPECT_EQ(shown("Previous"), b.previous) << b.index << " of " << b.count;
        EXPECT_EQ(shown("Next"), b.next) << b.index << " of " << b.count;
    }
}

TEST_F(FriendsPanel, BarsShowTheBoostsAndNeverOutgrowTheirFrame) {
    panel().LobbyFriendProfile(FriendsPlayerInfo{}, State::None);
    // Power is x and speed is y, as shares of a full height of 52: 0.5 gives 26 and 1 gives 52.
    // With true the sizes are there at once, with no frame run in between.
    page().UpdateStats(Vec2(0.5f, 1), true);
    EXPECT_THAT(On<UiRect>("Power").Size, IsNear(Vec2(-16, 26)));
    EXPECT_THAT(On<UiRect>("Speed").Size, IsNear(Vec2(-16, 52)));
    EXPECT_TRUE(Named("Stats").IsActiveSelf());

    // With false the bars take time to move, hence the wait. 2.5 would be 130 high, but it is held
    // at the full 52.
    page().UpdateStats(Vec2(2.5f, 0), false);
    RunSeconds(1.2f);
    EXPECT_THAT(On<UiRect>("Power").Size, IsNear(Vec2(-16, 52)));
    EXPECT_THAT(On<UiRect>("Speed").Size, IsNear(Vec2(-16, 0)));

    // Without any boost the whole block of bars is switched off, which again shows after the wait.
    page().UpdateStats(Vec2(0), false);
    RunSeconds(1.2f);
    EXPECT_FALSE(Named("Stats").IsActiveSelf());
}

}  // namespace
}  // namespace hoplark
