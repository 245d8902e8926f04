/*
 * Drives the quest window from a scene written as text, against the quest, achievement and gift
 * clients and a real backend. Start loads the scene, signs in, waits for the clients and fetches;
 * the window then copies its templates into one row per quest or achievement. Tests act by
 * clicking a row's buttons or by playing games, let frames run so that the rows catch up, and read
 * the labels and active flags back from the nodes. The menu count and the banners hang on the same
 * events, so several tests follow one game through all three.
 */
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/quests/QuestGUI.h"
#include "lobby/quests/QuestGUIAchievement.h"
#include "lobby/quests/QuestGUIEntry.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "progression/QuestTest.h"
#include "server/ServerContent.h"

namespace hoplark {
namespace {

// Quests of the sample world, by id.
const std::string kFirstGame = "5a0e57000000000000000001";  // one game, started by itself
const std::string kThreeEasy = "5a0e57000000000000000002";  // three easy games, started by itself
const std::string kGoldCoins = "5a0e57000000000000000003";  // two counters, started by the player
const std::string kWinterJam = "5a0e57000000000000000006";  // an event quest
const std::string kThreeDays = "5a0e57000000000000000005";  // three days to do it, once started
const std::string kSlushie = "5a0e5700000000000000000b";    // a coupon for the first fifty players
constexpr int kFirstBounce = 1;                             // achievement: one game
constexpr int kJumpingBean = 4;                             // achievement: 500 jumps

/// The quest window with rows as plain nodes, beside the quest and achievement clients and the real backend.
class QuestGUITest : public QuestTest {
protected:
    /// A row template, as plain nodes under the window's Templates.
    static std::string Row(const std::string& name, const std::string& component, const std::string& fields) {
        // The text is pasted below the Templates node, so its eight-space indent decides where the
        // row lands in the tree. The extra fields go inside the component's braces and so must
        // start with a comma or be empty. Each path is relative to the row, which lets every copy
        // of the template find its own children.
        return "        - name: " + name + "\n          " + component +
               ": {textTitle: ./Title, redeem: ./Redeem, progress: ./Progress, progressBar: ./Progress/Fill, "
               "progressText: ./Progress/Figures, productName: ./Pays, notificationPop: ./New, realPrize: ./Prize" +
               fields + "}\n" + R"(          children:
            - {name: Title, Label: {}}
            - {name: Start, Button: {}}
            - {name: Redeem, Button: {}}
            - {name: Expire, Button: {}}
            - {name: Pays, Label: {}}
            - {name: Remaining, Label: {}}
            - {name: New, active: false}
            - {name: Prize, active: false}
            - {name: TimeUp, active: false}
            - name: Progress
              children:
                - {name: Fill, UiRect: {Size: [0, 40]}}
                - {name: Figures, Label: {}}
)";
    }

    // The scene names lobby components such as QuestGUI, so their types are registered before a
    // test loads it.
    QuestGUITest() { RegisterLobbyTypes(TypeRegistry::Current()); }

