#include "social/qr/QRScannerGUI.h"

#include <thread>

#include "backend/screens/AwaitedRequests.h"
#include "economy/EconomyTest.h"
#include "economy/cards/CardCodeClient.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "engine/animation/Animator.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "minigame/MiniGameTypes.h"
#include "platform/InstallationSettings.h"
#include "social/SocialTypes.h"
#include "social/qr/QRScanner.h"
#include "support/CameraPictures.h"
#include "support/Pictures.h"

namespace hoplark {
namespace {

using Link = QRScannerGUI::ScannedLink;

TEST(QrLinks, OnlyThePrefixesOfCardsAndGiftsWithACodeAreTaken) {
    const std::vector<std::string> cards = {"https://qr.hoplark.com", "http://card.hoplark.app"};
    const std::vector<std::string> gifts = {"https://gift.hoplark.app"};
    struct Case {
        std::string text;
        std::optional<std::string> code;
        bool gift = false;
    };
    for (const Case& link : std::vector<Case>{
             {"https://qr.hoplark.com/?code=HL-WELC-0001", "HL-WELC-0001"},
             {"http://card.hoplark.app/any/path?x=1&code=HL-OPENDAY", "HL-OPENDAY"},
             {"https://gift.hoplark.app/?code=5a0e5a00c7", "5a0e5a00c7", true},
             // The code runs to the end of the text, whatever follows it.
             {"https://qr.hoplark.com/?code=AB12&utm=print", "AB12&utm=print"},
             // The first "code=" counts.
             {"https://qr.hoplark.com/?code=A&code=B", "A&code=B"},
             {"https://qr.hoplark.com/?code=", ""},
             // A park link without a code, another host, another scheme and another case are no cards.
             {"https://qr.hoplark.com/welcome", std::nullopt},
             {"https://evil.example/?code=HL-WELC-0001", std::nullopt},
             {"http://qr.hoplark.com/?code=HL-WELC-0001", std::nullopt},
             {"HTTPS://QR.HOPLARK.COM/?code=HL-WELC-0001", std::nullopt},
             {"see https://qr.hoplark.com/?code=X", std::nullopt},
             {"", std::nullopt},
         }) {
        SCOPED_TRACE(link.text);
        const std::optional<Link> read = QRScannerGUI::ReadLink(link.text, cards, gifts);
        ASSERT_EQ(read.has_value(), link.code.has_value());
        if (!read) continue;
        EXPECT_EQ(read->code, *link.code);
        EXPECT_EQ(read->gift, link.gift);
    }
}

TEST(QrLinks, TheSettingsTakeWhatTheVaultShowsAndWhatCardsCarry) {
    const InstallationSettings settings({}, {});
    const std::vector<std::string> cards = settings.Words("hostnamesCard");
    const std::vector<std::string> gifts = settings.Words("hostnamesGift");
    EXPECT_EQ(cards.size(), 6u);
    EXPECT_EQ(gifts.size(), 4u);
    // The vault draws the first secure gift prefix, "/?code=" and the code.
    const auto vault =
        std::ranges::find_if(gifts, [](const std::string& link) { return link.starts_with("https://"); });
    ASSERT_NE(vault, gifts.end());
    const std::optional<Link> gift = QRScannerGUI::ReadLink(*vault + "/?code=5a0e5a00c7", cards, gifts);
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->gift);
    for (const std::string& card : cards) {
        const std::optional<Link> read = QRScannerGUI::ReadLink(card + "/?code=HL-WELC-0001", cards, gifts);
        ASSERT_TRUE(read) << card;
        EXPECT_FALSE(read->gift);
    }
}

/// The QR screen with the real card-code client, the economy and the backend, and a camera that shows what the test
/// holds up to it.
class CardDialogue : public EconomyTest {
protected:
    CardDialogue() {
        RegisterSocialTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
        platform.camera.open = [feed = feed](std::string&) { return std::make_unique<SharedFeed>(feed); };
    }

    void SetUp() override { Open(); }

