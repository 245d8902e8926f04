/*
 * Checks the badges that mark new entries of the lobby menu, using a scene built from YAML beside
 * a launched profile client. A test launches the client, sets profile variables and the level,
 * opens the menu, and then reads badge nodes, the running count and the stored variables. After a
 * visit variable changes, the tests call GetItemsNotifications and then CheckNotifications, which
 * shows or hides the badges and counts afresh. CheckNotification stands for the player opening one
 * entry. Opened marks are bits in the NotificationFlags variables, and seen difficulties are bits
 * in NotificationGame.
 */
#include "progression/badges/Notifications.h"

#include "backend/BackendTest.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// A lobby menu of badges beside the profile client.
class NotificationsTest : public BackendTest {
protected:
    // The menu's YAML names Notifications as a component, so the type is registered before any
    // test loads the scene.
    NotificationsTest() { Register<Notifications>(); }

    /// Adds the menu, with `items` as the YAML list of menu items, and waits until its variables are bound.
    void Open(const std::string& items, const std::string& games = "[]", bool bind = true) {
        // Doubled braces come out of fmt as single ones. The two bare pairs take the item list and
        // the game list, in that order. Entries run from Entry0 to Entry39, more than the 32 bits
        // of one variable can mark.
        const std::string menu = fmt::format(R"(
- name: Menu
  children:
    - {{name: MainBadge}}
    - {{name: Easy}}
    - {{name: Medium}}
    - {{name: Hard}}
    - {{repeat: 40, name: Entry$i, children: [{{name: Badge}}]}}
    - {{repeat: 6, name: Game$i, children: [{{name: Badge}}]}}
  Notifications:
    MainMenuNotification: MainBadge
    NotificationEasy: Easy
    NotificationMedium: Medium
    NotificationHard: Hard
    MenuItem: {}
    GameItem: {}
)",
                                             items, games);
        // The scene text must be provided before Load asks for it by name.
        content.Provide("scenes/Menu.yaml", menu);
        Scenes::Load("Menu", LoadMode::Additive);
        world.Settle();
        if (bind) {
            ASSERT_TRUE(RunUntil([] { return Badges().FlagsBound(); }));
        }
        // These frames run even when the caller does not wait for binding, so a test passing false
        // still gets a menu that has been through some frames.
        RunFrames();
    }

    // Dereferences the instance, so it is for use after Open has loaded the menu.
    static Notifications& Badges() { return *Notifications::GetInstance(); }
    /// "Entry3/Badge": an entry, or its badge.
    static Node& At(const std::string& path) {
        // The search includes inactive nodes because a hidden badge is an inactive node, and the
        // tests must still find it to see that it is off. The badge is looked up below its own
        // entry, as all badges share one name.
        const size_t slash = path.find('/');
        Node& entry = Named(path.substr(0, slash));
        return slash == std::string::npos ? entry : *entry.FindNamed(path.substr(slash + 1), Include::Inactive);
    }
    static bool Shown(const std::string& path) { return At(path).IsActiveSelf(); }
    static void Visit(const std::string& name, const std::string& value) {
        Client().AccessVariable(name)->SetString(value);
    }
    static std::string Variable(const std::string& name) { return Client().AccessVariable(name)->asString(); }

    /// A menu item for entry i, with more fields.
    static std::string Item(int i, const std::string& more = "") {
        // Extra fields go in front of the closing brace with their own comma, so an item without
        // them stays valid YAML. For i = 3 the badge path is /Menu/Entry3/Badge.
        return fmt::format(
            "{{ItemParameter: Item{0}, ItemObject: Entry{0}, ItemNotificationObject: /Menu/Entry{0}/Badge{1}}}", i,
            more.empty() ? "" : ", " + more);
    }
};