    /// Starts the clients with the window beside them and fetches the quests. `Panel` holds the lists as the window's
    /// panel does, which is inactive while the window is shut; the menu's count of new things is `Count`.
    void Start(bool shut = false) {
        Load(std::string(kQuestScene) + R"(
- name: Menu
  Notifications: {MainMenuNotification: ./Count, MainMenuNotificationText: ./Count/Text}
  children:
    - {name: Count, active: false, children: [{name: Text, Label: {}}]}
- name: Window
  QuestGUI: {mainTitle: ./Title, noQuestsMessage: ./Panel/QuestList/Empty, noRealLifeMessage: ./Panel/PrizeList/Empty,
             questEntryTemplate: ./Templates/Quest, questAchievementTemplate: ./Templates/Achievement,
             gridQuests: ./Panel/QuestList, gridRealPrize: ./Panel/PrizeList, questsTab: ./Tabs/QuestsTab,
             realPrizeTab: ./Tabs/PrizeTab}
  children:
    - {name: Title, Label: {}}
    - name: Tabs
      ToggleGroup: {}
      children:
        - {name: QuestsTab, Toggle: {IsOn: true}}
        - {name: PrizeTab, Toggle: {}}
    - name: Panel
      children:
        - {name: QuestList, children: [{name: Empty, active: false}]}
        - {name: PrizeList, children: [{name: Empty, active: false}]}
    - name: Templates
      children:
)" +
             Row("Quest", "QuestGUIEntry",
                 ", start: ./Start, expireButton: ./Expire, remainingTime: ./Remaining, timeUp: ./TimeUp") +
             Row("Achievement", "QuestGUIAchievement", "") + R"(
- name: Banners
  NotifyPopupGUI: {title: ./Title, message: ./Message}
  NotifyQuestGUI: {}
  NotifyAchievementGUI: {}
  children:
    - {name: Title, Label: {}}
    - {name: Message, Label: {}}
)");
        // Shut before the first frame, so the rows are made while their lists are inactive. Only
        // the panel goes off; the node that holds QuestGUI stays active.
        if (shut) Named("Panel").SetActive(false);
        Client().NoAuth();
        RunFrames();
        Rest();
        // Both clients have to be ready before the fetch below, which the rows are built from.
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady() && GiftClient::Instance()->IsReady(); }));
        Fetch();
        RunFrames(2);
    }
    /// Starts and opens the window on the quests.
    void Open() {
        Start();
        Window().OpenWindow(false);
        RunFrames(2);
    }
    /// The menu's count, 0 while it is hidden.
    static int MenuCount() {
        Node& count = Named("Count");
        // The text is parsed only while the count shows, because std::stoi throws on text without
        // a number.
        return count.IsActiveSelf() ? std::stoi(count.At("Text")->Get<Label>()->Text) : 0;
    }

    static QuestGUI& Window() { return *Scenes::Find<QuestGUI>(); }
    // Needs a row for the id; tests that expect no row ask the map with contains() instead.
    static Node& QuestRow(const std::string& id) { return *Window().QuestEntries().at(id); }
    static Node& AchievementRow(int serial) { return *Window().AchievementEntries().at(serial); }
    static std::string Text(Node& row, std::string_view path) { return row.At(path)->Get<Label>()->Text; }
    // Meant for rows in an open list. Tests that look at a row under a shut panel read
    // IsActiveSelf, the node's own flag, instead.
    static bool Shown(Node& row, std::string_view path) { return row.At(path)->IsActive(); }
    static float BarWidth(Node& row) { return row.At("Progress/Fill")->Get<UiRect>()->Size.x; }

    /// The names in the order the list shows them: achievements by serial, then quests.
    static std::vector<std::string> Order() {
        std::vector<std::string> order;
        // Children come in the order they are laid out, so this reads the order a player sees. The
        // Empty message node has neither component and is passed over.
        for (const Ref<Node>& row : Named("QuestList").Children()) {
            if (const Ref<QuestGUIEntry> entry = row->Get<QuestGUIEntry>()) order.push_back(entry->Quest());
            if (const Ref<QuestGUIAchievement> entry = row->Get<QuestGUIAchievement>()) {
                order.push_back(std::to_string(entry->Achievement()));
            }
        }
        return order;
    }
};

