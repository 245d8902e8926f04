/*
 * Drives the kiosk's settings page and its statistics client in two ways: one test sends real gift
 * requests to the test backend, while several others hand the client parsed replies directly.
 * Visitor players share a home park with the test's own profile, and their created and redeemed
 * gifts come back as statistics and history. Open has to run first, because it loads the scene and
 * waits for the profile client and the product table. Rows are then read back as label texts. The
 * date tests at the end need no scene.
 */
#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "core/kiosk/FranchiseController.h"
#include "economy/EconomyTypes.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/InventoryRules.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/kiosk/FranchiseClient.h"
#include "lobby/kiosk/StatisticsAndSettings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/StoredSettings.h"
#include "platform/TempFolder.h"
#include "support/DirectPlayer.h"

namespace hoplark {
namespace {

constexpr int kPizza = 253;    // a coupon
constexpr int kSlushie = 252;  // another
// Not a coupon: a redeemed hat appears in the history, but hats count neither in the park's gift
// totals nor among the redeemed prizes.
constexpr int kPartyHat = 208;
constexpr const char* kPark = "HLQA";  // no sample player's home

/// A player of the park who collects prizes.
class Visitor : public DirectPlayer {
public:
    Visitor(TestBackend& backend, uint32_t integrityKey, const std::string& name)
        : DirectPlayer(backend, integrityKey, name) {
        // The statistics count profiles by park, so a visitor adds one to the reported player
        // base.
        backend.SetVariable(Profile(), "HomeBase", kPark, 1);
    }

    /// Puts `coupons` pizzas and a party hat in the vault.
    void Win(int coupons) {
        VarointData block = backend_.Block(Profile());
        block.InvNum[kPizza] = coupons;
        InventoryRules::AddUnlockedItem(block, kPizza);
        InventoryRules::AddUnlockedItem(block, kPartyHat);
        // Copied after both unlocks, so that the pizza and the hat are owned as well; an earlier
        // copy would miss them.
        block.InvOwn = block.InvUnl;
        backend_.SetBlock(Profile(), block);
        // The changed block is on the backend before the first request. One gift is created per
        // coupon, so Win(2) leaves two pizzas in the vault and then one hat.
        for (int i = 0; i < coupons; ++i) Transact("/gift/create", "product=253");
        // Comes last so that the hat is the final vault entry, which is the one CollectHat
        // redeems.
        Transact("/gift/create", "product=208");
    }
    /// Collects the newest gift of the vault.
    void CollectHat() {
        // Needs an earlier Win: the index Size() - 1 assumes at least one gift in the vault.
        const Json vault = Get("/gift/list")["vault"];
        Transact("/gift/redeem", "code=" + vault[vault.Size() - 1]["code"].AsText());
    }
};

/// The kiosk's settings page, with the profile client, the product table and the park's statistics client.
class KioskStatistics : public BackendTest {
protected:
    // The scene text names components of these modules, so their types have to be registered
    // before Open loads it.
    KioskStatistics() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterLobbyTypes(TypeRegistry::Current());
    }

