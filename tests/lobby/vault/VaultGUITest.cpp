/*
 * Tests the prize vault's screen: which buttons a row offers, how rows follow the gift client, the
 * questions before a sale or a gift, coupons at parks without matching prizes, and a refused
 * redemption. Open starts the economy's clients against the real backend and adds the bare screen
 * of kScreen. Gifts reach the screen through the client, either by its own calls or by
 * GiveOnServer, which writes to the backend's database and synchronises. Rows are found by gift
 * code, and a frame is run after a change before they are checked.
 */
#include <gmock/gmock.h>

#include "backend/protocol/DatabaseObjectId.h"
#include "backend/web/WebUtilities.h"
#include "economy/EconomyTest.h"
#include "economy/rules/VaultDocument.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "lobby/vault/VaultGUI.h"
#include "lobby/vault/VaultGUIEntry.h"
#include "server/BackendService.h"
#include "server/store/Database.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

using namespace testing;

// These are numbers of products in the table that services/Products loads, which is why Open uses
// the whole table: the rows are expected to show names such as "Ninja Suit" and "Party Hat".
constexpr int kNinjaSuit = 191;
constexpr int kPartyHat = 208;
constexpr int kFreeJump = 248;  // a coupon for any park with prizes
constexpr int kBottle = 391;    // a coupon only for parks with merchandise too
// In milliseconds, like the clock that the expirations are compared with.
constexpr uint64_t kDayMs = 24 * 3600 * 1000;

/// The screen's parts, without their look; the reward pop-up beside it is just as bare.
constexpr const char* kScreen = R"(
- name: Vault
  VaultGUI: {_showDebug: true, prizeVaultHeaderText: ./Header, giftTemplate: ./List/Entry, infoText: ./Empty, sellConfirmButton: ./Yes,
             sellConfirmText: ./Question, tokensOnlyOverlay: ./Balance, rewardPopup: /Popup, giftHint: ./GiftHint}
  children:
    - {name: Header, Label: {Text: PRIZE VAULT}}
    - {name: GiftHint, active: false, Label: {}}
    - {name: Empty}
    - {name: Question, Label: {Text: "Sell it for {0} {1}?"}}
    - {name: Yes, Button: {}}
    - {name: Balance}
    - name: List
      children:
        - name: Entry
          Button: {}
          VaultGUIEntry: {_showDebug: true, productIcon: ./Icon, productName: ./Name, productDescription: ./Description, defaultButton: .,
                          redeemButton: ./Redeem, codeButton: ./Code, sellButton: ./Sell, expireButton: ./Expire,
                          pendingLabel: ./Pending, unavailableLabel: ./Unavailable, vaultCode: /Code, vaultGUI: /Vault}
          children:
            - {name: Icon, Image: {}}
            - {name: Name, Label: {}}
            - {name: Description, Label: {}}
            - {name: Redeem, Button: {}}
            - {name: Code, Button: {}}
            - {name: Sell, Button: {}}
            - {name: Expire, Button: {}}
            - {name: Pending}
            - {name: Unavailable}
- name: Code
  VaultGUICode: {closeButton: ./Close, qrTexture: ./Qr, couponMessage: ./Coupon, tradeMessage: ./Trade}
  children:
    - {name: Close, Button: {}}
    - {name: Qr, Image: {}}
    - {name: Coupon}
    - {name: Trade}
- name: Popup
  QuestRewardGUI: {overlayPanel: ./Overlay, rewardPanel: ./Overlay/Reward, starFx: ./Overlay/Stars, questTitle: ./Overlay/Title}
  children:
    - name: Overlay
      children:
        - {name: Reward}
        - {name: Stars}
        - {name: Title, Label: {}}
)";

/// The vault screen on the economy's clients and the real backend.
class VaultScreen : public EconomyTest {
protected:
    VaultScreen() { RegisterLobbyTypes(TypeRegistry::Current()); }