TEST_F(QuestGUITest, ListsAchievementsBySerialThenQuestsUnderWayThenEventsThenNewest) {
    Open();
    // QuestEntries holds the rows of both lists, which is why its size matches all available
    // quests, park prizes included.
    EXPECT_EQ(Window().QuestEntries().size(), Quests().AvailableQuests().size());
    const std::vector<std::string> order = Order();
    // Two achievements and four quests are compared below, so six is the least that can hold them;
    // stopping here also keeps order[0] valid.
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order[0], std::to_string(kFirstBounce));
    // Gives a position in the list; a name that is missing gets order.size(), behind every real
    // position.
    const auto at = [&](const std::string& name) { return std::ranges::find(order, name) - order.begin(); };
    EXPECT_LT(at(std::to_string(kFirstBounce)), at(std::to_string(kJumpingBean)));
    EXPECT_LT(at(std::to_string(kJumpingBean)), at(kFirstGame)) << "achievements first";
    // The ids end in 2 and 1, so the quest for three easy games precedes the one for the first
    // game.
    EXPECT_LT(at(kThreeEasy), at(kFirstGame)) << "both under way: the greater id first";
    EXPECT_LT(at(kFirstGame), at(kWinterJam)) << "under way before offered";
    EXPECT_LT(at(kWinterJam), at(kGoldCoins)) << "an event before an ordinary quest";
    EXPECT_FALSE(Named("QuestList").At("Empty")->IsActive());
    EXPECT_EQ(Named("Title").Get<Label>()->Text, QuestGUI::kQuestsTitle);
}

TEST_F(QuestGUITest, ARowShowsWhatItPaysAndFollowsItsQuestFromStartToRedeem) {
    Open();
    Node& gold = QuestRow(kGoldCoins);
    EXPECT_EQ(Text(gold, "Title"), "Pick up 5 gold coins and 40 coins in all");
    // Each reward is a line of its own with its line end, the last one too.
    EXPECT_EQ(Text(gold, "Pays"), "+40 Lark Bucks\n+50 XP Points\n");
    EXPECT_TRUE(Shown(gold, "Start"));
    EXPECT_FALSE(Shown(gold, "Progress"));
    // This quest waits for the player, so the row offers Start until the click, and then shows
    // progress in its place.
    gold.At("Start")->Get<Button>()->Click();
    RunFrames();
    EXPECT_FALSE(Shown(gold, "Start"));
    EXPECT_TRUE(Shown(gold, "Progress"));
    // A quest with two counters shows a pair for each, in one label, with three spaces between.
    EXPECT_EQ(Text(gold, "Progress/Figures"), "0 / 5   0 / 40");

    Node& easy = QuestRow(kThreeEasy);
    // A failed game still counts as an easy game played. It brings the self-started quest to 1 of
    // 3, a third of the full bar, and completes the first-game quest outright.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_EQ(Text(easy, "Progress/Figures"), "1 / 3");
    EXPECT_NEAR(BarWidth(easy), QuestGUIRow::kProgressBarMax / 3, 0.01f);
    Node& first = QuestRow(kFirstGame);
    // Completion swaps the progress for the Redeem button and puts the New badge up.
    EXPECT_TRUE(Shown(first, "Redeem")) << "complete";
    EXPECT_FALSE(Shown(first, "Progress"));
    EXPECT_TRUE(Shown(first, "New"));
}

TEST_F(QuestGUITest, AnAchievementRowCountsUpToItsGoalThenOffersItsReward) {
    Open();
    Node& bean = AchievementRow(kJumpingBean);
    EXPECT_EQ(Text(bean, "Progress/Figures"), "0 / 500");
    Play([](const QuestConfig& config) {
        QuestProgress progress;
        // 600 jumps pass the goal of 500, so a count that overshoots has to complete the
        // achievement as well.
        progress.Add(config.GameJumpCounters[0], 600);
        return progress;
    });
    RunFrames();
    EXPECT_TRUE(Shown(bean, "Redeem"));
    EXPECT_FALSE(Shown(bean, "Progress"));
}