    /// The client is made ready before its start-up would stand it down.
    void Open(const std::string& more = "") {
        // `more` is spliced in as further items of the same list, ahead of the products and the
        // page, so it has to end with a line break.
        Load(std::string(kClientScene) + more + R"(- {template: services/Products}
- {name: Lists, FranchiseClient: {}}
- name: Screen
  Canvas: {}
  StatisticsAndSettings: {settingsPage: Page, informationBox: Page/Stats, historyBox: Page/History,
                          cloneItemObject: Page/Stats/Row, cloneItemHistoryObject: Page/History/Row,
                          infoColor: "#406080", defaultInfoIcon: icons/info}
  children:
    - name: Page
      children:
        - name: Stats
          children:
            - {name: Row, UiRect: {}, Image: {}, children: [{name: Icon, Image: {}}, {name: ItemText, Label: {}}]}
        - name: History
          children:
            - name: Row
              UiRect: {}
              Image: {}
              children:
                - {name: Icon, Image: {}}
                - {name: TimeText, Label: {}}
                - {name: OwnerText, Label: {}}
                - {name: ItemText, Label: {Text: "?"}}
)");
        Lists().IsReady = true;
        Client().NoAuth();
        RunFrames();
        Rest();
        // The rows take their product names from the table, so names such as "Pizza Slice" can be
        // expected only once it is ready.
        ASSERT_TRUE(RunUntil([] { return Client().ReadyForAction() && Lists().productDatabase->IsReady(); }));
    }
    static FranchiseClient& Lists() { return *FranchiseClient::Instance(); }
    static StatisticsAndSettings& Page() { return On<StatisticsAndSettings>("Screen"); }
    uint32_t IntegrityKey() const { return static_cast<uint32_t>(platform.installation.Integer("integrityKey")); }

