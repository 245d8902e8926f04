/*
 * Drives the lobby's banner queue in a small scene written in place, and checks the wording of a
 * gift's message on its own. Banners go in through Queue or Show, the clock is run on, and the
 * title, Current and Queued tell what is shown and what still waits. The expected sequences count
 * seconds from the moment a test starts to watch, so any extra time run before that shifts them.
 */
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/gifts/GiftClient.h"
#include "economy/products/ProductDatabase.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/banners/NotifyVaultGUI.h"

namespace hoplark {
namespace {

/// The banner between a zip menu's tab and a currency overlay, which go away as the lobby's would.
class NotifyPopupGUITest : public LobbyTest {
protected:
    // The scene text names its components by type, so the types are registered before it is read.
    void SetUp() override {
        RegisterEconomyTypes(TypeRegistry::Current());
        Show(R"(
- name: Currency
  LarkBucksOverlayGUI: {}
- name: ZipMenu
  ZipMenuLobbyGUI: {openButton: ./Tab}
  children:
    - {name: Tab, Button: {}}
- name: Banners
  NotifyPopupGUI: {button: ./Banner, title: ./Banner/Title, message: ./Banner/Message, icon: ./Banner/Icon}
  children:
    - name: Banner
      UiRect: {Size: [1200, 200]}
      Button: {}
      children:
        - {name: Title, Label: {}}
        - {name: Message, Label: {}}
        - {name: Icon, Image: {}}
)");
    }

    static NotifyPopupGUI& Banner() { return *Named("Banners").Get<NotifyPopupGUI>(); }
    /// What the banner shows at each second from now on; "" for nothing.
    std::vector<std::string> Watch(int seconds) {
        std::vector<std::string> seen;
        for (int second = 0; second < seconds; ++second) {
            RunSeconds(1);
            // Sampled after the second has run: entry 0 is the state one second after the call. A
            // banner with an empty title would read as nothing shown.
            seen.push_back(Banner().Current() ? Named("Title").Get<Label>()->Text : "");
        }
        return seen;
    }
    // The check runs after this call has returned, so it keeps its own copy of `valid`.
    void Queue(const std::string& title, bool valid = true) {
        Banner().Show(title, "", nullptr, {}, [valid] { return valid; });
    }
};

TEST_F(NotifyPopupGUITest, BannersTakeTurnsForEightSecondsTwoApartAndThoseNoLongerNewAreDropped) {
    Queue("first");
    Queue("stale", false);
    // A banner without a check is dropped like one whose check fails.
    Banner().Show("unchecked", "", nullptr, {}, {});
    Queue("second");
    const std::vector<std::string> seen = Watch(24);
    // Entries 1 to 8 are the first banner's eight seconds, 9 and 10 the pause, 11 to 18 the
    // second's eight. Titles are shown in capitals.
    const std::vector<std::string> expected{
        "",       "FIRST",  "FIRST",  "FIRST",  "FIRST",  "FIRST",  "FIRST",  "FIRST", "FIRST", "", "", "SECOND",
        "SECOND", "SECOND", "SECOND", "SECOND", "SECOND", "SECOND", "SECOND", "",      "",      "", "", ""};
    EXPECT_EQ(seen, expected) << "the dropped ones cost a frame each, not a turn";
}

TEST_F(NotifyPopupGUITest, HiddenMenusPutTheShownBannerBackBehindTheOthersAndStopTheClock) {
    Queue("first");
    Queue("second");
    RunSeconds(4);
    ASSERT_TRUE(Banner().Current());
    // The banner's scene counts the menus as hidden once the zip menu's open button is inactive.
    Named("Tab").SetActive(false);  // a character starts talking
    RunFrames();
    EXPECT_FALSE(Banner().Current());
    // Longer than both banners' turns together, about 20 s, so a clock still running would have
    // emptied the queue.
    RunSeconds(30);
    EXPECT_EQ(Banner().Queued(), 2u);
    Named("Tab").SetActive(true);
    const std::vector<std::string> seen = Watch(21);
    // A turn and its pause take ten seconds, so what follows a banner seen at entry 2 is seen at
    // entry 12, and its eight entries end at 19.
    EXPECT_EQ(seen[2], "SECOND");
    EXPECT_EQ(seen[12], "FIRST") << "again, after the one that waited";
    EXPECT_EQ(seen[19], "FIRST") << "in full";
    EXPECT_EQ(seen[20], "");
}

TEST_F(NotifyPopupGUITest, ATapRunsTheBannersActionAndTakesItAway) {
    int taps = 0;
    Banner().Show(
        "", "Gift", nullptr, [&] { ++taps; }, [] { return true; });
    // Late enough for the banner to be up, and well within its eight seconds.
    RunSeconds(2.5f);
    ASSERT_TRUE(Banner().Current());
    EXPECT_EQ(Named("Title").Get<Label>()->Text, "") << "an empty title stays empty";
    EXPECT_EQ(Named("Message").Get<Label>()->Text, "Gift");
    EXPECT_FALSE(Named("Icon").IsActiveSelf()) << "no picture";
    Tap("Banner");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Banner().Current());
    Tap("Banner");
    EXPECT_EQ(taps, 1) << "nothing shown, nothing to do";
}

TEST(NotifyVaultGUIMessage, TellsWhatTheGiftHoldsUnlessTheSenderWroteSomething) {
    struct Case {
        RewardBundle contents;
        std::string message;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{.larkTokens = 5}, "", "5 Lark Tokens"},
        {{.larkTokens = 5}, "Happy birthday!", "Happy birthday!"},
        {{.larkBucks = 40}, "", "40 Lark Bucks"},
        {{.expPoints = 25}, "", "25 XP Points"},
        {{}, "", "Gift"},
    };
    // No bundle below holds a product, so an empty database will do.
    const ProductDatabase products;
    for (const Case& c : cases) {
        GiftInfo gift;
        gift.contents = c.contents;
        gift.message = c.message;
        EXPECT_EQ(NotifyVaultGUI::Message(products, gift), c.shown);
    }
}

}  // namespace
}  // namespace hoplark