TEST_F(QuestGUITest, AnAchievementOfSerialZeroGetsNoRow) {
    // The shipped achievements start at 1; a backend's tuning that holds a 0 still brings no row for it.
    const TempFolder content;
    // The whole installed folder is copied so that the backend finds all its other content, while
    // the edit below touches just the copy.
    std::filesystem::copy(ServerContent::InstalledFolder(), content.Path(), std::filesystem::copy_options::recursive);
    std::string tuning = Files::Read(content / "tuning/achievements.yaml");
    // The entry inserted next must be the sole one with this key, so the shipped file may not have
    // a 0 already.
    EXPECT_EQ(tuning.find("\"0\":"), std::string::npos);
    const std::string list = "  achievements:\n";
    // The new entry goes directly below the list's heading, indented two spaces deeper to become
    // its first child.
    tuning.insert(tuning.find(list) + list.size(),
                  "    \"0\": {title: Nobody's, follows: 127, target: {PlayedGame: 1}, reward: {larkBucks: 10}}\n");
    Files::Replace(content / "tuning/achievements.yaml", tuning);
    // The folder is set before the restart and the window opened after it, so that the clients
    // fetch the changed tuning.
    backend.contentFolder = content.Path();
    backend.Restart();
    Open();
    // Shows that serial 0 did reach the client and counts as visible, so the missing row is the
    // window's own doing.
    ASSERT_TRUE(Achievements().Achievements().contains(0) && Achievements().IsVisible(0));
    EXPECT_FALSE(Window().AchievementEntries().contains(0));
}

TEST_F(QuestGUITest, BadgesLastUntilTheWindowClosesOverRowsItShowed) {
    Open();
    Node& gold = QuestRow(kGoldCoins);
    EXPECT_TRUE(Shown(gold, "New")) << "a new row";
    gold.At("Start")->Get<Button>()->Click();
    RunFrames();
    // Closing is what clears the badges of rows that were on show. Turning the list off and on
    // afterwards puts the rows through the same change as shutting and reopening the panel, and
    // must not bring a badge back.
    Window().CloseWindow();
    Named("QuestList").SetActive(false);
    RunFrames();
    Named("QuestList").SetActive(true);
    RunFrames();
    EXPECT_FALSE(gold.At("New")->IsActiveSelf()) << "seen, and started by the player";
    // The first-game row lost its badge with the others, but completing the quest after the window
    // closed sets it again.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_TRUE(QuestRow(kFirstGame).At("New")->IsActiveSelf()) << "completed since";
}

TEST_F(QuestGUITest, AFinishedGameBringsBannersForItsQuestAndAchievementWhichOpenTheWindow) {
    Open();
    // Closed first, so that the IsOpen check further down can only be met by the banner's action.
    Window().CloseWindow();
    const auto title = [] { return Named("Banners").At("Title")->Get<Label>()->Text; };
    NotifyPopupGUI& banner = *Named("Banners").Get<NotifyPopupGUI>();
    // One game completes both a quest and an achievement. Their banners take turns, the quest's
    // first.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    ASSERT_TRUE(RunUntil([&] { return banner.Current().has_value(); }, 5));
    EXPECT_EQ(title(), "QUEST COMPLETED");
    EXPECT_EQ(Named("Banners").At("Message")->Get<Label>()->Text, "Play your first game");
    banner.DoAction();
    EXPECT_TRUE(Window().IsOpen());
    // The first banner's action opened the window; it is closed again before waiting for the
    // second banner.
    Window().CloseWindow();
    ASSERT_TRUE(RunUntil([&] { return banner.Current().has_value(); }, 5));
    EXPECT_EQ(title(), "ACHIEVEMENT COMPLETED");
    EXPECT_EQ(Named("Banners").At("Message")->Get<Label>()->Text, "First bounce");
    // Queued leaves out the banner on show: the achievement is current and nothing waits behind
    // it.
    EXPECT_EQ(banner.Queued(), 0u);

    // A quest redeemed before its banner's turn is no news by then.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    // With the game played at the start of the test this is the third easy one, which completes
    // the quest for three. Its banner waits behind the achievement still on show.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_EQ(banner.Queued(), 1u) << "three easy games";
    // Redeemed while its banner is still waiting, the quest must be dropped from the queue instead
    // of announced.
    ASSERT_TRUE(Quests().CompleteQuest(kThreeEasy));
    Settle();
    ASSERT_TRUE(RunUntil([&] { return banner.Queued() == 0 && !banner.Current(); }, 15));
    // The title label keeps the text of the last banner shown, so the achievement's title still
    // standing means that no quest banner came after it.
    EXPECT_EQ(title(), "ACHIEVEMENT COMPLETED") << "never shown";
}

