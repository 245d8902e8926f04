/*
 * Follows a profile client through whole launches: first start, offline start, sign-in, restart
 * and shutdown. Most tests launch it, let the worker come to rest, and then compare three places
 * that should agree: the client's own state, the files in the data folder and what the backend has
 * recorded. Rest has to come before such a comparison, since the worker may still be sending.
 * Relaunch destroys the client and loads it again on the same folder, so what survives it came
 * from disk or from the backend.
 */
#include "backend/BackendTest.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/text/Label.h"
#include "server/SignInToken.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

using namespace testing;
using ProfileLife = BackendTest;

TEST_F(ProfileLife, AFirstLaunchWaitsForTheSignInChoiceAndThenRegisters) {
    // Does not use Launch, which would make the sign-in choice at once. Until that choice is made,
    // no request may go out.
    Load(kClientScene);
    RunFrames(5);
    Rest();
    EXPECT_TRUE(Client().WaitingForToken());
    EXPECT_THAT(backend.Requests(), IsEmpty());

    Client().NoAuth();
    RunFrames();
    Rest();
    ASSERT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(backend.ProfileCount(), 1);
    EXPECT_EQ(Client().Varoint(), backend.Block(ProfileId()));
    EXPECT_EQ((*Client().Tuning().At("about"))["game"].AsText(), "Hoplark");
    EXPECT_TRUE(Client().HasGeoIP());
    EXPECT_EQ(Client().NetworkState(), ProfileClientState::Idle);
    EXPECT_THAT(log.Text(), Not(HasSubstr("error: ")));
    using std::filesystem::perms;
    // The record contains the profile's key, so other users of the machine must not be able to
    // read it.
    EXPECT_EQ(status(File("Device")).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(ProfileLife, ALaterLaunchIsReadyOfflineAndCatchesUp) {
    Launch();
    const std::string profile = ProfileId();
    backend.Stop();
    // The backend is down from here on, so the name, the transaction and the balance can reach the
    // next launch only through the files.
    Client().AccessVariable("PlayerName")->SetString("Ada & Bo");
    Submit("first");
    Client().Varoint().LarkBucks = 77;
    Relaunch();

    ASSERT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(ProfileId(), profile);
    EXPECT_EQ(Client().AccessVariable("PlayerName")->asString(), "Ada & Bo");
    EXPECT_EQ(Client().Varoint().LarkBucks, 77);
    EXPECT_TRUE(Client().CriticalNetworkError());
    // Queued by the second launch behind the one that the first launch left on disk. The backend
    // must get them in that order.
    Submit("second");

    backend.Start();
    Pass();
    EXPECT_THAT(Submitted(), ElementsAre("first", "second"));
    EXPECT_EQ(backend.Variables(profile)["PlayerName"]["value"].AsText(), "Ada & Bo");
    EXPECT_THAT(FilesLike("Transaction."), IsEmpty());
    EXPECT_FALSE(Client().CriticalNetworkError());
}

TEST_F(ProfileLife, ASignInAccountBringsItsProfileBack) {
    // Made with the secret that the fixture gives to the backend, and valid for a minute by the
    // test's clock.
    const std::string token = SignInToken::Make("sesame", "ada", platform.clock.UnixMs() + 60'000);
    Launch();
    const std::string profile = ProfileId();
    Client().LinkAuth(AuthSource::Google, token);
    EXPECT_TRUE(Client().HasAuth(AuthSource::Google));
    Rest();
    Quit();

    // Wiping removes the local record, so the account's token is what leads back to the old
    // profile.
    Load("[{name: Client, ProfileClient: {wipeProfile: true}}]");
    Client().LinkAuth(AuthSource::Google, token);
    RunFrames();
    Rest();
    EXPECT_EQ(ProfileId(), profile);
    EXPECT_TRUE(Client().HasAuth());
    Client().UnlinkAuth(AuthSource::Google);
    // The account is already unlinked here, and the second call must not send another request.
    Client().UnlinkAuth(AuthSource::Google);
    Rest();
    EXPECT_EQ(backend.Block(profile).Auth, 0);
    EXPECT_EQ(Count("/profile/unlink"), 1);
}

TEST_F(ProfileLife, ADuplicateNeitherStartsNorWipes) {
    Launch();
    // The first client lives on when a scene is loaded, so this one is surplus. It must go without
    // acting on its wipe flag.
    Load("[{name: Second, ProfileClient: {wipeProfile: true}}]");
    RunFrames(3);
    Rest();
    EXPECT_EQ(Client().Owner().Name(), "Client");
    EXPECT_THAT(FilesLike(".wipe."), IsEmpty());
    EXPECT_EQ(Count("/welcome"), 1);
}

TEST_F(ProfileLife, StoppingCutsAHangingRequestShortAndWritesTheCaches) {
    Launch();
    TestWebServer silent(TestWebServer::Scheme::Http);
    silent.Serve("/nop", {.hangs = true});
    Client().AccessVariable("Flags:1");
    // The usable URL is on the third line, after an empty one and one that is no URL. It is
    // written before the relaunch so that the new client talks to the silent server.
    Files::Replace(dataFolder / "Host.profile", "\r\nno host\r\n" + silent.Url() + "/\r\n");
    Relaunch();
    Client().Nop();
    // Waits until the request has arrived, so that Quit really meets one that hangs.
    ASSERT_TRUE(RunUntil([&] { return silent.Requests().back().target.starts_with("/nop"); }));
    Client().AccessVariable("Flags:1")->SetInt(9);
    Client().Varoint().LarkBucks = 5;
    Client().SaveVarointCache();

    const auto begin = std::chrono::steady_clock::now();
    Quit();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    // The balance and the flag were set while the request hung, so finding them here shows that
    // stopping wrote them out.
    EXPECT_THAT(Files::Read(File("Varoint")), StartsWith("[ 0, 5, "));
    EXPECT_THAT(Files::Read(File("Variables")), HasSubstr(R"("Flags:1":{"value":"9","timestamp":"1747)"));
}

TEST_F(ProfileLife, ALongPressRestartsOnceAndKeepsOnlyTheClient) {
    content.Provide("scenes/Tutorial.yaml", "[{name: Tutorial}]");
    content.Provide("scenes/Preloader.yaml", "[{name: Preloader, ResetAndRestartApp: {HoldTime: 0.2}}]");
    int rebinds = 0;
    world.Service<DialogueRestart>().RebindGlobals = [&] { ++rebinds; };
    Launch();
    const auto name = Client().AccessVariable("PlayerName");
    name->SetString("Ada");
    Load("[{name: Kept, ScreenManager: }, {name: Kiosk, ResetAndRestartApp: {HoldTime: 0.2}}]");
    Named("Kept").KeepAcrossScenes();

    world.Service<InputSystem>().Post({InputEvent::Kind::KeyDown, Key::Space});
    RunFrames(10);
    EXPECT_EQ(rebinds, 0);
    // The key is not released, and the Preloader scene restarts on a long press too. One second is
    // five times the hold time of 0.2, yet the press that is still going on may not restart the
    // game again.
    RunSeconds(1);
    Rest();
    EXPECT_EQ(rebinds, 1);
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("Preloader"));
    EXPECT_FALSE(Scenes::FindNamed("Kept"));
    EXPECT_TRUE(Client().ReadyForAction());
    EXPECT_EQ(Count("/welcome"), 2);
    // The same object must serve before and after the restart, so code that holds on to a variable
    // keeps working.
    EXPECT_EQ(Client().AccessVariable("PlayerName"), name);
    EXPECT_EQ(name->asString(), "Ada");
}

TEST_F(ProfileLife, TheDebugLogHoldsNoSecrets) {
    Files::Replace(dataFolder / "Debug.profile", "");
    Launch();
    std::string token;
    Client().AppendDeviceKey(token);
    const std::string code = Ask("/profile/code?")["code"].AsText();
    const Json moved = Ask("/profile/transfer?code=" + code + "&");
    // Loses the request this time, so that the log also covers a transfer that fails.
    Break("/profile/transfer");
    Ask("/profile/transfer?code=" + code + "&");

    // Shows that requests are logged at all, with the values cut out. On an empty log the checks
    // below would prove nothing.
    EXPECT_THAT(log.Text(), HasSubstr("/profile/transfer?code=&token=\n"));
    const Json record = Json::Parse(Files::Read(File("Device")));
    // Skips the six characters of "token=", because that name may appear in the log and only its
    // value may not.
    for (const std::string& secret : {token.substr(6), code, moved["key"].AsText(), record["key"].AsText()}) {
        EXPECT_THAT(log.Text(), Not(HasSubstr(secret)));
    }
}

TEST_F(ProfileLife, ALabelShowsAVariablePadded) {
    Launch();
    Load("[{name: Stamps, Label: , ProfileVariableText: {variableName: Stamps, preFillToSize: true, minimumSize: 3}}]");
    // The size is a minimum: 7 is filled up to "007", while 1234 is longer than three digits and
    // stays whole.
    for (const auto& [number, shown] : {std::pair(7, "007"), std::pair(1234, "1234")}) {
        Client().AccessVariable("Stamps")->SetInt(number);
        RunFrames();
        EXPECT_EQ(On<Label>("Stamps").Text, shown);
    }
}

}  // namespace
}  // namespace hoplark
