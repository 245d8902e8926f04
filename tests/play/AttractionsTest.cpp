#include "backend/ProfileClient.h"
#include "drive/RandomPlayer.h"
#include "engine/dialogue/DialogueRunner.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"
#include "play/LobbyVisit.h"

namespace hoplark {
namespace {

/// Game seconds that a game may take from its intro to its end screen.
constexpr float kLongestGame = 400;

/// An attraction of the hall as a player finds it: the host's talk spot and button, the padlock on its gate if a new
/// player finds it locked, the host's dialogue with its offer, the game's scene and the host's welcome back.
struct Attraction {
    const char* name;
    const char* spot;
    const char* talk;
    const char* padlock;  ///< none for the game a new player may play at once
    int dialogue;
    const char* offer;
    const char* scene;
    const char* welcomeBack;
};

constexpr Attraction kAttractions[] = {
    {"Zoveze", "DodgeEm", "TalkZoveze", nullptr, 1, "Want to play dodge ball?", "Zoveze", "You dodged like"},
    {"Basketball", "Basketball", "TalkBasketball", "BasketballLock", 6, "Do you want to shoot some hoops?",
     "Basketball", "Swish!"},
    {"RezureReze", "RezureReze", "TalkRezureReze", "RezureRezeLock", 9, "Do you want to do some tricks?", "RezureReze",
     "What flips!"},
    {"DezodEdod", "DezodEdod", "TalkDezodEdod", "DezodEdodLock", 11, "Do you want to hop for fruit?", "DezodEdod",
     "Thanks for hopping for fruit"},
};

void PrintTo(const Attraction& game, std::ostream* out) {
    *out << game.name;
}

class Attractions : public LobbyVisit, public testing::WithParamInterface<Attraction> {
protected:
    static int Dialogue() { return DialogueRunner::Current().IsRunning() ? DialogueRunner::Current().Running() : -1; }

    /// Opens the padlock on the gate with the player's tokens, which hands the talk to the host.
    void OpenThePadlock(const Attraction& game) {
        driver->Tap(game.padlock);
        driver->WaitForText("I'm Bolt, the padlock.");
        driver->Tap("ButtonNext");
        driver->WaitForText("Shall we open");
        driver->Tap("ButtonYes");
        driver->Tap("ConfirmUnlock");
        driver->WaitForText("Click, clack, open!");
        driver->Tap("ButtonNext");
    }

    /// From the host's offer through a help page, if the game shows one first, into the game's play.
    void AcceptTheOffer(const Attraction& game) {
        driver->WaitUntil([&] { return Dialogue() == game.dialogue; }, "the host's dialogue");
        AcceptTheOfferUpToTheDifficulties(game.offer);
        driver->Tap("Easy");
        driver->WaitUntil([&] { return Scenes::IsLoaded("Tutorial") || Scenes::IsLoaded(game.scene); }, "the game");
        if (Scenes::IsLoaded("Tutorial")) {
            Picture(fmt::format("{}-help.png", game.name));
            driver->Tap("Go");
        }
        driver->WaitForScene(game.scene);
    }

    /// Plays at random by mouse and keys to the end screen, through the locker and the trophies back to the lobby.
    void PlayAndComeBack(const Attraction& game) {
        driver->WaitUntil(
            [] { return MiniGame::GetInstance() && MiniGame::GetInstance()->GameState == MiniGame::eGameStates::Play; },
            "play");
        Picture(fmt::format("{}-play.png", game.name));
        RandomPlayer player(*driver, 3);
        const auto ended = [] { return MiniGame::GetInstance()->GameState != MiniGame::eGameStates::Play; };
        ASSERT_TRUE(player.PlayUntil(ended, kLongestGame)) << "the game never ended";
        driver->WaitUntil([&] { return driver->Shows("Tap to continue"); }, "the end screen", kLongestGame);
        Picture(fmt::format("{}-end.png", game.name));
        driver->Tap("Continue");
        BackThroughTheLockerAndTrophies(game.name);
    }
};

TEST_P(Attractions, EachIsPlayedFromItsHostThroughTheLockerAndBackByMouse) {
    const Attraction& game = GetParam();
    Open();
    driver->PointWithMouse(true);
    ProfileClient::Instance()->Varoint().LarkTokens = 10;
    WalkTo(Point(game.spot).WalkPosition);
    if (game.padlock) {
        OpenThePadlock(game);
    } else {
        driver->Tap(game.talk);
    }
    AcceptTheOffer(game);
    PlayAndComeBack(game);

    // Back in the hall the player stands at the host, who asks how it went.
    driver->WaitUntil([&] { return Dialogue() == game.dialogue; }, "the host again");
    EXPECT_LT(Distance(Avatar().Position(), Point(game.spot).WalkPosition->Position()), 0.3f);
    driver->WaitForText(game.welcomeBack);
    driver->WaitForText(Named("UI").Get<UIManager>()->CurrentText());
    driver->Wait(1);
    Picture(fmt::format("{}-back.png", game.name));
    TalkThrough();
}

// The foam pit's gate stays shut in the hall, so its game is opened by name, and goes on to the lobby as the others do.
TEST_F(Attractions, TheFoamCubeGameIsPlayedFromItsSceneThroughTheLockerIntoTheLobbyByMouse) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Launch("ZoviDuve", options);
    driver->PointWithMouse(true);
    PlayAndComeBack({.name = "ZoviDuve", .scene = "ZoviDuve"});
    driver->WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
}

INSTANTIATE_TEST_SUITE_P(Hall, Attractions, testing::ValuesIn(kAttractions),
                         [](const testing::TestParamInfo<Attraction>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hoplark
