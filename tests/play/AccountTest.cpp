/*
 * Plays the scene "Account" through its screens against a test backend that can be stopped,
 * restarted and made to misbehave. The fixture's Open starts the game on a device's data folder,
 * so a device is just a folder, and opening the same one again is a relaunch. Only one game runs
 * at a time: what a test needs from the first device must be copied before the second is opened.
 * The tests follow a profile through transfer by code, lost connections, and signing in and out.
 */
#include "backend/ProfileClient.h"
#include "backend/SurveyClient.h"
#include "backend/screens/AwaitedRequests.h"
#include "backend/screens/NetworkChecker.h"
#include "backend/screens/ProfileClientGUI.h"
#include "backend/screens/SignInService.h"
#include "backend/screens/TransferClient.h"
#include "play/PlayTest.h"
#include "server/SignInToken.h"
#include "support/FailingDisk.h"
#include "support/TestBackend.h"

namespace hoplark {
namespace {

constexpr const char* kSaved = "Everything is saved!";
constexpr const char* kFailure = "That didn't work";
constexpr const char* kStartPage = "Get a code";
constexpr const char* kEntryPage = "Type your code";

/// The scene "Account" on two devices that share a backend.
class Account : public PlayTest {
protected:
    // The two files and settings prepared here lead the game to the test backend and let it accept
    // its certificate. Replacing the driver ends the game that ran before, so
    // ProfileClient::Instance() must be asked again afterwards.
    void Open(const TempFolder& device) {
        Files::Replace(device / "Host.profile", backend.Url());
        GameOptions options;
        options.scene = "Account";
        options.platform.dataFolder = device.Path();
        options.platform.settings = {"caFile=" + backend.CaFile().string()};
        options.platform.virtualTime = kNow;
        // The service is assigned into the game's world at launch, so OfferSignIn has to come
        // before Open to have an effect.
        driver.emplace(options, [this](Game& game) { game.world.Service<SignInService>() = signIn; });
    }

    void OpenTransfer(const TempFolder& device) {
        Open(device);
        driver->WaitForText(kSaved);
        driver->Tap("Move profile");
        driver->WaitForText(kStartPage);
    }

    // Must be called while the code is on its way or on the screen. The result is a copy and stays
    // usable after another device is opened.
    std::string ReadCode() {
        driver->WaitForText("Here is your code");
        for (const Sight& sight : LookAtScreen()) {
            if (sight.name == "Code") return sight.text;
        }
        throw DriveError("no code is shown");
    }

    void Submit(const std::string& code) {
        driver->Tap("Enter a code");
        driver->Tap("CodeInput");
        driver->Type(code);
        driver->Tap("Bring it here");
    }

    /// Each sign-in takes the next answer: an account's name, or nothing for a failure.
    void OfferSignIn(std::vector<std::string> answers) {
        signIn.Available = true;
        // The count lives in the fixture and runs on across devices, so the answers are one list
        // for the whole test. A sign-in beyond its end makes at() throw.
        signIn.SignIn = [this, answers](Node&, const SignInService::Callback& answer) {
            const std::string& account = answers.at(signIns++);
            // A failure passes an error and an empty token, a success passes no error and a token
            // for the account.
            account.empty() ? answer("Sign in failed", "") : answer(std::nullopt, TokenOf(account));
        };
    }

    static std::string TokenOf(const std::string& account) {
        // Signed with the secret that the backend is started with below and dated by the same
        // clock, so that the backend can accept it.
        return SignInToken::Make("sesame", account, kNow.UnixMs());
    }
    static std::string Profile() { return ProfileClient::Instance()->Profile().ToString(); }
    void WaitUntilGone(const char* text) {
        driver->WaitUntil([&] { return !driver->Shows(text); }, fmt::format("'{}' to go", text));
    }

    static constexpr CalendarTime kNow{2025, 5, 14, 12};
    TestBackend backend{{"signInSecret=sesame"}, kNow};
    TempFolder secondDevice;
    SignInService signIn;
    int signIns = 0;

