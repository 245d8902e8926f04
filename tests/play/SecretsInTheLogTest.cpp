#include <regex>

#include "backend/ProfileClient.h"
#include "core/kiosk/FranchiseController.h"
#include "core/logging/DebugBehaviour.h"
#include "play/KioskRoad.h"
#include "play/LobbyVisit.h"
#include "server/BackendService.h"
#include "server/store/Vaults.h"
#include "social/qr/QRScanner.h"
#include "support/CameraPictures.h"

namespace hoplark {
namespace {

// Installation secrets, each set to a value that nothing else in a log could be.
constexpr const char* kVideoKey = "vk7Qz3Lm9Tb2";
constexpr const char* kIntegrityKey = "3141592653";
constexpr const char* kVoucherKey = "2718281828";
constexpr const char* kPasscode = "975319";
constexpr const char* kCard = "HL-WELC-0003";
constexpr float kAnswer = 20;  // game seconds for the backend's answer

/// A whole run with the debug file in the data folder and every component's debug switch on, as a developer chasing
/// a fault would have it: the player registers, redeems a card, shows a gift's code, starts a move to another device,
/// and the park's staff open the kiosk. Nothing secret may reach the log.
class SecretsInTheLog : public LobbyVisit {
protected:
    SecretsInTheLog() { Files::Replace(dataFolder / "Debug.profile", ""); }

    /// Starts the game at `scene` (the lobby if empty), with every debug switch turned on as each component appears.
    void Start(const std::string& scene, bool kiosk = false) {
        driver.reset();
        GameOptions options;
        options.scene = scene;
        options.kiosk = kiosk;
        options.platform.dataFolder = dataFolder.Path();
        options.platform.virtualTime = CalendarTime{2025, 5, 14, 12};
        options.platform.settings = {
            fmt::format("videoApiKey={}", kVideoKey), fmt::format("integrityKey={}", kIntegrityKey),
            fmt::format("voucherKey={}", kVoucherKey), fmt::format("kioskPasscode={}", kPasscode)};
        driver.emplace(options, [this](Game& game) {
            game.platform.camera.open = [shown = feed](std::string&) { return std::make_unique<SharedFeed>(shown); };
        });
        driver->Watch([this] {
            for (const Ref<DebugBehaviour>& component : Scenes::FindAll<DebugBehaviour>(Include::Inactive)) {
                if (!component->ShowDebug()) ++switchedOn, component->SetShowDebug(true);
            }
        });
    }

    void CheckIn() {
        Start("");
        driver->WaitForScene("Lobby");
        driver->WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
        if (DialogueSystem::GetGlobalBoolean(kFirstVisit)) {
            CheckInAsNewPlayer(*driver, "Pia", kHomePark);
        } else {
            CheckInAgain(*driver);
        }
        driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
        WaitForTheNews(*driver);
        driver->Wait(1);
    }

    void RedeemTheCard() {
        AskLookyToScan();
        driver->WaitForText("These prizes can be yours!");
        driver->Wait(0.6f);
        const int bucks = ProfileClient::Instance()->Varoint().LarkBucks;
        driver->Tap("Get them!");
        driver->WaitForText("Hooray! The prizes are yours!");
        driver->WaitUntil([&] { return ProfileClient::Instance()->Varoint().LarkBucks > bucks; }, "the card's pay",
                          kAnswer);
    }

    /// Opens the vault, whose list comes with each gift's code, and gives the codes that the backend keeps.
    std::vector<std::string> OpenTheVault() {
        driver->Tap("VaultButton");
        driver->WaitForText("Take it!");
        driver->Wait(1);
        Database database(BackendService::DatabaseIn(dataFolder.Path() / "backend"));
        std::vector<std::string> codes;
        for (const auto& [code, gift] : Vaults::List(database, ProfileClient::Instance()->Profile().ToString())) {
            codes.push_back(code);
        }
        return codes;
    }

    std::string StartATransfer() {
        Start("Account");
        driver->WaitForScene("Account");
        driver->WaitForText("Everything is saved!");
        driver->Tap("Move profile");
        driver->Tap("Get a code");
        driver->WaitForText("Here is your code");
        for (const Sight& sight : LookAtScreen()) {
            if (sight.name == "Code") return sight.text;
        }
        return "";
    }

    void OpenTheKiosk() {
        Start("", true);
        driver->WaitForText("Staff only");
        driver->Type(kPasscode);
        driver->Press(Key::Return);
        driver->WaitForScene(FranchiseController::kSelectionScene);
        driver->Wait(2);
    }

    std::shared_ptr<FrameFeed> feed = std::make_shared<FrameFeed>();
    int switchedOn = 0;

    void TearDown() override { driver.reset(); }
};

TEST_F(SecretsInTheLog, AWholeRunWithEveryDebugSwitchOnLogsNoSecret) {
    feed->Push(Photograph(PrintedCode(std::string("https://qr.hoplark.com/?code=") + kCard, dataFolder.Path()), {}));
    CheckIn();
    RedeemTheCard();
    CheckIn();
    const std::vector<std::string> giftCodes = OpenTheVault();
    const std::string transferCode = StartATransfer();
    OpenTheKiosk();
    driver.reset();

    EXPECT_GT(switchedOn, 20) << "the components' debug switches were off, and are now on";
    const Json record = Json::Parse(Files::Read(dataFolder / "Device.R2.profile"));
    const std::string text = log.Text();
    EXPECT_THAT(text, testing::HasSubstr("GET ")) << "the debug file has requests logged";
    ASSERT_FALSE(giftCodes.empty()) << "the newcomer's gift";
    ASSERT_FALSE(transferCode.empty());
    const std::pair<std::string, std::string> secrets[] = {
        {"device key", record["key"].AsText()},
        {"video key", kVideoKey},
        {"integrity key", kIntegrityKey},
        {"voucher key", kVoucherKey},
        {"card code", kCard},
        {"transfer code", transferCode},
        {"passcode", kPasscode},
        {"gift code", giftCodes.front()},
    };
    for (const auto& [what, secret] : secrets) {
        ASSERT_FALSE(secret.empty()) << what;
        EXPECT_FALSE(
            std::regex_search(text, std::regex("(^|[^0-9A-Za-z])" + secret + "($|[^0-9A-Za-z])", std::regex::icase)))
            << what << " is in the log";
    }
    // A token or key is never given a value in a logged address.
    EXPECT_FALSE(std::regex_search(text, std::regex("(token|key|code)=[^&\\s]"))) << "a credential in an address";
}

}  // namespace
}  // namespace hoplark
