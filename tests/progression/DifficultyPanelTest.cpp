/*
 * Loads a small difficulty panel beside the progression services and checks its locks, prices,
 * stars, badges and the confirmation of an unlock. A test calls Open first, writes tokens or quest
 * counters straight into the profile block, and then calls ShowDifficultyOptions to have the panel
 * drawn from them. AskForUnlock opens the confirmation, and UnlockDifficulty or CancelUnlock ends
 * it. If a dialogue made the request, the answer goes to a spy, which notes the calls in their
 * order.
 */
#include "progression/difficulty/DifficultyPanel.h"

#include "ProgressionTest.h"
#include "economy/store/TokenClient.h"
#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"
#include "progression/badges/Notifications.h"
#include "progression/difficulty/UnlockDialogue.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

/// Stands for the UI manager, and notes how the panel answers the dialogue.
class DialogueSpy : public UnlockDialogue {
public:
    // Empty, as the spy takes no fields from the scene text, where it stands as `DialogueSpy: {}`.
    static void Describe(Schema<DialogueSpy>&) {}
    // Both overrides write to one list, so a test can also check their order: the choice comes
    // before the redraw.
    void ContinueDialogueChoice(int choice) override { heard.push_back("choice " + std::to_string(choice)); }
    void UpdateDialogBox() override { heard.push_back("redraw"); }
    std::vector<std::string> heard;
};

// Each button holds its lock, which holds the price and its words, as the lobby's panel does.
constexpr const char* kPanel = R"(
- name: Panel
  DifficultyPanel:
    Easy: ./Easy
    Medium: ./Medium
    Hard: ./Hard
    ConfirmationPanel: ./Confirm
    Price: ./Confirm/Price
    tokensOnly: ./TokensOnly
    StarsEasy: [./Easy/S0, ./Easy/S1, ./Easy/S2]
    StarsMedium: [./Medium/S0, ./Medium/S1, ./Medium/S2]
    StarsHard: [./Hard/S0, ./Hard/S1, ./Hard/S2]
    FilledStar: icons/star
    EmptyStar: icons/star-empty
  Animator: {Controller: {states: {CenterPanelClosed: , CenterPanelOpen: , CenterPanelClose: }}}
  children:
    - repeat: {each: [Easy, Medium, Hard]}
      name: $item
      Button: {}
      children:
        - {repeat: 3, name: S$i, Image: {}}
        - name: LOCKED
          active: false
          Button: {Interactable: false}
          children:
            - {name: Level, active: false, Label: {}}
            - {name: UnlockText, Label: {}}
    - {name: TokensOnly, active: false}
    - {name: Confirm, Animator: {Controller: {bools: {Hide: true}, states: {Idle: }}}, children: [{name: Price, Label: {}}]}
    - {name: Badges, Notifications: {NotificationEasy: ../NewEasy, NotificationMedium: ../NewMedium, NotificationHard: ../NewHard}}
    - {name: NewEasy, active: false}
    - {name: NewMedium, active: false}
    - {name: NewHard, active: false}
- {name: Manager, DialogueSpy: {}}
)";

