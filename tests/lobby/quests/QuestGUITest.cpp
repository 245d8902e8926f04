#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/quests/QuestGUI.h"
#include "lobby/quests/QuestGUIAchievement.h"
#include "lobby/quests/QuestGUIEntry.h"
#include "progression/QuestTest.h"

namespace hoplark {
namespace {

// Quests of the sample world, by id.
const std::string kFirstGame = "5a0e57000000000000000001";  // one game, started by itself
const std::string kThreeEasy = "5a0e57000000000000000002";  // three easy games, started by itself
const std::string kGoldCoins = "5a0e57000000000000000003";  // two counters, started by the player
const std::string kWinterJam = "5a0e57000000000000000006";  // an event quest
constexpr int kFirstBounce = 1;                             // achievement: one game
constexpr int kJumpingBean = 4;                             // achievement: 500 jumps

/// The quest window with rows as plain nodes, beside the quest and achievement clients and the real backend.
class QuestGUITest : public QuestTest {
protected:
    /// A row template, as plain nodes under the window's Templates.
    static std::string Row(const std::string& name, const std::string& component, const std::string& fields) {
        return "        - name: " + name + "\n          " + component +
               ": {textTitle: ./Title, redeem: ./Redeem, progress: ./Progress, progressBar: ./Progress/Fill, "
               "progressText: ./Progress/Figures, productName: ./Pays, notificationPop: ./New" +
               fields + "}\n" + R"(          children:
            - {name: Title, Label: {}}
            - {name: Start, Button: {}}
            - {name: Redeem, Button: {}}
            - {name: Expire, Button: {}}
            - {name: Pays, Label: {}}
            - {name: Remaining, Label: {}}
            - {name: New, active: false}
            - name: Progress
              children:
                - {name: Fill, UiRect: {Size: [0, 40]}}
                - {name: Figures, Label: {}}
)";
    }

    QuestGUITest() { RegisterLobbyTypes(TypeRegistry::Current()); }

    /// Starts the clients with the window beside them, fetches the quests and opens the window.
    void Open() {
        Load(std::string(kQuestScene) + R"(
- name: Window
  QuestGUI: {mainTitle: ./Title, noQuestsMessage: ./QuestList/Empty, noRealLifeMessage: ./PrizeList/Empty,
             questEntryTemplate: ./Templates/Quest, questAchievementTemplate: ./Templates/Achievement,
             gridQuests: ./QuestList, gridRealPrize: ./PrizeList}
  children:
    - {name: Title, Label: {}}
    - {name: QuestList, children: [{name: Empty, active: false}]}
    - {name: PrizeList, children: [{name: Empty, active: false}]}
    - name: Templates
      children:
)" + Row("Quest", "QuestGUIEntry", ", start: ./Start, expireButton: ./Expire, remainingTime: ./Remaining") +
             Row("Achievement", "QuestGUIAchievement", "") + R"(
- name: Banners
  NotifyPopupGUI: {title: ./Title, message: ./Message}
  NotifyQuestGUI: {}
  NotifyAchievementGUI: {}
  children:
    - {name: Title, Label: {}}
    - {name: Message, Label: {}}
)");
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Quests().IsReady() && GiftClient::Instance()->IsReady(); }));
        Fetch();
        Window().OpenWindow(false);
        RunFrames(2);
    }

    static QuestGUI& Window() { return *Scenes::Find<QuestGUI>(); }
    static Node& QuestRow(const std::string& id) { return *Window().QuestEntries().at(id); }
    static Node& AchievementRow(int serial) { return *Window().AchievementEntries().at(serial); }
    static std::string Text(Node& row, std::string_view path) { return row.At(path)->Get<Label>()->Text; }
    static bool Shown(Node& row, std::string_view path) { return row.At(path)->IsActive(); }
    static float BarWidth(Node& row) { return row.At("Progress/Fill")->Get<UiRect>()->Size.x; }

    /// The names in the order the list shows them: achievements by serial, then quests.
    static std::vector<std::string> Order() {
        std::vector<std::string> order;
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
    EXPECT_EQ(Window().QuestEntries().size(), Quests().AvailableQuests().size());
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order[0], std::to_string(kFirstBounce));
    const auto at = [&](const std::string& name) { return std::ranges::find(order, name) - order.begin(); };
    EXPECT_LT(at(std::to_string(kFirstBounce)), at(std::to_string(kJumpingBean)));
    EXPECT_LT(at(std::to_string(kJumpingBean)), at(kFirstGame)) << "achievements first";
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
    EXPECT_EQ(Text(gold, "Pays"), "+40 Lark Bucks\n+50 XP Points\n");
    EXPECT_TRUE(Shown(gold, "Start"));
    EXPECT_FALSE(Shown(gold, "Progress"));
    gold.At("Start")->Get<Button>()->Click();
    RunFrames();
    EXPECT_FALSE(Shown(gold, "Start"));
    EXPECT_TRUE(Shown(gold, "Progress"));
    EXPECT_EQ(Text(gold, "Progress/Figures"), "0 / 5   0 / 40");

    Node& easy = QuestRow(kThreeEasy);
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_EQ(Text(easy, "Progress/Figures"), "1 / 3");
    EXPECT_NEAR(BarWidth(easy), QuestGUIRow::kProgressBarMax / 3, 0.01f);
    Node& first = QuestRow(kFirstGame);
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
        progress.Add(config.GameJumpCounters[0], 600);
        return progress;
    });
    RunFrames();
    EXPECT_TRUE(Shown(bean, "Redeem"));
    EXPECT_FALSE(Shown(bean, "Progress"));
    EXPECT_FALSE(Achievements().Achievements().contains(0)) << "serial 0 is no achievement's: its row stays empty";
}