    /// The economy as `Play` starts it, but with the whole product table, whose names and icons the rows show.
    void Open(const std::string& more = "") {
        // The first literal is made a std::string so that the others can be added to it. The extra
        // nodes go in before the screen.
        Load(std::string(R"(
- {name: Client, ProfileClient: {_showDebug: true}}
- {name: Products, template: services/Products}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}, VendorClient: {}}
)") + more + kScreen);
        Client().NoAuth();
        RunFrames();
        Rest();
        // The three clients become ready on their own, so all are awaited; a test that started
        // earlier could find the newcomer's gift not yet in the vault.
        ASSERT_TRUE(RunUntil([] { return Items().IsReady() && Gifts().IsReady() && Vendor().IsReady(); }));
        Settle();
        RunFrames(2);
    }
    static VaultGUI& Screen() { return *Scenes::FindNamed("Vault")->Get<VaultGUI>(); }
    static QuestRewardGUI& Popup() { return *Scenes::FindNamed("Popup")->Get<QuestRewardGUI>(); }
    // Looked up by code at each call, because rows come and go with the vault; the code must have
    // a row at that moment.
    static VaultGUIEntry& Row(const std::string& code) { return *Screen().Entries().at(code)->Get<VaultGUIEntry>(); }
    static std::string Text(const std::string& path) {
        return Scenes::FindNamed("Vault")->At(path)->Get<Label>()->Text;
    }
    // Reads the child's own switch, so the answer does not depend on whether the row or the screen
    // above it is active.
    static bool Shown(Node& row, const char* child) { return row.At(child)->IsActiveSelf(); }

    /// A gift that the backend puts in the player's vault, and the game then lists.
    std::string GiveOnServer(const VaultGift& gift) {
        // Written straight into the backend's database, behind the game's back, so the client
        // learns of it only through Synchronize. Settle and the two frames then bring it into the
        // list, and the code returned is the key of its row.
        Database database(BackendService::DatabaseIn(backend.Folder()));
        const std::string code = Vaults::Add(database, ProfileId(), gift);
        Gifts().Synchronize();
        Settle();
        RunFrames(2);
        return code;
    }
};

TEST_F(VaultScreen, EachRowOffersWhatItsGiftAllows) {
    Open();
    // Makes the party hat an owned product for case "d", which differs from "c" just in that and
    // therefore offers no Redeem.
    Gifts().AddBundleToInventoryLocal({.items = RewardItems{{kPartyHat, 1}}});
    ASSERT_TRUE(Items().IsOwned(kPartyHat));
    // Read once, so all expirations in the table count from the same moment.
    const uint64_t now = WebUtilities::UnixEpochMilliseconds();
    struct Case {
        const char* what;
        std::string code;
        VaultGift gift;
        bool redeem, sell, expire, codeShown, pending;
        std::string name, descriptionEnd;
    };
    // A price for selling back replaces Redeem with Sell, and an expired gift offers nothing but
    // Expire. A code that starts with "__" marks a gift the backend has not confirmed, which shows
    // only as pending. The expiring gift ends 7 * kDayMs / 2 from now, three and a half days, and
    // reads "3 days"; the spare half day keeps the time the test takes from changing the number.
    const std::vector<Case> cases{
        {"sold back for LarkBucks",
         "a",
         {.contents = {.items = RewardItems{{kNinjaSuit, 1}}}, .sellback = {.larkBucks = 25}},
         false,
         true,
         false,
         true,
         false,
         "Ninja Suit",
         ""},
        {"sold back for LarkTokens",
         "b",
         {.contents = {.larkBucks = 9}, .sellback = {.larkTokens = 3}},
         false,
         true,
         false,
         true,
         false,
         "Lark Bucks",
         "9"},
        {"a product not owned",
         "c",
         {.contents = {.items = RewardItems{{kNinjaSuit, 1}}}},
         true,
         false,
         false,
         true,
         false,
         "Ninja Suit",
         ""},
        {"a product owned, and nothing else",
         "d",
         {.contents = {.items = RewardItems{{kPartyHat, 1}}}},
         false,
         false,
         false,
         true,
         false,
         "Party Hat",
         ""},
        {"tokens", "e", {.contents = {.larkTokens = 5}}, true, false, false, true, false, "Lark Tokens", "5"},
        {"a coupon",
         "f",
         {.contents = {.items = RewardItems{{kFreeJump, 1}}}},
         false,
         false,
         false,
         true,
         false,
         "Free Jump",
         ""},
        {"expired",
         "g",
         {.contents = {.larkTokens = 5}, .expiration = now - 1},
         false,
         false,
         true,
         false,
         false,
         "Lark Tokens",
         "5\nExpired"},
        {"expiring",
         "h",
         {.contents = {.expPoints = 40}, .expiration = now + 7 * kDayMs / 2},
         true,
         false,
         false,
         true,
         false,
         "Experience Points",
         "\nExpires in 3 days"},
        {"not yet confirmed",
         "__4",
         {.contents = {.larkTokens = 5}},
         false,
         false,
         false,
         false,
         true,
         "Lark Tokens",
         ""},
        {"empty, with a message",
         "i",
         {.message = "From Pip"},
         false,
         false,
         false,
         true,
         false,
         "Gift Box",
         "From Pip"},
    };
    // The list's template itself serves as the row. It is inactive, so the search has to include
    // inactive nodes.
    Node& row = *Scenes::FindNamed("Entry", Include::Inactive);
    VaultGUIEntry& entry = *row.Get<VaultGUIEntry>();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The same row is set again for each case, so it also has to take down the buttons and
        // labels that the case before put up.
        entry.Set(item.code, GiftInfo{item.gift});
        EXPECT_EQ(Shown(row, "Redeem"), item.redeem);
        EXPECT_EQ(Shown(row, "Sell"), item.sell);
        EXPECT_EQ(Shown(row, "Expire"), item.expire);
        EXPECT_EQ(Shown(row, "Code"), item.codeShown);
        EXPECT_EQ(row.Get<Button>()->Interactable, item.codeShown) << "a tap on the row shows the code";
        EXPECT_EQ(Shown(row, "Pending"), item.pending);
        EXPECT_EQ(Shown(row, "Description"), !item.pending);
        EXPECT_EQ(row.At("Name")->Get<Label>()->Text, item.name);
        // Only the end is compared, since a product's own description may come first; an empty end
        // accepts whatever is there.
        EXPECT_THAT(row.At("Description")->Get<Label>()->Text, EndsWith(item.descriptionEnd));
        EXPECT_EQ(entry.IsCoupon(), item.code == "f");
    }
}