    /// The texts of a list's shown rows, from their child `label`, whether the list's box is shown or not.
    static std::vector<std::string> Rows(const char* list, const char* label) {
        std::vector<std::string> rows;
        Node& box = *Named("Page").At(list);
        for (int i = 0; i < box.ChildCount(); ++i) {
            // The template row stays in the box as an inactive child, and this check keeps it out
            // of the result.
            if (box.Child(i)->IsActiveSelf()) rows.push_back(box.Child(i)->At(label)->Get<Label>()->Text);
        }
        return rows;
    }
    /// Hands the client a reply as the backend would have sent it.
    static void Reply(const std::string& stats, const std::string& history) {
        // The comma puts both the assignment and the counter under the one condition, so an empty
        // string leaves that half of the client as it was.
        if (!stats.empty()) Lists().Stats = FranchiseStats::FromJSON(Json::Parse(stats)), ++Lists().StatsChanged;
        if (!history.empty())
            Lists().History = FranchiseHistory::FromJSON(Json::Parse(history)), ++Lists().HistoryChanged;
    }
};

TEST_F(KioskStatistics, AReadyClientAsksTheBackendAndTheSettingsPageListsThePark) {
    Open();
    // The test's own profile joins the park too, which with Ann and Bo makes a player base of 3.
    backend.SetVariable(ProfileId(), "HomeBase", kPark, 1);
    Visitor ann(backend, IntegrityKey(), "Ann");
    Visitor bo(backend, IntegrityKey(), "Bo");
    // Two pizzas and one make the expected total of 3. Ann's hat stays in her vault for now, so
    // the history starts with Bo's alone.
    ann.Win(2);
    bo.Win(1);
    bo.CollectHat();

    Lists().SynchronizeStats();
    Lists().SynchronizeHistory();
    ASSERT_TRUE(RunUntil([] { return Lists().StatsReady && Lists().HistoryReady; }));
    EXPECT_EQ(Lists().Stats.Profiles, 3);
    EXPECT_EQ(Lists().Stats.Gifts, (std::map<int, int>{{kPizza, 3}}));
    ASSERT_EQ(Lists().History.History.size(), 1u);
    EXPECT_EQ(Lists().History.History[0].Owner, "Bo");

    Page().SetPage(eState::inSettings);
    // The 0 is about the test's own profile, which has no coupons; the 3 pizzas are the park's.
    EXPECT_EQ(Rows("Stats", "ItemText"),
              (std::vector<std::string>{"3 : Player base", "0 : Total redeemed prizes", "3 : Pizza Slice"}));
    EXPECT_EQ(Rows("History", "ItemText"), std::vector<std::string>{"Party Hat"});
    EXPECT_EQ(Rows("History", "OwnerText"), std::vector<std::string>{"Bo"});

    // A later reply is shown without waiting for the refresh.
    ann.CollectHat();
    Lists().SynchronizeHistory();
    // The first synchronisation brought the counter to 1, so 2 means that the second reply has
    // arrived.
    ASSERT_TRUE(RunUntil([] { return Lists().HistoryChanged == 2; }));
    RunFrames();
    // The newest redemption is listed first.
    EXPECT_EQ(Rows("History", "OwnerText"), (std::vector<std::string>{"Ann", "Bo"}));
}

TEST_F(KioskStatistics, TheStatisticsLinesFollowTheReplyAndTheProfilesCoupons) {
    Open();
    Client().Varoint().InvNum[kSlushie] = 2;
    Client().Varoint().InvNum[kPartyHat] = 4;  // no coupon
    Page().SetPage(eState::inSettings);

    Reply(R"({"profiles": 7})", "");
    RunFrames();
    // The total is 2 and not 6, because the four party hats in the profile are left out.
    EXPECT_EQ(Rows("Stats", "ItemText"),
              (std::vector<std::string>{"7 : Player base", "2 : Total redeemed prizes", "2 : Free Slushie"}))
        << "without gifts: the two summaries and the redeemed coupons";

    Reply(R"({"profiles": 7, "gifts": {"253": 0, "252": 5, "999": 2, "x": 1}})", "");
    RunFrames();
    // Slushies appear twice because the park's 5 gifts and the profile's 2 redeemed coupons are
    // separate lines, the park's first.
    EXPECT_EQ(Rows("Stats", "ItemText"), (std::vector<std::string>{"7 : Player base", "2 : Total redeemed prizes",
                                                                   "5 : Free Slushie", "2 : Free Slushie"}))
        << "an empty gift, an unknown product and a key that is no index are left out";
    Page().showEmptyEntries = true;
    Reply(R"({"profiles": 7, "gifts": {"253": 0}})", "");
    RunFrames();
    // Index 2 is the first line after the two summaries, where the zero count skipped above now
    // gets its row.
    EXPECT_EQ(Rows("Stats", "ItemText")[2], "0 : Pizza Slice");
}

TEST_F(KioskStatistics, HistoryRowsAreReusedAndTrimmedAndEveryOtherRowIsBrighter) {
    Open();
    Page().SetPage(eState::inSettings);
    // Builds a reply whose owners are numbered P0, P1 and so on, so that the order of the rows can
    // be read from their names.
    const auto history = [](int entries) {
        Json list = Json::Array();
        for (int i = 0; i < entries; ++i) {
            list.Add(Json::Object(
                {{"redeemed", 1000}, {"owner", fmt::format("P{}", i)}, {"items", Json::Object({{"253", 1}})}}));
        }
        return Json::Object({{"history", list}}).Write();
    };
    Reply("", history(8));
    RunFrames();
    EXPECT_EQ(Rows("History", "OwnerText").size(), 8u);
    Reply("", history(5));
    RunFrames();
    EXPECT_EQ(Rows("History", "OwnerText"), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4"}));
    // ChildCount includes inactive children, so the three surplus rows must really be gone and not
    // just hidden.
    EXPECT_EQ(Named("History").ChildCount(), 6) << "the template and five rows";

    Reply("", R"({"history": [{"redeemed": 1000, "owner": "Cy", "items": {"999": 1}}]})");
    RunFrames();
    // A freshly cloned row would show the template's "?", so the old text also proves that the row
    // was reused.
    EXPECT_EQ(Rows("History", "ItemText"), std::vector<std::string>{"Pizza Slice"})
        << "a prize the table does not know keeps what its row showed";

    // Child 0 is the template, so rows start at 1. Red in #406080 is 0x40, or 64: the first row
    // has 64 / 255 * 1.5, about 0.376, and the second 64 / 255, about 0.251.
    const Color first = Named("Stats").Child(1)->Get<Image>()->Tint;
    const Color second = Named("Stats").Child(2)->Get<Image>()->Tint;
    EXPECT_FLOAT_EQ(first.r, 0x40 / 255.f * 1.5f);
    EXPECT_FLOAT_EQ(second.r, 0x40 / 255.f);
}

TEST_F(KioskStatistics, WithoutTheClientTheStatisticsSaySoAndTheHistoryIsEmpty) {
    Open();
    // DestroyNow removes the client at once, before SetPage fills the lists.
    Named("Lists").DestroyNow();
    Page().SetPage(eState::inSettings);
    EXPECT_EQ(Rows("Stats", "ItemText"),
              std::vector<std::string>{"0 : Can not retrieve statistics, are you connected to the internet?"});
    EXPECT_TRUE(Rows("History", "ItemText").empty());
}

TEST_F(KioskStatistics, ASecondResetWhileTheProgramRestartsIsIgnored) {
    Open(R"(- {name: Loader}
- {name: Kiosk, FranchiseController: {WaitLoader: Loader, FranchiseMode: true}}
)");
    StoredSettings& settings = StoredSettings::Current();
    // The setting acts as a probe: a reset that runs empties it, and one that is ignored leaves it
    // alone.
    settings.SetString(FranchiseController::kPlayListSetting, "PLparkfilms");
    Page().ResetAndRestart();
    EXPECT_EQ(settings.GetString(FranchiseController::kPlayListSetting), "");
    // The restart waits for the next frame; a second press before it must not reset or restart again.
    settings.SetString(FranchiseController::kPlayListSetting, "PLparkfilms");
    Page().ResetAndRestart();
    EXPECT_EQ(settings.GetString(FranchiseController::kPlayListSetting), "PLparkfilms");
}

TEST(KioskDates, MomentsReadAsTheStaffExpect) {
    constexpr uint64_t kMinute = 60'000;
    constexpr uint64_t kDay = 24 * 60 * kMinute;
    // A fixed moment in milliseconds keeps each age exact, whatever the machine's clock says.
    const uint64_t now = 1'800'000'000'000;
    struct Case {
        uint64_t ago;
        const char* reads;
    };
    // Minutes are cut down, as 90 seconds read as 1 min, but years are rounded: 1000 days are
    // about 2.7 years and read as 3. The pairs of 46 and 50 days and of 365 and 366 days enclose
    // the changes to two months and to a year.
    for (const Case& test :
         {Case{0, "Just now"}, Case{90'000, "1 min ago"}, Case{59 * kMinute, "59 min ago"},
          Case{3 * 60 * kMinute, "3 hrs ago"}, Case{kDay, "1 day ago"}, Case{31 * kDay, "31 days ago"},
          Case{46 * kDay, "1 month ago"}, Case{50 * kDay, "2 months ago"}, Case{365 * kDay, "12 months ago"},
          Case{366 * kDay, "1 year ago"}, Case{1000 * kDay, "3 years ago"}}) {
        EXPECT_EQ(StatisticsAndSettings::TimeAgo(now - test.ago, now), test.reads) << test.ago;
    }
}

// A redemption's moment is told in the game's time of day: here a clock two hours ahead of UTC, whatever the machine's.
TEST(KioskDates, AMomentIsToldInTheGamesOwnTimeOfDay) {
    TempFolder data;
    Platform platform{{.dataFolder = data.Path(),
                       .virtualTime = CalendarTime{.year = 2025, .month = 12, .day = 1, .utcOffset = 2 * 60 * 60},
                       .openAddresses = false}};
    EXPECT_EQ(StatisticsAndSettings::UlongToDate(1'765'116'300'000, false), "Dec 07, 16:05");  // 14:05 UTC
    // The moment is 23:59 UTC on 31 December; two hours more carry it over the day, the month and
    // the year.
    EXPECT_EQ(StatisticsAndSettings::UlongToDate(1'767'225'540'000, false), "Jan 01, 01:59")
        << "a new year's first hours";
}

}  // namespace
}  // namespace hoplark
