#include <filesystem>

#include "backend/ProfileClient.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/ui/text/Label.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"
#include "lobby/seasons/SeasonalLobby.h"
#include "lobby/ui/LobbyPeers.h"
#include "lobby/ui/UIManager.h"
#include "platform/StoredSettings.h"
#include "play/LobbyVisit.h"
#include "progression/badges/Notifications.h"
#include "progression/difficulty/DifficultyPanel.h"

namespace hoplark {
namespace {

/// The lobby's difficulty panel and name entry, worked by taps and typing.
struct LobbyPanels : LobbyVisit {
    /// The lobby as it opens, before the player checks in, once the prices are known.
    Driver& Open() {
        Driver& game = Enter();
        game.WaitUntil([] { return TokenClient::Instance() && TokenClient::Instance()->IsReady(); }, "the prices");
        game.Wait(1);
        return game;
    }
    static UIManager& Manager() { return *Named("UI").Get<UIManager>(); }
    static bool Active(std::string_view path) { return Named("UI").At(path)->IsActive(); }
    static std::string Text(std::string_view path) { return Named("UI").At(path)->Get<Label>()->Text; }
};

/// A node of the difficulty panel's buttons, as "Medium/LOCKED".
std::string Choice(std::string_view path) {
    std::string full = "Screen/Difficulty/Window/Body/Choices/";
    full.append(path);
    return full;
}

TEST_F(LobbyPanels, TheDifficultyPanelShowsWhatIsLockedAndLaunchesTheGameAtTheDifficultyPicked) {
    Open();
    StoredSettings::Current().SetInt("Difficulty", 0);
    // Zoveze's "Yes" asks the flow logic for the panel; the test asks in its place.
    DifficultyPanel::GetInstance()->ShowDifficultyOptions(GameType::Zoveze);
    driver->Wait(1);
    Picture("lobby-difficulty.png");
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
    EXPECT_FALSE(Active(Choice("Easy/LOCKED"))) << "Zoveze's Easy is free";
    EXPECT_TRUE(Active(Choice("Medium/LOCKED/Level")));
    EXPECT_EQ(Text(Choice("Medium/LOCKED/Level")), "2");
    EXPECT_EQ(Text(Choice("Hard/LOCKED/UnlockText")), "LOCKED") << "Hard waits for Medium";
    EXPECT_TRUE(Active("Screen/Difficulty/Window/Body/TokensOnly"));
    EXPECT_TRUE(Active(Choice("Easy/New"))) << "no difficulty of it has been played";

    driver->Tap("Easy");
    EXPECT_EQ(StoredSettings::Current().GetInt("Difficulty"), 1);
    EXPECT_FALSE(Active("Screen/Difficulty/Window/Body/TokensOnly"));
    driver->WaitForScene("Zoveze");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(LobbyGlobals::kBackFromZoveze)) << "the lobby expects the player back";
}

TEST_F(LobbyPanels, ALockThatTheTokensPayForAsksAndThenUnlocksItsDifficulty) {
    Open();
    // Tokens as a few levels would have brought them.
    VarointData& block = ProfileClient::Instance()->Varoint();
    block.LarkTokens = 3;
    DifficultyPanel::GetInstance()->ShowDifficultyOptions(GameType::Zoveze);
    driver->Wait(1);
    Picture("lobby-difficulty-affordable.png");
    driver->Tap("LOCKED");  // Medium's, the first
    driver->Wait(1);
    EXPECT_TRUE(Active("Screen/Difficulty/Confirmation/Window"));
    EXPECT_EQ(Text("Screen/Difficulty/Confirmation/Window/Body/Price/Amount"), "2");
    Picture("lobby-difficulty-confirm.png");
    driver->Tap("ConfirmUnlock");
    driver->Wait(1);
    EXPECT_EQ(block.LarkTokens, 1);
    EXPECT_TRUE(TokenClient::Instance()->IsGameUnlocked(GameType::Zoveze, GameDifficulty::Medium));
    EXPECT_FALSE(Active("Screen/Difficulty/Confirmation/Window"));
    EXPECT_FALSE(Active(Choice("Medium/LOCKED")));
    EXPECT_EQ(Text(Choice("Hard/LOCKED/Level")), "3") << "Hard's price shows once Medium is open";
    EXPECT_TRUE(Active("Screen/Difficulty/Window/Body/TokensOnly"));
    Picture("lobby-difficulty-unlocked.png");
    driver->Tap("Medium");
    EXPECT_EQ(StoredSettings::Current().GetInt("Difficulty"), 2);
    driver->WaitForScene("Zoveze");
}

TEST_F(LobbyPanels, AnOpenGameWearsABadgeOnItsHostsBubbleUntilItsHostHasSpokenAndEachDifficultyIsStarted) {
    LobbyVisit::Open();
    Notifications& badges = *Notifications::GetInstance();
    const auto evaluate = [&] {
        badges.GetItemsNotifications();
        badges.CheckNotifications();
        driver->Wait(0.5f);
    };
    const auto badge = [] { return Named("TalkButtons").At("Coin/Float/Board/TalkCoin/New")->IsActiveSelf(); };
    const int before = badges.NotificationCounter;
    const int shown = std::stoi(Text("Screen/ZipMenu/Tab/Open/Count/Text"));  // the quest window's rows too
    EXPECT_FALSE(badge()) << "the coin game's Easy is not open yet";

    ProfileClient::Instance()->Varoint().LarkTokens = 1;
    ASSERT_TRUE(TokenClient::Instance()->UnlockGame(GameType::DudezevAvez, GameDifficulty::Easy));
    Manager().lobbyDirector->LockOff();  // the gate opens, as after an unlock at it
    evaluate();
    EXPECT_TRUE(badge());
    EXPECT_EQ(badges.NotificationCounter, before + 1) << "and it counts on the menu's tab";
    EXPECT_EQ(Text("Screen/ZipMenu/Tab/Open/Count/Text"), std::to_string(shown + 1));
    WalkTo(Point("Coin").WalkPosition, 4);
    driver->Wait(1);
    Picture("lobby-game-badge.png");

    // Every difficulty started, but its host has not yet had a word with the player.
    for (const GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard})
        badges.FlagGameNotification(GameType::DudezevAvez, difficulty);
    evaluate();
    EXPECT_TRUE(badge());
    // The host's first word, which the coin game's dialogue sets.
    DialogueSystem::SetGlobalFloat(LobbyGlobals::kGuideSkipsCoinGame, 1);
    evaluate();
    EXPECT_FALSE(badge());
    EXPECT_EQ(badges.NotificationCounter, before);
}

TEST_F(LobbyPanels, ANameIsTypedCheckedAndBecomesThePlayersName) {
    Open();
    // The zip menu's "My name" asks the flow logic to open the panel; the test opens it in its place.
    Manager().TextInputPanel->Play("CenterPanelOpen");
    driver->Wait(1);
    driver->Tap("Field");
    driver->Type("Big Poo p");
    driver->Tap("AcceptName");
    driver->Wait(0.5f);
    EXPECT_TRUE(Active("Screen/NameEntry/Window/Body/Warning"));
    EXPECT_EQ(Manager().PlayerName(), "Jumper") << "a refused name is not taken";
    Picture("lobby-name-refused.png");

    driver->Tap("Field");
    for (int i = 0; i < 9; ++i) driver->Press(Key::Backspace);
    driver->Type("  Zoë Łark ");
    EXPECT_FALSE(Active("Screen/NameEntry/Window/Body/Warning")) << "the warning goes as the name changes";
    Picture("lobby-name-typed.png");
    driver->Tap("AcceptName");
    driver->Wait(0.5f);
    EXPECT_EQ(Manager().PlayerName(), "Zoe lark");
}

}  // namespace
}  // namespace hoplark