    /// Starts the game with the QR screen, scanning.
    void Open() {
        Load(std::string(kScene) + R"(
- {name: Tracker, tag: MainCamera, Camera: {Background: "#7D8C99"}, TrackingEngine: {}}
- name: Screen
  Canvas: {}
  children:
    - {name: QR, template: ar/QRPanel}
)");
        Named("Economy").Attach<CardCodeClient>();
        Tracker().Init();
        Client().NoAuth();
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Items().IsReady() && Gifts().IsReady() && Tokens().IsReady(); }));
        Settle();
        Gui().ActivateScanner();
    }

    static TrackingEngine& Tracker() { return On<TrackingEngine>("Tracker"); }
    static QRScannerGUI& Gui() { return On<QRScannerGUI>("QR"); }
    static QRScanner& Scanner() { return On<QRScanner>("QR"); }
    static bool Shown(std::string_view name) { return Named(name).IsActive(); }
    static std::string TextOf(std::string_view name) { return Named(name).Find<Label>(Include::Inactive)->Text; }
    static void Tap(std::string_view button) { Named(button).Get<Button>()->Click(); }

    /// The printed card's code, as the camera sees it held at a slant, slightly out of focus.
    CameraFrame Card(const std::string& code) const {
        return Photograph(PrintedCode("https://qr.hoplark.com/?code=" + code, dataFolder.Path()),
                          {.tiltDegrees = 30, .turnDegrees = -10, .blurRadius = 1, .noise = 5});
    }

    /// Holds the picture up to the camera until the condition holds.
    [[nodiscard]] bool Showing(const CameraFrame& frame, const std::function<bool()>& condition, float seconds = 30) {
        return RunUntil(HeldUp(feed, frame, condition), seconds);
    }
    [[nodiscard]] bool Scan(const std::string& code, const std::function<bool()>& until) {
        return Showing(Card(code), until);
    }
    /// The card is lowered: the camera sees an empty grey wall. A rejected card left in view is read again as soon
    /// as scanning starts, and asked about once more.
    void PutDown() {
        const std::shared_ptr<const CameraFrame> seen = feed->Latest();
        const int width = seen ? seen->Width : 640;
        const int height = seen ? seen->Height : 480;
        feed->Push(CameraFrame::FromGrey(width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 128), 0));
        RunFrames(2);  // the tracker takes the empty view before scanning starts again
    }
    /// After a dialogue's last button: the panels have sprung shut and the scanner looks again.
    void Closed() {
        ASSERT_TRUE(RunUntil([] { return !Shown("Dialogue"); }));
        // The button's binding turns the scanner on as the panel closes, which may end a frame later on a slow machine.
        EXPECT_TRUE(RunUntil([] { return Scanner().IsEnabled(); }, 1));
    }

    static size_t Tiles() { return Gui().Owner().Get<PrizeGridHandler>()->Tiles().size(); }

    /// With HOPLARK_PICTURES set to a folder, keeps a picture of the screen there under that file name.
    static void Picture(const std::string& name) {
        if (const char* folder = std::getenv("HOPLARK_PICTURES")) SaveScreen(std::filesystem::path(folder) / name);
    }

    std::shared_ptr<FrameFeed> feed = std::make_shared<FrameFeed>();
};

TEST_F(CardDialogue, ScanningSwitchedOnInTheFrameThatFirstShowsThePageStarts) {
    Load(std::string(kScene) + R"(
- {name: Tracker, TrackingEngine: {}}
- name: Screen
  Canvas: {}
  children:
    - name: Page
      active: false
      children:
        - {name: QR, template: ar/QRPanel}
)");
    Tracker().Init();
    RunFrames();
    Gui().ActivateScanner();
    Named("Page").SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(Scanner().IsEnabled());
    EXPECT_TRUE(Scanner().IsDecoding());
}

TEST_F(CardDialogue, APrintedCardPaysOnceIsIgnoredWhenScannedAgainAndRefusedOnceTheScreenIsReopened) {
    ASSERT_TRUE(Scan("HL-WELC-0001", [] { return Shown("Info"); }));
    RunSeconds(0.5f);
    Picture("dialogue-info.png");
    EXPECT_FALSE(Scanner().IsEnabled());
    EXPECT_EQ(TextOf("Heading"), "Welcome Card");
    EXPECT_FALSE(Shown("Rejected"));
    EXPECT_FALSE(Shown("Success"));
    EXPECT_EQ(Tiles(), 3u);
    const int bucks = Block().LarkBucks;

    Tap("Redeem");
    ASSERT_TRUE(RunUntil([] { return Shown("Success"); }));
    Settle();
    RunSeconds(1);
    Picture("dialogue-success.png");
    EXPECT_EQ(Block().LarkBucks, bucks + 50);
    EXPECT_TRUE(Shown("SuccessText"));
    EXPECT_FALSE(Shown("HuntMessages"));
    EXPECT_FALSE(Shown("Hunt"));
    EXPECT_FALSE(Named("Level").Get<Animator>()->GetBool("Hide"));
    Tap("SuccessOk");
    Closed();

    // Scanned again in the same visit, the card is not even looked up.
    const int lookups = Count("/cards/info");
    const int64_t decoded = Scanner().FramesDecoded();
    ASSERT_TRUE(Scan("HL-WELC-0001", [&] { return Scanner().FramesDecoded() >= decoded + 3; }));
    EXPECT_FALSE(Shown("Dialogue"));
    EXPECT_EQ(Count("/cards/info"), lookups);

    Open();
    ASSERT_TRUE(Scan("HL-WELC-0001", [] { return Shown("Rejected"); }));
    RunSeconds(0.5f);
    Picture("dialogue-rejected.png");
    EXPECT_EQ(TextOf("Heading"), "Welcome Card");
    EXPECT_FALSE(Shown("Info"));
    PutDown();
    Tap("RejectedOk");
    Closed();
    Settle();
    EXPECT_EQ(Block().LarkBucks, bucks + 50);
}