TEST_F(QuestGUITest, NewAndCompletedRowsCountOnTheMenuWhileTheWindowIsShut) {
    Start(true);
    const size_t rows = Window().QuestEntries().size() + Window().AchievementEntries().size();
    // Rows count as new even though the panel was inactive when they were made, and the park
    // prize's row is among them.
    EXPECT_EQ(MenuCount(), static_cast<int>(rows)) << "every row is new";
    EXPECT_EQ(QuestRow(kSlushie).Parent().Get(), &Named("PrizeList"));

    // The panel comes on before the window opens, as rows must be on show for closing to clear
    // their badges. The quests tab is on, so the prize list stays hidden and its one row keeps its
    // badge.
    Named("Panel").SetActive(true);
    Window().OpenWindow(false);
    RunFrames(2);
    Window().CloseWindow();
    Named("Panel").SetActive(false);
    RunFrames();
    EXPECT_EQ(MenuCount(), 1) << "seen, but for the park prize in the list that was not shown";

    // One game completes the first-game quest and the first-bounce achievement. Both get their
    // badges back, which with the prize left over makes 1 + 1 + 1 = 3.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_TRUE(QuestRow(kFirstGame).At("New")->IsActiveSelf());
    EXPECT_TRUE(AchievementRow(kFirstBounce).At("New")->IsActiveSelf());
    EXPECT_EQ(MenuCount(), 3) << "a quest and an achievement completed since";
}

TEST_F(QuestGUITest, AParkPrizeQuestIsListedApartAndItsBannerOpensThatList) {
    Open();
    Node& slushie = QuestRow(kSlushie);
    EXPECT_EQ(slushie.Parent().Get(), &Named("PrizeList"));
    EXPECT_TRUE(Named("QuestList").IsActiveSelf());
    EXPECT_TRUE(Named("QuestsTab").Get<Toggle>()->IsOn);
    // True picks the list of park prizes. Title, lists and tabs all have to follow, though no tab
    // was clicked.
    Window().ApplyFilter(true);
    RunFrames();
    EXPECT_EQ(Named("Title").Get<Label>()->Text, QuestGUI::kRealPrizeTitle);
    EXPECT_FALSE(Named("QuestList").IsActiveSelf());
    EXPECT_TRUE(Named("PrizeTab").Get<Toggle>()->IsOn) << "the tab shows which list is on";
    EXPECT_FALSE(Named("QuestsTab").Get<Toggle>()->IsOn);
    EXPECT_FALSE(Named("PrizeList").At("Empty")->IsActiveSelf());
    // QuestEntries counts both lists, and the slushie is one of them. More than one entry
    // therefore means that the quest list may have rows; otherwise its message has to show.
    EXPECT_TRUE(Named("QuestList").At("Empty")->IsActiveSelf() || Window().QuestEntries().size() > 1);
    EXPECT_TRUE(Shown(slushie, "Prize"));
    EXPECT_EQ(Text(slushie, "Pays"), "Free Slushie");

    slushie.At("Start")->Get<Button>()->Click();
    Settle();
    RunFrames();
    // All fifty are still there after the start, so starting the quest does not use one up.
    EXPECT_EQ(Text(slushie, "Remaining"), "Limited rewards: 50 remaining");
    Window().CloseWindow();
    // Back to the ordinary quests, so that the prize list seen at the end can only come from the
    // banner's action.
    Window().ApplyFilter(false);
    NotifyPopupGUI& banner = *Named("Banners").Get<NotifyPopupGUI>();
    // Two games with three stars meet the quest's goal, "Win three stars twice".
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::ThreeStars));
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::ThreeStars));
    Settle();
    // The same games can bring other banners first, so this waits for the one with the right
    // message. Current() is tested too, because the label keeps its text after a banner has gone.
    ASSERT_TRUE(RunUntil(
        [&] {
            return banner.Current() && Named("Banners").At("Message")->Get<Label>()->Text == "Win three stars twice";
        },
        60));
    banner.DoAction();
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Named("Title").Get<Label>()->Text, QuestGUI::kRealPrizeTitle);
    EXPECT_TRUE(Named("PrizeList").IsActiveSelf());
    EXPECT_TRUE(Named("PrizeTab").Get<Toggle>()->IsOn);
}

