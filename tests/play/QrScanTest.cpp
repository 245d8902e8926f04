#include <fmt/format.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "backend/ProfileClient.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "platform/Strings.h"
#include "platform/camera/CameraFrame.h"
#include "play/LobbyVisit.h"
#include "play/OtherProgram.h"
#include "social/qr/QRScanner.h"
#include "support/CameraPictures.h"
#include "support/QrReader.h"

namespace hoplark {
namespace {

constexpr int kPartyHat = 208;  // the newcomer's gift
constexpr float kAnswer = 20;   // game seconds for the backend's answer
const std::string kCard = "https://qr.hoplark.com/?code=HL-WELC-0003";

/// The camera corner's code scanner, reached through Looky by taps, with the camera held over a picture.
class QrScan : public LobbyVisit {
protected:
    /// Checks in at the desk, with the camera looking at `frame` from then on.
    void OpenWith(CameraFrame frame, const std::vector<std::string>& settings = {}) {
        driver.reset();
        feed = std::make_shared<FrameFeed>();
        feed->Push(std::move(frame));
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        options.platform.settings = settings;
        Launch("Lobby", options, [this](Game& game) {
            game.platform.camera.open = [shown = feed](std::string&) { return std::make_unique<SharedFeed>(shown); };
        });
        CheckIn(*driver);
        WaitForTheNews(*driver);
        driver->Wait(1);
    }
    /// Waits for the dialogue's panel to have sprung in.
    void WaitForPanel(const char* text) {
        driver->WaitForText(text);
        driver->Wait(0.6f);
    }
    static QRScanner& Scanner() { return *Scenes::Find<QRScanner>(Include::Inactive); }
    static VarointData& Block() { return ProfileClient::Instance()->Varoint(); }