TEST_F(VaultScreen, FollowsTheVaultRowByRowAndNeverLogsACode) {
    Open();
    ASSERT_EQ(Gifts().Vault().size(), 1u) << "the newcomer's gift";
    // The code is chosen by the backend, so it is read from the vault. It is copied, because the
    // gift is gone from there after the redemption and the log is still searched for it at the
    // end.
    const std::string welcome = Gifts().Vault().begin()->first;
    EXPECT_THAT(Screen().Entries(), ElementsAre(Key(welcome)));
    EXPECT_FALSE(Scenes::FindNamed("Vault")->At("Empty")->IsActiveSelf());

    // Redeemed: the row goes, and the pop-up shows what the gift held under its name.
    Screen().Redeem("Party Hat", welcome);
    // Checked before a frame runs: the pop-up is there as soon as Redeem returns.
    EXPECT_TRUE(Popup().RewardActive());
    EXPECT_EQ(Scenes::FindNamed("Popup")->At("Overlay/Title")->Get<Label>()->Text, "Party Hat");
    EXPECT_TRUE(Scenes::FindNamed("Popup")->At("Overlay/Stars")->IsActiveSelf());
    RunFrames(1);
    EXPECT_TRUE(Screen().Entries().empty());
    EXPECT_TRUE(Scenes::FindNamed("Vault")->At("Empty")->IsActiveSelf());

    // The hat back in the vault: a pending row first, replaced by the backend's gift under its own code.
    Gifts().CreateGift(kPartyHat);
    // Just one frame and no Settle, to catch the row while the backend has yet to answer.
    RunFrames(1);
    ASSERT_EQ(Screen().Entries().size(), 1u);
    EXPECT_THAT(Screen().Entries().begin()->first, StartsWith("__"));
    EXPECT_TRUE(Shown(*Screen().Entries().begin()->second, "Pending"));
    // Now the backend's answer comes in. The count of one afterwards shows that the confirmed gift
    // took the place of the pending row and was not added beside it.
    Settle();
    RunFrames(1);
    const std::vector<std::string> codes = Codes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_THAT(codes[0], Not(StartsWith("__")));
    EXPECT_THAT(Screen().Entries(), ElementsAre(Key(codes[0])));
    EXPECT_FALSE(Scenes::FindNamed("Vault")->At("Empty")->IsActiveSelf());
    Screen().Expire(codes[0]);
    EXPECT_EQ(Screen().Entries().size(), 1u) << "only an expired gift can be removed";

    // The scene switches _showDebug on for the client, the screen and the rows, so their debug
    // messages are searched for the codes as well.
    for (const std::string& code : codes) EXPECT_THAT(log.Text(), Not(HasSubstr(code)));
    EXPECT_THAT(log.Text(), Not(HasSubstr(welcome)));
}