TEST_F(QuestGUITest, AnActiveRowTellsItsTimeLeftUntilItRunsOutThenOffersToDropIt) {
    Open();
    Node& row = QuestRow(kThreeDays);  // until it is dropped
    row.At("Start")->Get<Button>()->Click();
    Settle();
    // Moves the client's and the backend's clocks by the same amount, as both take part in the
    // deadline, then fetches the status so that the row is drawn from the new time.
    const auto pass = [&](int hours) {
        platform.clock.Advance(std::chrono::hours(hours));
        backend.clock.Advance(std::chrono::hours(hours));
        Quests().FetchQuestStatus();
        Settle();
        RunFrames();
    };
    pass(1);
    // Three days are 72 hours; 71 are left, shown as 2 days because just the full days count.
    EXPECT_EQ(Text(row, "Remaining"), "Remaining time: 2 days left");
    EXPECT_TRUE(Shown(row, "Progress"));
    EXPECT_FALSE(Shown(row, "Expire"));
    EXPECT_FALSE(Shown(row, "TimeUp"));
    // 1 + 72 = 73 hours have passed since the start, one more than the quest allows.
    pass(3 * 24);
    EXPECT_TRUE(Shown(row, "Expire"));
    EXPECT_TRUE(Shown(row, "TimeUp")) << "why it is to be dropped";
    EXPECT_FALSE(Shown(row, "Progress"));
    // Dropping the quest goes through the client to the backend, so the calls settle before the
    // row is looked for. It is then asked for by id, because the reference to the row no longer
    // holds.
    row.At("Expire")->Get<Button>()->Click();
    Settle();
    RunFrames();
    EXPECT_FALSE(Quests().ActiveQuests().contains(kThreeDays));
    EXPECT_FALSE(Window().QuestEntries().contains(kThreeDays)) << "no longer on offer, so its row is gone";
}

/// A row whose bar is drawn from given counts.
class BarRow : public QuestGUIAchievement {
public:
    using QuestGUIRow::ShowProgress;
};

TEST_F(QuestGUITest, TheBarIsTheSumOfCountsOverTheSumOfGoalsAndEmptyForNoTarget) {
    struct Case {
        CounterMap target;
        // Counts pair with the target's counters by position, so they stand in the same order.
        std::vector<int> counts;
        std::string text;
        float width;
    };
    using enum QuestCounter;
    // The first case gives (3 + 0) / (5 + 5) = 0.3 of the full bar, which is 204.9. The last has
    // goals that add up to 0 and must give an empty bar, not a division by zero.
    const std::vector<Case> cases{
        {{{PickupCoinGold, 5}, {PickupCoin, 5}}, {3, 0}, "3 / 5   0 / 5", 204.9f},
        {{{PlayedGame, 10}}, {10}, "10 / 10", QuestGUIRow::kProgressBarMax},
        {{}, {}, "", 0},
    };
    // The bar and the label start with a width and a text that no case expects, so leaving them
    // untouched would show.
    Load(R"(
- name: Row
  children:
    - {name: Fill, UiRect: {Size: [50, 40]}}
    - {name: Figures, Label: {Text: old}}
)");
    // The row stands outside the scene and is given just the two parts that are checked here.
    BarRow row;
    row.progressBar = Named("Fill").Get<UiRect>();
    row.progressText = Named("Figures").Get<Label>();
    // One row serves all cases, so the empty target follows a full bar reading "10 / 10" and has
    // to clear both.
    for (const Case& c : cases) {
        row.ShowProgress(c.target, c.counts);
        EXPECT_EQ(row.progressText->Text, c.text);
        EXPECT_NEAR(row.progressBar->Size.x, c.width, 0.01f) << c.text;
    }
}

}  // namespace
}  // namespace hoplark