    // The driver belongs to the base class and would outlive this class's members. Ending the game
    // here stops it while its backend and the second device's folder still exist.
    void TearDown() override { driver.reset(); }
};

TEST_F(Account, AProfileMovesToASecondDeviceByTheCodeOnTheScreen) {
    Open(dataFolder);
    driver->WaitForText(kSaved);
    driver->Tap("PlayerName");
    driver->Type("Robin");
    driver->Tap("Move profile");
    driver->WaitForText(kStartPage);
    EXPECT_FALSE(driver->Shows("Google"));
    driver->Tap(kStartPage);
    const std::string code = ReadCode();
    const std::string profile = Profile();
    // Set on the backend after the code was made, so the second device can show 75 only by loading
    // the block from there.
    backend.SetBlock(profile, {.LarkBucks = 75});

    OpenTransfer(secondDevice);
    // The second device starts with a profile of its own; without this, the equality below would
    // not prove a move.
    ASSERT_NE(Profile(), profile);
    // A code typed in small letters must be accepted as well.
    Submit(Strings::Lower(code));
    driver->WaitForText("Robin");
    EXPECT_EQ(Profile(), profile);
    EXPECT_EQ(ProfileClient::Instance()->Varoint().LarkBucks, 75);

    // A relaunch shows that the move was stored on the device and not just held in memory.
    Open(secondDevice);
    driver->WaitForText("Robin");
    SurveyClient::Instance()->Submit("fun & games", Json::Object({{"stars", 5}}));
    driver->WaitUntil([&] { return backend.Surveys(profile) == std::vector<std::string>{"fun & games"}; },
                      "the survey");
    // The log is raised to capitals so that the small letters typed above would be found too.
    EXPECT_FALSE(Strings::Contains(Strings::Upper(log.Text()), code));
}

TEST_F(Account, AWrongCodeOrAFullDiskLeavesTheProfileAsItWas) {
    OpenTransfer(dataFolder);
    driver->Tap(kStartPage);
    const std::string code = ReadCode();

    // The number is the total of transfer requests after each attempt. A code one character short
    // is never sent, a well-formed wrong one is, and the right one is sent too but can't be
    // stored.
    const std::pair<std::string, int> attempts[] = {{code.substr(1), 0}, {"AAAAAAA-AAAAAAA-AAAAAAA", 1}, {code, 2}};
    for (const auto& [typed, sentSoFar] : attempts) {
        OpenTransfer(secondDevice);
        const std::string own = Profile();
        // Fails only for the transfer's file, and only until the end of this round, so the next
        // launch can write again.
        const FailingDisk disk(
            [](std::string_view, const Files::Path& file) { return file.filename() == "Transfer.profile"; });
        Submit(typed);
        driver->WaitForText(kFailure);
        EXPECT_EQ(std::ranges::count(backend.Requests(), "/profile/transfer"), sentSoFar);
        driver->Tap("Back");
        driver->WaitForText(kEntryPage);
        driver->Tap("Back");
        driver->WaitForText(kStartPage);
        driver->Tap("Close");
        WaitUntilGone(kStartPage);
        EXPECT_EQ(Profile(), own);
    }
}

TEST_F(Account, ARequestMadeOfflineIsRetriedOnATapOrGivenUpByGoingBack) {
    OpenTransfer(dataFolder);
    backend.Stop();
    Submit("AAAAAAA-AAAAAAA-AAAAAAA");
    driver->WaitForText("You need to be online");
    driver->Tap("Back");
    driver->WaitForText(kEntryPage);
    driver->Tap("Back");
    driver->Tap(kStartPage);
    driver->WaitForText("You need to be online");
    backend.Start();
    driver->Wait(0.5f);
    // A touch anywhere retries the waiting request, now that the backend is back.
    driver->Touch({640, 360});
    // Three groups of seven characters and two hyphens make 23.
    EXPECT_EQ(ReadCode().size(), 23u);
    // The code given up by going back must not be sent once the connection returns.
    EXPECT_EQ(std::ranges::count(backend.Requests(), "/profile/transfer"), 0);
}

TEST_F(Account, AFirstLaunchOfflineIsCoveredUntilItGetsThrough) {
    backend.Stop();
    Open(dataFolder);
    driver->WaitForText("We can't reach the park");
    driver->Swipe({100, 400}, {100, 500}, 0.5f);
    // Split at each mention of the retry, the log has two parts when there is exactly one: a whole
    // swipe, which lasts many frames, counts as a single retry.
    EXPECT_EQ(Strings::Split(Strings::Replace(log.Text(), "Retry Connection", "\a"), '\a').size(), 2u);
    backend.Start();
    driver->Wait(0.1f);  // with no frame between them, two touches count as one
    driver->Touch({100, 400});
    driver->WaitForText(kSaved);
    EXPECT_FALSE(driver->Shows("We can't reach the park"));

    backend.Stop();
    Open(secondDevice);
    driver->WaitForText("Play the demo");
    driver->Tap("Play the demo");
    driver->WaitForText("This is a demo");
    driver->Wait(0.1f);
    EXPECT_FALSE(driver->Shows("Registering") || driver->Shows("Play the demo"));
}

TEST_F(Account, TheBareDisplayAlsoOffersARetry) {
    backend.Stop();
    Open(dataFolder);
    // With the checker off, the plain display is the one that has to offer the retry.
    NetworkChecker::Instance()->SetEnabled(false);
    ProfileClientGUI::Instance()->SetEnabled(true);
    driver->WaitForText("Unable to connect to server");
    backend.Start();
    driver->Tap("Tap screen to retry");
    driver->WaitForText(kSaved);
    EXPECT_FALSE(driver->Shows("Tap screen to retry"));
}

TEST_F(Account, TheDisplayTellsALostConnectionFromAStuckRequest) {
    Open(dataFolder);
    driver->WaitForText(kSaved);
    backend.Stop();
    ProfileClient::Instance()->Nop();
    driver->WaitForText("No connection");

    backend.Start();
    bool stuck = true;
    // Stands in for a request that stays stuck while the first function returns true; the second
    // is what "Cancel" on the notice must call.
    World::Current().Service<AwaitedRequests>().Watch(
        Named("Account"), [&] { return stuck; }, [&] { stuck = false; });
    // Held back until the display has seen the worker busy, which is what clears the notice.
    std::atomic<bool> seen = false;
    // The wait blocks the answer for as long as the flag is false, then the request is served
    // without a fault.
    backend.Sabotage([&](const ServerRequest&) { return seen.wait(false), TestBackend::Fault::None; });
    ProfileClient::Instance()->RetryConnection();
    // A wait that runs out throws. Leaving the test here would skip the release below and keep the
    // held request blocked, so the failure is only recorded.
    EXPECT_NO_THROW(driver->WaitForText("Connecting"));
    EXPECT_FALSE(driver->Shows("Can't get through"));
    seen = true;
    // Setting the flag alone need not wake a thread that waits on it.
    seen.notify_all();
    // The function refers to the local flag, so it is taken out before the test ends, and only
    // after the release.
    backend.Sabotage({});
    driver->WaitForText("Can't get through");
    driver->Tap("Cancel");
    EXPECT_FALSE(stuck);
    WaitUntilGone("Can't get through");
}

TEST_F(Account, AFailedSignInIsOfferedAgainAndLeadsToOneProfileOnEveryDevice) {
    OfferSignIn({"", "robin", "robin"});
    Open(dataFolder);
    driver->Tap("Accept");
    driver->WaitForText("Would you like to try to login again?");
    // Nothing may be registered while the question of signing in is still open.
    EXPECT_EQ(backend.ProfileCount(), 0);
    driver->Tap("Accept");
    // Both messages arrive after the second sign-in was accepted and must change nothing. The
    // count of 2 below shows it, and leaves the third answer for the second device.
    Named("SignIn").Send("DeclineLoginGoogle");
    Named("SignIn").Send("AcceptLoginGoogle");
    driver->WaitForText(kSaved);
    const std::string profile = Profile();
    EXPECT_EQ(signIns, 2);
    EXPECT_FALSE(driver->Shows("Not now"));

    Open(secondDevice);
    driver->Tap("Accept");
    driver->WaitForText(kSaved);
    EXPECT_EQ(Profile(), profile);
}

TEST_F(Account, APlayerWhoDeclinedCanLinkAndUnlinkLater) {
    OfferSignIn({"", "robin"});
    Open(dataFolder);
    driver->Tap("Not now");
    driver->WaitForText(kSaved);
    driver->Tap("Move profile");
    driver->Tap("Link");
    driver->WaitForText("You need to be online");
    // The first answer was a failure, so linking is tried again and takes the second one.
    driver->Tap("Back");
    driver->Tap("Link");
    driver->WaitUntil([&] { return backend.Block(Profile()).Auth == 1; }, "the link");

    const auto transfer = Scenes::Find<TransferClient>();
    transfer->Auth(AuthSource::Google, TokenOf("robin"));
    driver->WaitUntil([&] { return transfer->TransferSuccess(); }, "the account's record");
    using std::filesystem::perms;
    // The exact set is compared: the file may be read and written by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(dataFolder / "Transfer.profile").permissions(),
              perms::owner_read | perms::owner_write);

    driver->Tap("Unlink");
    driver->WaitUntil([&] { return backend.Block(Profile()).Auth == 0; }, "the unlinking");
    driver->WaitForText("Link Google account");
}

}  // namespace
}  // namespace hoplark