TEST_F(VaultScreen, AskBeforeASaleOrAGiftAndNameThePriceOrTheFriend) {
    Open();
    const std::string welcome = Gifts().Vault().begin()->first;
    const std::string suit =
        GiveOnServer({.contents = {.items = RewardItems{{kNinjaSuit, 1}}}, .sellback = {.larkBucks = 25}});
    ASSERT_TRUE(Screen().Entries().contains(suit));

    // The two refusals differ: a code without a gift gives "Error", a gift without a price gives
    // "Invalid".
    Screen().PrepareSell("no-such-gift");
    EXPECT_EQ(Text("Question"), "Error");
    Screen().PrepareSell(welcome);
    EXPECT_EQ(Text("Question"), "Invalid") << "the newcomer's gift has no price";
    Row(suit).SellBack();
    // The header's template text is "Sell it for {0} {1}?", filled here with 25 and the currency's
    // name.
    EXPECT_EQ(Text("Question"), "Sell it for 25 Lark Bucks?");

    // Gift mode: the rows give their gift to the friend, and leaving it brings back each row's own buttons.
    Screen().EnableGiftMode(DatabaseObjectId(), "Pip");
    EXPECT_EQ(Text("Header"), "GIFTING PIP");
    EXPECT_EQ(Text("GiftHint"), "Tap a gift to give it to Pip");
    EXPECT_TRUE(Scenes::FindNamed("Vault")->At("GiftHint")->IsActiveSelf());
    EXPECT_FALSE(Scenes::FindNamed("Vault")->At("Balance")->IsActiveSelf());
    Node& suitRow = *Screen().Entries().at(suit);
    EXPECT_FALSE(Shown(suitRow, "Sell"));
    EXPECT_FALSE(Shown(suitRow, "Code"));
    // Outside gift mode a tap shows the code; here it asks whether to give the gift away. The same
    // question text, code and Yes button serve for a sale and for a gift, so SellCode tells which
    // gift is meant.
    Row(welcome).DefaultAction();
    EXPECT_EQ(Text("Question"), "Do you want to gift Pip this item?");
    EXPECT_EQ(Screen().SellCode(), welcome);
    Screen().DisableGiftMode();
    EXPECT_EQ(Text("Header"), "PRIZE VAULT");
    EXPECT_TRUE(Scenes::FindNamed("Vault")->At("Balance")->IsActiveSelf());
    EXPECT_FALSE(Scenes::FindNamed("Vault")->At("GiftHint")->IsActiveSelf());
    EXPECT_TRUE(Shown(suitRow, "Sell"));
    EXPECT_TRUE(Shown(suitRow, "Code"));
    EXPECT_TRUE(Shown(*Screen().Entries().at(welcome), "Redeem"));

    // The confirmation's button sells.
    const int larkBucks = Block().LarkBucks;
    Row(suit).SellBack();
    Scenes::FindNamed("Vault")->At("Yes")->Get<Button>()->Click();
    RunFrames(1);
    // The game pays at once, before the backend has answered; after Settle the backend's own
    // balance has to agree.
    EXPECT_EQ(Block().LarkBucks, larkBucks + 25);
    EXPECT_FALSE(Screen().Entries().contains(suit));
    Settle();
    EXPECT_EQ(backend.Block(ProfileId()).LarkBucks, Block().LarkBucks);

    // A gift given says so, by the friend's name.
    Screen().EnableGiftMode(DatabaseObjectId(), "Pip");
    Row(welcome).DefaultAction();
    Scenes::FindNamed("Vault")->At("Yes")->Get<Button>()->Click();
    RunFrames(1);
    EXPECT_FALSE(Screen().Entries().contains(welcome));
    EXPECT_EQ(Text("GiftHint"), "Sent to Pip!");
}