    std::shared_ptr<FrameFeed> feed;
};

TEST_F(QrScan, APrintedCardPaysOnceIsPassedOverWhenShownAgainAndRefusedWhenTheScreenIsOpenedAgain) {
    // Held at a slant and a little out of focus, as a child holds a card.
    const CameraFrame card = Photograph(PrintedCode(kCard, dataFolder.Path()),
                                        {.tiltDegrees = 35, .turnDegrees = 8, .blurRadius = 1, .noise = 6});
    OpenWith(card);
    const int bucks = Block().LarkBucks;
    AskLookyToScan();
    Picture("qr-scanning.png");
    WaitForPanel("These prizes can be yours!");
    Picture("qr-card.png");
    EXPECT_TRUE(driver->Shows("Welcome Card"));
    const Driver::Stats drawn = driver->Measure();
    EXPECT_LT(drawn.triangles, 60000);
    EXPECT_LT(drawn.draws, 200);
    std::cout << "the card dialogue: " << drawn.triangles << " triangles, " << drawn.draws << " draws\n";

    driver->Tap("Get them!");
    WaitForPanel("Hooray! The prizes are yours!");
    Picture("qr-paid.png");
    driver->WaitUntil([&] { return Block().LarkBucks == bucks + 50; }, "the card's LarkBucks", kAnswer);
    driver->Tap("Great!");
    driver->WaitUntil([] { return !Named("Dialogue").IsActive(); }, "the dialogue to close");

    // The same card again, in the same visit: the scanner reads it and lets it be.
    const int64_t decoded = Scanner().FramesDecoded();
    driver->WaitUntil(
        [&] {
            feed->Push(card);
            return Scanner().FramesDecoded() >= decoded + 3;
        },
        "three more looks at the card");
    EXPECT_FALSE(Named("Dialogue").IsActive());
    EXPECT_EQ(Block().LarkBucks, bucks + 50);

    // Opened again, the screen asks the backend, which has the card as used.
    OpenWith(card);
    AskLookyToScan();
    WaitForPanel("Oops! This code can't be used.");
    Picture("qr-refused.png");
    driver->Tap("RejectedOk");
    driver->WaitUntil([] { return !Named("Dialogue").IsActive(); }, "the dialogue to close");
    EXPECT_EQ(Block().LarkBucks, bucks + 50);
}

TEST_F(QrScan, APanelLeftOpenByTheWayBackIsGoneWhenTheNextCardIsScanned) {
    const auto card = [this](const std::string& code) {
        return Photograph(PrintedCode("https://qr.hoplark.com/?code=" + code, dataFolder.Path()),
                          {.tiltDegrees = 20, .turnDegrees = -6, .blurRadius = 1, .noise = 4});
    };
    constexpr const char* kInfo = "These prizes can be yours!";
    constexpr const char* kRefused = "Oops! This code can't be used.";
    constexpr const char* kPaid = "Hooray! The prizes are yours!";
    const auto leaveAndScan = [&](const CameraFrame& next) {
        driver->Tap("Quit");
        driver->WaitUntil([] { return Named("Main").IsActive(); }, "the camera's page");
        feed->Push(next);
        driver->Tap("Menu");
        driver->Tap("Scan a code");
        driver->WaitUntil([] { return Named("Scanning").IsActive(); }, "the scanning frame");
    };
    OpenWith(card("HL-WELC-0000"));  // used long ago
    AskLookyToScan();
    WaitForPanel(kRefused);

    // Gone with "Oops!" still up, the player comes back with a fresh card.
    leaveAndScan(card("HL-WELC-0004"));
    WaitForPanel(kInfo);
    Picture("qr-after-refused.png");
    EXPECT_FALSE(driver->Shows(kRefused));
    EXPECT_FALSE(Named("Rejected").IsActive());
    driver->Tap("Get them!");
    WaitForPanel(kPaid);

    // Gone with "Hooray!" up, then back with the used card.
    leaveAndScan(card("HL-WELC-0000"));
    WaitForPanel(kRefused);
    Picture("qr-after-paid.png");
    EXPECT_FALSE(driver->Shows(kPaid));
    EXPECT_FALSE(driver->Shows(kInfo));
    EXPECT_FALSE(Named("Success").IsActive());
    EXPECT_FALSE(Named("Info").IsActive());
}

/// Juno, a new player on the other copy, opens the vault and shows her welcome gift's code, which is kept as a
/// picture of her screen.
const std::string kJunoShowsHerGift = std::string(kJunoIsNew) + R"(tap VaultButton
wait 3
tap Code
wait-text A friend scans this
wait 1
screenshot {}
)";

TEST_F(QrScan, AGiftShownInOneCopysVaultIsTradedByScanningItInAnother) {
    BackendProgram server;
    ASSERT_EQ(server.Settings().size(), 2u);
    const std::vector<std::string>& backend = server.Settings();
    const TempFolder otherFolder;
    const std::filesystem::path shown = otherFolder / "vault-code.png";
    const auto [said, code] =
        PlayOtherCopy(server, otherFolder.Path(), fmt::format(fmt::runtime(kJunoShowsHerGift), shown.string()));
    ASSERT_EQ(code, 0) << said;
    const std::optional<std::string> link = ReadQrCode(shown);
    ASSERT_TRUE(link) << "a reader of its own finds the code on Juno's screen";
    EXPECT_TRUE(link->starts_with("https://gift.hoplark.app/?code=")) << *link;

    std::ifstream in(shown, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<Bitmap> screen = Bitmap::Decode(bytes.str());
    ASSERT_TRUE(screen) << "Juno's screen";
    OpenWith(CameraFrame::FromColour(std::move(*screen), 0), backend);
    AskLookyToScan();
    WaitForPanel("These prizes can be yours!");
    Picture("qr-gift.png");
    EXPECT_TRUE(driver->Shows("Party Hat"));
    const int bucks = Block().LarkBucks;
    driver->Tap("Get them!");
    WaitForPanel("Hooray! The prizes are yours!");
    driver->WaitUntil([] { return InventoryClient::Instance()->IsOwned(kPartyHat); }, "Juno's party hat", kAnswer);
    EXPECT_EQ(Block().LarkBucks, bucks + 100);
}

}  // namespace
}  // namespace hoplark
