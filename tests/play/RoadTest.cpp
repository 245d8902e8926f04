#include "backend/ProfileClient.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/game/MiniGame.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "play/LobbyVisit.h"
#include "play/ZovezeBot.h"
#include "progression/difficulty/DifficultyPanel.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {
namespace {

constexpr int kPlayerName = 0, kBackFromZoveze = 2;
/// Game seconds that a whole dodge-ball game may take, and how long the bot dodges before it lets a ball through.
constexpr float kLongestGame = 240, kDodging = 60;
/// Nothing listens there.
constexpr const char* kOffline = "backendUrl=https://127.0.0.1:1";

/// A new player's whole road, from the first launch to a game and back, and the launches after it.
class Road : public LobbyVisit {
protected:
    /// Starts the game as `./run` does, through the loading screen into the lobby, and waits for the hall.
    Driver& Start(std::vector<std::string> settings = {}) {
        GameOptions options;
        options.platform.settings = std::move(settings);
        Driver& game = Launch("", options);
        game.WaitForScene("Lobby");
        game.WaitUntil([] { return SeasonalLobby::Instance() && SeasonalLobby::Instance()->doneLoading; }, "the hall");
        return game;
    }
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
    static int Dialogue() { return DialogueRunner::Current().IsRunning() ? DialogueRunner::Current().Running() : -1; }
    /// Where the footprints lead.
    static std::string Footprints() { return Guide().HasPath() ? Guide().target->Name() : ""; }
    void WaitForControl() {
        driver->WaitUntil([] { return Avatar().Get<LobbyCharacterController>()->IsControllable(); }, "control");
    }
    /// Filled stars on a difficulty's button of the panel.
    static int StarsOn(const char* difficulty) {
        const DifficultyPanel& panel = *DifficultyPanel::GetInstance();
        int filled = 0;
        for (int i = 0; i < 3; ++i) {
            const Ref<Node> star =
                Named("UI").At(fmt::format("Screen/Difficulty/Window/Body/Choices/{}/Stars/Star{}", difficulty, i));
            filled += star->Get<Image>()->Picture == panel.FilledStar;
        }
        return filled;
    }

    /// From Zoveze's first line through the question to the difficulty panel, then out again without a game.
    void AskZovezeForTheDifficulties() {
        AcceptTheOfferUpToTheDifficulties("Want to play dodge ball?", "Pick how fast I throw. Ready, steady, bounce!");
        driver->Wait(1);
    }

    /// The dodge-ball game played by a bot's thumbs, a minute of dodging and then a ball let through, through the
    /// locker to the trophies and back into the lobby. Returns the stars that the game earned.
    GameRanking PlayZovezeAndComeBack() {
        driver->WaitForScene("Zoveze");
        const auto playing = [] { return Scenes::Find<MiniGame>()->GameState == MiniGame::eGameStates::Play; };
        driver->WaitUntil(playing, "play");
        Picture("road-zoveze-game.png");
        ZovezeBot bot(*driver);
        const float begun = Time::Now();
        bot.PlayUntil([&] { return !playing() || Time::Now() - begun > kDodging; }, "a minute of dodging",
                      kDodging + 1);
        bot.LetGo();
        driver->WaitUntil([&] { return !playing(); }, "a ball to get through", kLongestGame);
        driver->WaitUntil([&] { return driver->Shows("Tap to continue"); }, "the end screen", kLongestGame);
        driver->Tap("Continue");
        const GameRanking earned = Scenes::Find<PlayerStats>()->ranking;

        BackThroughTheLockerAndTrophies("road", [&] {
            driver->WaitForText("Zoveze Ranking: Rookie");
            driver->Wait(2);
        });
        return earned;
    }
};

TEST_F(Road, ANewPlayerChecksInFollowsTheFootprintsIntoZovezePlaysAndComesBackAndEveryLaunchAfterRemembers) {
    Start();
    // The first visit: the flight over the hall, the check-in desk, a name and a home park.
    driver->WaitUntil([] { return Manager().IsDialogueActive(); }, "the check-in desk");
    CheckInAsNewPlayer(*driver, "Pia", kHomePark);
    WaitForControl();
    EXPECT_EQ(Footprints(), "ZovezeStand") << "the footprints lead to Zoveze";
    EXPECT_TRUE(TokenClient::Instance()->IsGameUnlocked(GameType::Zoveze, GameDifficulty::Easy));
    EXPECT_FALSE(TokenClient::Instance()->IsGameUnlocked(GameType::DudezevAvez, GameDifficulty::Easy));

    // Along the footprints to Zoveze, whose Easy is open from the start: a difficulty, and the game.
    WalkTo(Point("DodgeEm").WalkPosition);
    driver->Tap("TalkZoveze");
    driver->WaitUntil([] { return Dialogue() == 1; }, "Zoveze's dialogue");
    driver->WaitForText("I'm Zoveze.");
    Picture("road-zoveze.png");
    AskZovezeForTheDifficulties();
    Picture("road-difficulty.png");
    driver->Tap("Easy");
    const GameRanking earned = PlayZovezeAndComeBack();
    EXPECT_GE(earned, GameRanking::OneStar);

    // Back from the game, the player stands at Zoveze, who asks how it went, and the footprints lead on.
    driver->WaitUntil([] { return Dialogue() == 1; }, "Zoveze again");
    EXPECT_LT(Distance(Avatar().Position(), Point("DodgeEm").WalkPosition->Position()), 0.3f);
    driver->WaitForText("You dodged like a wobbly jelly ninja, Pia!");
    driver->Wait(2);
    Picture("road-back.png");
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kBackFromZoveze)) << "Zoveze has greeted the player back";
    AskZovezeForTheDifficulties();
    EXPECT_EQ(StarsOn("Easy"), static_cast<int>(earned)) << "the stars of the game on the panel";
    driver->Tap("Close");
    WaitForControl();
    EXPECT_NE(Footprints(), "") << "on to the next game";
    EXPECT_NE(Footprints(), "ZovezeStand");
    const int tokens = ProfileClient::Instance()->Varoint().LarkTokens;
    const int level = ProfileClient::Instance()->Varoint().Level;

    // The next launches, online and then offline, skip the flight, walk the player in to a desk that knows the name,
    // and keep the game's stars, tokens and level.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        Start(offline ? std::vector<std::string>{kOffline} : std::vector<std::string>{});
        driver->WaitUntil([] { return Manager().IsDialogueActive(); }, "the check-in desk");
        EXPECT_NE(Named("Camera").Get<Animator>()->CurrentState().Name(), "Flight") << "no flight the second time";
        EXPECT_EQ(DialogueSystem::GetGlobalString(kPlayerName), "Pia");
        driver->WaitForText("Back for more bouncing? Yay!");
        EXPECT_TRUE(driver->Shows("Pia")) << "the desk greets the player by name";
        CheckInAgain(*driver);
        WaitForControl();
        EXPECT_EQ(ProfileClient::Instance()->Varoint().LarkTokens, tokens);
        EXPECT_EQ(ProfileClient::Instance()->Varoint().Level, level);
        EXPECT_EQ(RewardsClient::Instance()->GetRanking(GameType::Zoveze, GameDifficulty::Easy), earned);

        WalkTo(Point("DodgeEm").WalkPosition);
        driver->Tap("TalkZoveze");
        driver->WaitForText("I'm Zoveze.");
        AskZovezeForTheDifficulties();
        EXPECT_EQ(StarsOn("Easy"), static_cast<int>(earned));
        Picture(offline ? "road-offline.png" : "road-again.png");
    }
}

}  // namespace
}  // namespace hoplark
