#include "avatar/dressing/CustomizeCharacter.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "lobby/players/LobbyPlayerHandler.h"
#include "minigame/game/MiniGame.h"
#include "platform/BusyCount.h"
#include "platform/Files.h"
#include "platform/http/HttpClient.h"
#include "play/LobbyVisit.h"
#include "play/ZovezeBot.h"
#include "support/TestBackend.h"

namespace hoplark {
namespace {

constexpr float kLongestGame = 240, kDodging = 20;

/// The lobby's other players, on a backend that another copy of the game shares.
class LobbyPlayersRoad : public LobbyVisit {
protected:
    LobbyPlayersRoad() { http.SetExtraCaFile(backend.CaFile()); }

    /// Into the lobby on the shared backend, checked in, and the places filled.
    void Visit(bool firstTime) {
        Files::Replace(dataFolder / "Host.profile", backend.Url());
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        options.platform.settings = {"caFile=" + backend.CaFile().string()};
        Driver& game = Launch("Lobby", options);
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        game.WaitUntil([] { return Named("UI").Get<UIManager>()->IsDialogueActive(); }, "the check-in desk");
        firstTime ? CheckInAsNewPlayer(game, "Pia", kHomePark) : CheckInAgain(game);
        WaitForThePlaces();
    }
    void WaitForThePlaces() {
        driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
        driver->WaitUntil([] { return Named("LobbyPlayers").Get<LobbyPlayerHandler>()->IsFilled(); }, "the players");
    }

    static LobbyPlayerCustomization& Place(const char* name) { return *Named(name).Get<LobbyPlayerCustomization>(); }
    /// Walks up to a place by stick, and reads its bubble off the screen.
    void WalkUpTo(const char* place) {
        WalkTo(Named(place), 2.2f);
        DismissNotices();
        driver->Wait(0.5f);
        EXPECT_TRUE(driver->Shows(Place(place).info.playerName)) << place;
    }

    /// Taps away the notices at the top of the screen, such as a gift or a quest done, which would cover the bubbles.
    void DismissNotices() {
        const auto banner = [] {
            return std::ranges::any_of(LookAtScreen(), [](const Sight& sight) { return sight.name == "Banner"; });
        };
        for (int i = 0; i < 3 && banner(); ++i) {
            driver->Tap("Banner");
            driver->Wait(1);
            driver->Tap("Close");
            driver->Wait(1);
        }
    }

    /// What the other copy of the game is told of the lobby's players: "name:lastGame" each.
    std::vector<std::string> OtherCopySees() {
        if (other.IsNull()) {
            other =
                Json::Parse(http.Fetch({.url = backend.Url() + "/profile/create?deviceModel=Test", .body = "{}"}).body);
            backend.SetVariable(other["profile"].AsText(), "PlayerName", "Bea", 1000);
        }
        const std::string key = "device=" + other["device"].AsText() + "&key=" + other["key"].AsText();
        const Json reply = Json::Parse(
            http.Fetch({.url = backend.Url() + "/lobby/players?" + key, .body = R"({"lastGame": -1})"}).body);
        std::vector<std::string> seen;
        for (const Json& entry : reply["players"].Items())
            seen.push_back(entry["playerName"].AsText() + ":" + entry["lastGame"].AsText());
        return seen;
    }

    /// Dodge ball on Easy, from Zoveze's bubble by taps and the bot's thumbs, through the locker back to the lobby.
    void PlayZoveze() {
        WalkTo(Point("DodgeEm").WalkPosition);
        driver->Tap("TalkZoveze");
        driver->WaitForText("I'm Zoveze.");
        AcceptTheOfferUpToTheDifficulties("Want to play dodge ball?", "Pick how fast I throw. Ready, steady, bounce!");
        driver->Wait(1);
        driver->Tap("Easy");
        driver->WaitForScene("Zoveze");
        const auto playing = [] { return Scenes::Find<MiniGame>()->GameState == MiniGame::eGameStates::Play; };
        driver->WaitUntil(playing, "play");
        ZovezeBot bot(*driver);
        const float begun = Time::Now();
        bot.PlayUntil([&] { return !playing() || Time::Now() - begun > kDodging; }, "some dodging", kDodging + 1);
        bot.LetGo();
        driver->WaitUntil([&] { return !playing(); }, "a ball to get through", kLongestGame);
        driver->WaitUntil([&] { return driver->Shows("Tap to continue"); }, "the end screen", kLongestGame);
        driver->Tap("Continue");
        BackThroughTheLockerAndTrophies();
    }

    TestBackend backend{{"signInSecret=sesame"}, CalendarTime{2025, 5, 14, 12}};
    BusyCount busy;
    HttpClient http{busy};
    Json other;
};

TEST_F(LobbyPlayersRoad, SamplePlayersStandDressedThenAGameChangesTheLineThatOthersSeeAndOfflineTheyComeFromTheCache) {
    Visit(true);
    for (const char* place : {"ByTheQueue", "MidFloor", "ByTheCourts", "ByTheGate"}) {
        EXPECT_TRUE(Place(place).HasPlayer()) << place;
        EXPECT_TRUE(Named(place).Get<CustomizeCharacter>()->set.bodywear) << place << " is dressed in a look";
    }
    EXPECT_EQ(Place("ByTheQueue").info.playerName, "Skye");
    WalkUpTo("ByTheQueue");
    EXPECT_TRUE(driver->Shows("I just finished a game of Zovez'e!"));
    Picture("lobby-players.png");
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60'000);
    EXPECT_LT(stats.draws, 200);
    // The other copy sees Pia among the players, who has played nothing yet.
    EXPECT_THAT(OtherCopySees(), testing::Contains("Pia:-1"));

    // After a game the lobby asks again, with that game, and the other copy's line for Pia changes.
    PlayZoveze();
    WaitForThePlaces();
    const std::vector<std::string> seen = OtherCopySees();
    EXPECT_THAT(seen, testing::Contains("Pia:0"));
    EXPECT_THAT(seen, testing::Not(testing::Contains("Pia:-1")));
    // And this copy, asked again, has the other copy first.
    EXPECT_EQ(Place("ByTheQueue").info.playerName, "Bea");

    // With the backend gone, the next launch stands the same players about from the cache.
    backend.Stop();
    Visit(false);
    EXPECT_EQ(Place("ByTheQueue").info.playerName, "Bea");
    EXPECT_EQ(Place("MidFloor").info.playerName, "Skye");
    WalkUpTo("MidFloor");
    Picture("lobby-players-offline.png");
}

}  // namespace
}  // namespace hoplark