TEST_F(CardDialogue, AnAutoscanCardPaysWithoutAskingAndAUsedOneIsRejectedWithItsContents) {
    const int tokens = Block().LarkTokens;
    ASSERT_TRUE(Scan("HL-LUCK-0001", [] { return Shown("Success"); }));
    EXPECT_FALSE(Shown("Info"));
    Settle();
    EXPECT_EQ(Block().LarkTokens, tokens + 1);
    Tap("SuccessOk");
    Closed();

    ASSERT_TRUE(Scan("HL-WELC-0000", [] { return Shown("Rejected"); }));
    EXPECT_EQ(TextOf("Heading"), "Welcome Card");
    EXPECT_EQ(Tiles(), 3u);
    EXPECT_FALSE(Shown("Info"));
    EXPECT_FALSE(Shown("Success")) << "put away when the dialogue closed";
}

TEST_F(CardDialogue, ATreasureCardShowsItsBonusTheHuntsMessagesAndHowFarItHasCome) {
    ASSERT_TRUE(Scan("HL-HUNT-PIT", [] { return Shown("Info"); }));
    EXPECT_EQ(Tiles(), 1u);  // the experience alone
    Tap("Redeem");
    ASSERT_TRUE(RunUntil([] { return Shown("Success"); }));
    EXPECT_EQ(Tiles(), 2u);  // and the bonus's LarkBucks
    EXPECT_EQ(TextOf("HuntMessages"), "You found treasure 1 of 3!\nKeep hunting around the park.");
    EXPECT_TRUE(Shown("HuntMessages"));
    EXPECT_FALSE(Shown("SuccessText"));
    EXPECT_TRUE(Shown("Hunt"));
    EXPECT_EQ(TextOf("HuntCount"), "Treasure Hunt: 1 / 3");
    RunSeconds(1);
    Picture("dialogue-treasure.png");
    Ui::LayOutNow();
    EXPECT_NEAR(Named("HuntFill").Get<UiRect>()->Area().Size().x, 683.f / 3, 0.5f);
}

TEST_F(CardDialogue, ALostLookupTurnsScanningOnAgainSoTheCardOpensOnceTheBackendAnswers) {
    Break("/cards/info");
    // Each lost lookup lets the scanner find the card again and ask again; no dialogue opens meanwhile.
    ASSERT_TRUE(Scan("HL-WELC-0001", [this] { return Count("/cards/info") >= 2 && Scanner().IsEnabled(); }));
    EXPECT_FALSE(Shown("Dialogue"));
    Break("");
    ASSERT_TRUE(Scan("HL-WELC-0001", [] { return Shown("Info"); }));
    EXPECT_EQ(TextOf("Heading"), "Welcome Card");
}

/// A redeem whose lock the backend took without the reply reaching the game, so that it waits on the network.
class StuckRedeem : public CardDialogue {
protected:
    void SetUp() override {
        CardDialogue::SetUp();
        ASSERT_TRUE(Scan("HL-WELC-0002", [] { return Shown("Info"); }));
        bucks = Block().LarkBucks;
        Break("/cards/lock", Fault::LoseReply);
        Tap("Redeem");
        ASSERT_TRUE(RunUntil([] { return !Shown("Info") && CardCodeClient::Instance()->NetworkFailure(); }));
        EXPECT_TRUE(Shown("Dialogue"));
    }
    /// The network is back and all that was queued has been sent.
    void Reconnect() {
        Break("");
        Settle();
        RunSeconds(1);
    }

    int bucks = 0;
};

TEST_F(StuckRedeem, GivenUpFromTheConnectionDisplayItBringsTheCardBackToBeTakenAgain) {
    World::Current().Service<AwaitedRequests>().CancelAll();
    ASSERT_TRUE(RunUntil([] { return Shown("Info"); }));
    EXPECT_TRUE(Shown("Dialogue"));
    EXPECT_FALSE(Shown("Rejected"));
    EXPECT_FALSE(Shown("Success"));
    EXPECT_FALSE(Scanner().IsEnabled());
    Reconnect();
    EXPECT_EQ(Count("/cards/cancel"), 1);
    EXPECT_EQ(Block().LarkBucks, bucks);

    Tap("Redeem");
    ASSERT_TRUE(RunUntil([] { return Shown("Success"); }));
    Settle();
    EXPECT_EQ(Block().LarkBucks, bucks + 50);
}

TEST_F(StuckRedeem, LeavingTheScreenPutsTheDialogueAwayAndCancelsTheLock) {
    Gui().DeactivateScanner();
    EXPECT_FALSE(Shown("Dialogue"));
    EXPECT_FALSE(Scanner().IsEnabled());
    Reconnect();
    EXPECT_EQ(Count("/cards/cancel"), 1);
    EXPECT_EQ(Count("/cards/redeem"), 0);
    EXPECT_EQ(Block().LarkBucks, bucks);
    EXPECT_FALSE(Shown("Dialogue")) << "nothing comes of the lock";
}

}  // namespace
}  // namespace hoplark