TEST_F(VaultScreen, ACouponSaysNotHereWhenTheHomeParkHasNoSuchPrizesAndLooksAgainOnEachOpening) {
    // The localizer is added only here, as coupons depend on the park; its search must be done
    // before a nearest park can be asked for.
    Open("- {name: Parks, HoplarkLocalizer: {}}\n");
    ASSERT_TRUE(RunUntil([] { return HoplarkLocalizer::Instance()->searchDone(); }));
    HoplarkLocalizer& parks = *HoplarkLocalizer::Instance();
    // These two conditions carry the first expectations: with no home park the nearby one counts,
    // and its level of HoplarkPrizes is enough for the free jump but not for the bottle.
    ASSERT_FALSE(parks.HasHomeBase());
    ASSERT_EQ(parks.GetNearbyHoplark()->prizeLevel, PrizeLevel::HoplarkPrizes);
    Node& welcome = *Screen().Entries().at(Gifts().Vault().begin()->first);
    Node& jump = *Screen().Entries().at(GiveOnServer({.contents = {.items = RewardItems{{kFreeJump, 1}}}}));
    Node& bottle = *Screen().Entries().at(GiveOnServer({.contents = {.items = RewardItems{{kBottle, 1}}}}));
    EXPECT_FALSE(Shown(jump, "Unavailable")) << "the park the player is at, without a home park";
    EXPECT_TRUE(Shown(bottle, "Unavailable"));

    Node& vault = *Scenes::FindNamed("Vault");
    struct Case {
        const char* home;
        bool jumpHere, bottleHere;
    };
    // The three parks cover no prizes, prizes with merchandise, and prizes only. In this order at
    // least one coupon's answer changes at each step, so a row that kept its old answer would
    // fail.
    for (const Case& item : {Case{"HLAU", false, false}, Case{"HLSF", true, true}, Case{"HLDV", true, false}}) {
        SCOPED_TRACE(item.home);
        parks.SetHoplarkHomeBase(item.home);
        // Closing and opening the screen is what makes the rows look at the park again; the frame
        // in between lets it go through being closed.
        vault.SetActive(false);
        RunFrames(1);
        vault.SetActive(true);
        RunFrames(1);
        EXPECT_EQ(Shown(jump, "Unavailable"), !item.jumpHere);
        EXPECT_EQ(Shown(bottle, "Unavailable"), !item.bottleHere);
        EXPECT_FALSE(Shown(welcome, "Unavailable")) << "not a coupon";
    }
}

/// Without a profile the gift client refuses every change, so a redemption there pays nothing.
TEST_F(VaultScreen, ARefusedRedemptionShowsNoPopUpAndKeepsTheRow) {
    // Leaves out the client node that Open adds, so there is no profile. Open itself cannot be
    // used, as it works with that client.
    Load(std::string(R"(
- {name: Products, template: services/Products}
- {name: Economy, InventoryClient: {}, GiftClient: {}}
)") + kScreen);
    RunFrames(2);
    // Without a profile the vault is not fetched, so one gift of 50 LarkBucks is handed to the
    // gift client as a vault document of its own.
    Json vault = Json::Array();
    vault.Add(VaultDocument::WriteEntry("g1", {.contents = {.larkBucks = 50}}, false));
    Gifts().LoadFromJSON(Json::Object({{"vault", vault}}));
    RunFrames(1);
    ASSERT_TRUE(Screen().Entries().contains("g1"));
    Row("g1").Redeem();
    // A frame is given to the screen, so a row that was removed in spite of the refusal would be
    // gone by the check below.
    RunFrames(1);
    EXPECT_FALSE(Popup().RewardActive());
    EXPECT_TRUE(Screen().Entries().contains("g1"));
}

}  // namespace
}  // namespace hoplark