TEST_F(QuestGUITest, BadgesLastUntilTheWindowClosesOverRowsItShowed) {
    Open();
    Node& gold = QuestRow(kGoldCoins);
    EXPECT_TRUE(Shown(gold, "New")) << "a new row";
    gold.At("Start")->Get<Button>()->Click();
    RunFrames();
    Window().CloseWindow();
    Named("QuestList").SetActive(false);
    RunFrames();
    Named("QuestList").SetActive(true);
    RunFrames();
    EXPECT_FALSE(gold.At("New")->IsActiveSelf()) << "seen, and started by the player";
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_TRUE(QuestRow(kFirstGame).At("New")->IsActiveSelf()) << "completed since";
}

TEST_F(QuestGUITest, AFinishedGameBringsBannersForItsQuestAndAchievementWhichOpenTheWindow) {
    Open();
    Window().CloseWindow();
    const auto title = [] { return Named("Banners").At("Title")->Get<Label>()->Text; };
    NotifyPopupGUI& banner = *Named("Banners").Get<NotifyPopupGUI>();
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    ASSERT_TRUE(RunUntil([&] { return banner.Current().has_value(); }, 5));
    EXPECT_EQ(title(), "QUEST COMPLETED");
    EXPECT_EQ(Named("Banners").At("Message")->Get<Label>()->Text, "Play your first game");
    banner.DoAction();
    EXPECT_TRUE(Window().IsOpen());
    Window().CloseWindow();
    ASSERT_TRUE(RunUntil([&] { return banner.Current().has_value(); }, 5));
    EXPECT_EQ(title(), "ACHIEVEMENT COMPLETED");
    EXPECT_EQ(Named("Banners").At("Message")->Get<Label>()->Text, "First bounce");
    EXPECT_EQ(banner.Queued(), 0u);

    // A quest redeemed before its banner's turn is no news by then.
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    Play(Game(GameType::ZoviDuve, GameDifficulty::Easy, GameRanking::Failed));
    RunFrames();
    EXPECT_EQ(banner.Queued(), 1u) << "three easy games";
    ASSERT_TRUE(Quests().CompleteQuest(kThreeEasy));
    Settle();
    ASSERT_TRUE(RunUntil([&] { return banner.Queued() == 0 && !banner.Current(); }, 15));
    EXPECT_EQ(title(), "ACHIEVEMENT COMPLETED") << "never shown";
}

/// A row whose bar is drawn from given counts.
class BarRow : public QuestGUIAchievement {
public:
    using QuestGUIRow::ShowProgress;
};

TEST_F(QuestGUITest, TheBarIsTheSumOfCountsOverTheSumOfGoalsAndEmptyForNoTarget) {
    struct Case {
        CounterMap target;
        std::vector<int> counts;
        std::string text;
        float width;
    };
    using enum QuestCounter;
    const std::vector<Case> cases{
        {{{PickupCoinGold, 5}, {PickupCoin, 5}}, {3, 0}, "3 / 5   0 / 5", 204.9f},
        {{{PlayedGame, 10}}, {10}, "10 / 10", QuestGUIRow::kProgressBarMax},
        {{}, {}, "", 0},
    };
    Load(R"(
- name: Row
  children:
    - {name: Fill, UiRect: {Size: [50, 40]}}
    - {name: Figures, Label: {Text: old}}
)");
    BarRow row;
    row.progressBar = Named("Fill").Get<UiRect>();
    row.progressText = Named("Figures").Get<Label>();
    for (const Case& c : cases) {
        row.ShowProgress(c.target, c.counts);
        EXPECT_EQ(row.progressText->Text, c.text);
        EXPECT_NEAR(row.progressBar->Size.x, c.width, 0.01f) << c.text;
    }
}

}  // namespace
}  // namespace hoplark