TEST_F(NotificationsTest, FortyEntriesKeepTheirOpenedMarksInTwoVariables) {
    Launch();
    std::string items = "[";
    for (int i = 0; i < 40; ++i) items += (i ? ", " : "") + Item(i, "SeparateFunctionality: true");
    Open(items + "]");
    EXPECT_EQ(Badges().NotificationCounter, 40);
    EXPECT_EQ(On<Notifications>("Menu").NotificationCounter, 40);

    // The item's place in the list picks variable and bit: 35 is 32 + 3, so variable 1 gets 1 << 3
    // = 8, while item 2 gives variable 0 the value 1 << 2 = 4.
    Badges().CheckNotification("Item35");
    Badges().CheckNotification("Item2");
    EXPECT_EQ(Variable("NotificationFlags:1"), "8");
    EXPECT_EQ(Variable("NotificationFlags:0"), "4");
    EXPECT_EQ(Badges().NotificationCounter, 38);
    EXPECT_FALSE(Shown("Entry35/Badge"));

    // Opened for good: the next evaluation leaves them off.
    Badges().GetItemsNotifications();
    Badges().CheckNotifications();
    EXPECT_EQ(Badges().NotificationCounter, 38);
    EXPECT_TRUE(Shown("MainBadge"));

    // A name that matches no item is reported in the log together with the node that holds the
    // component.
    Badges().CheckNotification("Nothing");
    EXPECT_THAT(log.Text(),
                testing::HasSubstr("Menu: Nothing Does not exist, please use same parameter as the ItemParameter"));
}

TEST_F(NotificationsTest, AnEntryIsNewFromItsLevelUntilVisited) {
    Launch();
    Visit("VisitShop", "0");
    Client().Varoint().Level = 4;
    // Three cases at once: an item below its unlock level, one whose visit variable is not set by
    // the test, and one that counts as visited once its variable is above zero.
    Open("[" + Item(0, "VisitParameter: VisitShop, UnlockLevel: 5") + ", " + Item(1, "VisitParameter: VisitNever") +
         ", " + Item(2, "VisitParameter: VisitDone") + "]");
    Visit("VisitDone", "3");
    // VisitDone was set after the menu opened, so the items are read again before the badges are
    // evaluated.
    Badges().GetItemsNotifications();
    Badges().CheckNotifications();
    EXPECT_FALSE(Shown("Entry0/Badge"));
    EXPECT_TRUE(Shown("Entry1/Badge")) << "a visit variable that is empty";
    EXPECT_FALSE(Shown("Entry2/Badge"));

    Client().Varoint().Level = 5;
    RunFrames();
    EXPECT_TRUE(Shown("Entry0/Badge")) << "a change of level evaluates again";
    // Entries 0 and 1 count; entry 2 was visited and stays out.
    EXPECT_EQ(Badges().NotificationCounter, 2);

    // Without its own mark the badge comes back at the next evaluation, until the visit counts.
    Badges().CheckNotification("Item0");
    EXPECT_FALSE(Shown("Entry0/Badge"));
    Badges().CheckNotifications();
    EXPECT_TRUE(Shown("Entry0/Badge"));
    Visit("VisitShop", "1");
    Badges().GetItemsNotifications();
    Badges().CheckNotifications();
    EXPECT_FALSE(Shown("Entry0/Badge"));
}

// The list of won items overrides both the visit count and the opening of the entry. While it
// holds ids, CheckNotification neither hides the badge nor writes the mark. Once the wait is over,
// opening the fourth entry sets 1 << 3 = 8.
TEST_F(NotificationsTest, TheItemsEntryStaysNewWhileWonItemsWait) {
    Launch();
    Visit("VisitItems", "2");
    StoredSettings::Current().SetString("NewestItems", "186;208;");
    Open("[" + Item(0) + ", " + Item(1) + ", " + Item(2) + ", " + Item(3, "VisitParameter: VisitItems") + "]");
    EXPECT_TRUE(Shown("Entry3/Badge"));
    Badges().CheckNotification("Item3");
    EXPECT_TRUE(Shown("Entry3/Badge"));
    EXPECT_EQ(Variable("NotificationFlags:0"), "0");

    StoredSettings::Current().SetString("NewestItems", "");
    Badges().CheckNotification("Item3");
    EXPECT_FALSE(Shown("Entry3/Badge"));
    EXPECT_EQ(Variable("NotificationFlags:0"), "8");
}