struct DifficultyPanelTest : ProgressionTest {
    // The type must be registered before Open loads the scene, because the scene text names it.
    DifficultyPanelTest() { Register<DialogueSpy>(); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void Open() {
        Start();
        content.Provide("scenes/Panel.yaml", kPanel);
        // Additive, so that the services begun by Start stay loaded beside the panel.
        Scenes::Load("Panel", LoadMode::Additive);
        world.Settle();
        // Prices depend on the token client and badges on their bound flags, so no test may draw
        // the panel before both are there.
        ASSERT_TRUE(RunUntil([] { return Tokens().IsReady() && Notifications::GetInstance()->FlagsBound(); }));
        Panel().SetManager(Spy());
    }
    static DifficultyPanel& Panel() { return *DifficultyPanel::GetInstance(); }
    static DialogueSpy& Spy() { return On<DialogueSpy>("Manager"); }
    static TokenClient& Tokens() { return *TokenClient::Instance(); }
    static VarointData& Block() { return Client().Varoint(); }
    static Node& Lock(const char* button) { return *Named(button).At("LOCKED"); }
    static Label& Price(const char* button) { return *Lock(button).At("Level")->Get<Label>(); }
    static std::string Words(const char* button) { return Lock(button).At("UnlockText")->Get<Label>()->Text; }
    static bool Usable(Node& node) { return node.Get<Button>()->Interactable; }
    static bool Shown(const char* name) { return Named(name).IsActiveSelf(); }
    // The confirmation has no active flag to look at: its animator's Hide is true while it is
    // away, as it is when the scene loads.
    static bool Hidden() { return On<Animator>("Confirm").GetBool("Hide"); }
    /// The lock's look, as "price 2 white", "price 2 red", "LOCKED" or "open".
    static std::string LockOf(const char* button) {
        // An inactive lock means open, and an active one without its Level label shows only its
        // words. With the label, the words must be kUnlockText, and the tint is added to the
        // price. Each tint other than white is reported as red.
        if (!Lock(button).IsActiveSelf()) return "open";
        Label& price = Price(button);
        if (!price.Owner().IsActiveSelf()) return Words(button);
        EXPECT_EQ(Words(button), DifficultyPanel::kUnlockText);
        return "price " + price.Text + (price.Tint == Color::White() ? " white" : " red");
    }
    // Counts the stars S0 to S2 that carry the panel's filled picture; each comparison adds 1 or
    // 0.
    static int Filled(const char* button) {
        int filled = 0;
        for (int i = 0; i < 3; ++i)
            filled += Named(button).At("S" + std::to_string(i))->Get<Image>()->Picture == Panel().FilledStar;
        return filled;
    }
};

TEST_F(DifficultyPanelTest, EachLockShowsItsPriceInTheColourOfWhatTheTokensReachAndHardWaitsForMedium) {
    Open();
    Block().LarkTokens = 0;
    Panel().ShowDifficultyOptions(GameType::Zoveze);  // Easy is free: 0, 2, 3
    EXPECT_EQ(LockOf("Easy"), "open");
    EXPECT_TRUE(Usable(Named("Easy")));
    // No tokens against a price of 2 gives red. Hard shows no price at all, whatever the tokens,
    // since Medium is still locked.
    EXPECT_EQ(LockOf("Medium"), "price 2 red");
    EXPECT_FALSE(Usable(Named("Medium")));
    EXPECT_FALSE(Usable(Lock("Medium"))) << "a lock the tokens cannot open asks nothing";
    EXPECT_EQ(LockOf("Hard"), "LOCKED");
    EXPECT_TRUE(Shown("TokensOnly"));

    Block().LarkTokens = 3;
    // The block was written directly, so the panel is shown again to take in the new count; 3
    // tokens now reach Medium's 2.
    Panel().ShowDifficultyOptions(GameType::Zoveze);
    EXPECT_EQ(LockOf("Medium"), "price 2 white");
    EXPECT_TRUE(Usable(Lock("Medium")));

    Panel().AskForUnlock(&Lock("Medium"));
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(On<Label>("Price").Text, "2");
    Panel().UnlockDifficulty();
    EXPECT_TRUE(Hidden());
    // 3 - 2 = 1 token is left, which is short of Hard's 3, so Hard's price appears below in red.
    EXPECT_EQ(Block().LarkTokens, 1);
    EXPECT_TRUE(Tokens().IsGameUnlocked(GameType::Zoveze, GameDifficulty::Medium));
    // The unlock redraws the locks by itself; the test does not show the options again.
    EXPECT_EQ(LockOf("Medium"), "open");
    EXPECT_EQ(LockOf("Hard"), "price 3 red") << "Hard's price shows once Medium is open";
    EXPECT_TRUE(Shown("TokensOnly")) << "until the panel closes";
    EXPECT_TRUE(Spy().heard.empty()) << "Medium's unlock is no answer to a dialogue";
    Panel().CloseDifficultyPanel();
    EXPECT_FALSE(Shown("TokensOnly"));

    Panel().ShowDifficultyOptions(GameType::DudezevAvez);  // 1, 2, 3, none unlocked
    EXPECT_EQ(LockOf("Easy"), "price 1 white");
    // With the one token left, Easy at 1 is within reach and Medium at 2 is not. A locked Easy
    // does not hide Medium's price, unlike a locked Medium, which hides Hard's.
    EXPECT_EQ(LockOf("Medium"), "price 2 red") << "Medium's price shows while Easy is locked";
}

TEST_F(DifficultyPanelTest, TheStarsShowTheBestRankAtEachDifficulty) {
    Open();
    const QuestConfig& config = QuestClientPrivate::Instance()->QuestConfig();
    // Raises only the counter of the given rank, to 1. One game at that rank is enough for its
    // stars, and the lower ranks' counters may stay at 0.
    const auto reach = [&](GameDifficulty difficulty, GameRanking rank) {
        Block().QuestCount[static_cast<int>(config.GetGameCounter(GameType::BasketBall, difficulty, rank).front())] = 1;
    };
    reach(GameDifficulty::Easy, GameRanking::TwoStars);
    reach(GameDifficulty::Hard, GameRanking::OneStar);
    Panel().ShowDifficultyOptions(GameType::BasketBall);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. Medium has no counter raised and so fills no star.
    EXPECT_THAT((std::vector{Filled("Easy"), Filled("Medium"), Filled("Hard")}), ElementsAre(2, 0, 1));
}

TEST_F(DifficultyPanelTest, ChoosingStoresTheDifficultyForTheGameAndItsBadgeGoes) {
    Open();
    StoredSettings& settings = StoredSettings::Current();
    Panel().ShowDifficultyOptions(GameType::Zoveze);
    EXPECT_TRUE(Shown("NewEasy"));
    // "Panel" is none of the three buttons and stands for a choice without a difficulty, which is
    // stored as 0.
    const std::vector<std::pair<const char*, int>> cases = {{"Hard", 3}, {"Medium", 2}, {"Easy", 1}, {"Panel", 0}};
    for (const auto& [button, stored] : cases) {
        // -1 is no expected value, so each round proves that StartGame has written, even where it
        // writes 0.
        settings.SetInt("Difficulty", -1);
        Panel().StartGame(&Named(button));
        EXPECT_EQ(settings.GetInt("Difficulty"), stored) << button;
    }
    EXPECT_EQ(On<Animator>("Panel").CurrentState().Name(), "CenterPanelClose");
    Panel().ShowDifficultyOptions(GameType::Zoveze);
    EXPECT_FALSE(Shown("NewEasy")) << "Easy of Zoveze has been chosen";
    // The badge is kept per game: choosing Easy of Zoveze leaves the one for BasketBall.
    Panel().ShowDifficultyOptions(GameType::BasketBall);
    EXPECT_TRUE(Shown("NewEasy"));
}

TEST_F(DifficultyPanelTest, TheUnlockOfEasyThatADialogueOffersAnswersItWithTheFirstChoiceOrTheSecond) {
    Open();
    Block().LarkTokens = 1;
    // An empty lock with a game is the dialogue's way of asking, and the unlock is then for Easy
    // of that game, here at a price of 1.
    Panel().AskForUnlock({}, GameType::DudezevAvez);
    EXPECT_EQ(On<Label>("Price").Text, "1");
    Panel().UnlockDifficulty();
    EXPECT_EQ(Block().LarkTokens, 0);
    EXPECT_TRUE(Tokens().IsGameUnlocked(GameType::DudezevAvez, GameDifficulty::Easy));
    // Choice 0 tells the dialogue that the unlock went through; a refusal or a cancellation gives
    // choice 1.
    EXPECT_THAT(Spy().heard, ElementsAre("choice 0", "redraw"));

    // The tokens are gone by the time the player confirms: the dialogue takes the refusal, and nothing is spent.
    Spy().heard.clear();
    Block().LarkTokens = 1;
    Panel().AskForUnlock({}, GameType::BasketBall);
    // The token was there when the question was asked, so only a check made at the confirmation
    // can refuse the unlock.
    Block().LarkTokens = 0;
    Panel().UnlockDifficulty();
    EXPECT_FALSE(Tokens().IsGameUnlocked(GameType::BasketBall, GameDifficulty::Easy));
    EXPECT_TRUE(Hidden());
    EXPECT_THAT(Spy().heard, ElementsAre("choice 1", "redraw"));

    Spy().heard.clear();
    Panel().AskForUnlock({}, GameType::BasketBall);
    Panel().CancelUnlock();
    EXPECT_THAT(Spy().heard, ElementsAre("choice 1", "redraw"));
    // Asking from a lock must replace the earlier request of the dialogue. The list is not cleared
    // here, so a further answer would show as extra entries.
    Panel().AskForUnlock(&Lock("Medium"));
    Panel().CancelUnlock();
    EXPECT_THAT(Spy().heard, ElementsAre("choice 1", "redraw")) << "a cancelled Medium answers no dialogue";
}

}  // namespace
}  // namespace hoplark