TEST_F(NotificationsTest, TheCountFallsOnlyForACountedBadgeAndNoMarkIsWrittenBeforeBinding) {
    Launch();
    Open("[" + Item(0) + ", " + Item(1) + "]", "[]", false);
    // In the second before the variables are read, every badge shows, and opening one only hides it.
    Badges().GetItemsNotifications();
    Badges().CheckNotifications();
    EXPECT_EQ(Badges().NotificationCounter, 2);
    // The second call finds the badge already hidden, so the count goes from 2 to 1 and no
    // further.
    Badges().CheckNotification("Item0");
    Badges().CheckNotification("Item0");
    EXPECT_EQ(Badges().NotificationCounter, 1);
    EXPECT_FALSE(Badges().FlagsBound());

    ASSERT_TRUE(RunUntil([] { return Badges().FlagsBound(); }));
    // The early opening left no mark, so binding brings Item0's badge back and the count returns
    // to 2.
    EXPECT_EQ(Variable("NotificationFlags:0"), "0");
    EXPECT_EQ(Badges().NotificationCounter, 2);

    // An entry that is hidden is not counted, so opening it takes nothing off.
    At("Entry1").SetActive(false);
    Badges().CheckNotifications();
    EXPECT_EQ(Badges().NotificationCounter, 1);
    // The mark is written although the entry was not counted: bit 1 of the first variable gives 2,
    // and the count stays at 1.
    Badges().CheckNotification("Item1");
    EXPECT_EQ(Badges().NotificationCounter, 1);
    EXPECT_EQ(Variable("NotificationFlags:0"), "2");
}

// Bits 0, 1 and 2 stand for Easy, Medium and Hard, both in GameUnl and in the NotificationGame
// variables. The number behind the colon is the game's index, so BasketBall uses GameUnl[3] and
// NotificationGame:3.
TEST_F(NotificationsTest, AGameIsNewWhileADifficultyIsUnseen) {
    Launch();
    auto& block = Client().Varoint();
    block.GameUnl[3] = 0b011;  // Easy and Medium
    block.GameUnl[1] = 0b111;
    block.GameUnl[2] = 0b111;
    Visit("VisitBasket", "1");
    Visit("VisitCoins", "1");
    Visit("VisitFoam", "0");
    // A value of 7 has all three difficulties seen, so Game1 has nothing new. A value of 3 lacks
    // bit 2, which leaves Hard unseen for Game3.
    Visit("NotificationGame:1", "7");
    Visit("NotificationGame:3", "3");
    Open(
        "[]",
        R"([{gameType: BasketBall, VisitParameter: VisitBasket, ItemObject: Game3, ItemNotificationObject: /Menu/Game3/Badge},
                   {gameType: DudezevAvez, VisitParameter: VisitCoins, ItemObject: Game1, ItemNotificationObject: /Menu/Game1/Badge},
                   {gameType: ZoviDuve, VisitParameter: VisitFoam, ItemObject: Game2, ItemNotificationObject: /Menu/Game2/Badge}])");
    EXPECT_TRUE(Shown("Game3/Badge")) << "Hard is locked and was never started";
    EXPECT_FALSE(Shown("Game1/Badge"));
    EXPECT_FALSE(Shown("Game2/Badge")) << "never new";

    // Flagging adds the bit for Hard to what is stored: 3 | 4 = 7. The badge itself goes off at
    // the evaluation below.
    Badges().FlagGameNotification(GameType::BasketBall, GameDifficulty::Hard);
    EXPECT_EQ(Variable("NotificationGame:3"), "7");
    Badges().GetItemsNotifications();
    Badges().CheckNotifications();
    EXPECT_FALSE(Shown("Game3/Badge"));

    // With just bit 0 set, Easy counts as seen, so the difficulty badges for Medium and Hard
    // remain.
    Visit("NotificationGame:4", "1");
    Badges().GetGameNotification(GameType::RezureReze);
    EXPECT_FALSE(Shown("Easy"));
    EXPECT_TRUE(Shown("Medium"));
    EXPECT_TRUE(Shown("Hard"));
}

TEST_F(NotificationsTest, AnOwnerCountsOnceOnTheMainButton) {
    Launch();
    Open("[]");
    EXPECT_FALSE(Shown("MainBadge"));
    // The badge node serves as the owner's identity. Enabling it twice and disabling it once must
    // turn the main badge off, so owners are held as a set and not as a tally of calls.
    const Ref<Node> quest = &At("Entry5/Badge");
    Badges().EnableNotification(quest);
    Badges().EnableNotification(quest);
    EXPECT_TRUE(Shown("MainBadge"));
    Badges().DisableNotification(quest);
    EXPECT_FALSE(Shown("MainBadge"));
}

}  // namespace
}  // namespace hoplark
