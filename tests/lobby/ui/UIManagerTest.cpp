/*
 * Drives the UI manager through dialogues, zip menu requests, game launches and entries into the
 * lobby, with a spy in place of the flow logic. The constructor provides short dialogues and empty
 * target scenes, and Open enters the lobby with the given flags. Start and Next move a dialogue
 * and then refresh the box by hand, since the tests look at its text and buttons right afterwards.
 * Results are read from the labels, the animator's state, the spy's lists and the log.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyEntryTest.h"
#include "lobby/ui/LobbyPeers.h"
#include "lobby/ui/UIManager.h"
#include "platform/StoredSettings.h"
#include "progression/ProgressionTypes.h"
#include "progression/difficulty/DifficultyPanel.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

using namespace LobbyGlobals;

/// Stands for the lobby's flow logic, and notes what the UI manager asks of it.
class FlowSpy : public LobbyFlow {
public:
    // Empty, as the spy has no fields for a scene to fill; kLobby just adds it as "FlowSpy: {}"
    // beside the manager.
    static void Describe(Schema<FlowSpy>&) {}

    // The words noted are the ones the tests compare, and an instant start adds "at once": a coin
    // dialogue started with true is heard as "coin at once". DezodEdod is noted as "fruit" and the
    // AR dialogue as "camera".
    void StartCoinGameDialogue(bool instant) override { Note("coin", instant); }
    void StartZovezeGameDialogue(bool instant) override { Note("zoveze", instant); }
    void StartBasketGameDialogue(bool instant) override { Note("basket", instant); }
    void StartFoamGameDialogue(bool instant) override { Note("foam", instant); }
    void StartRezureRezeGameDialogue(bool instant) override { Note("rezure", instant); }
    void StartDezodEdodGameDialogue(bool instant) override { Note("fruit", instant); }
    void StartARDialogue(bool instant) override { Note("camera", instant); }
    void LeaveCustomization() override { heard.push_back("customization"); }
    void FirstTimeStartup() override { heard.push_back("first visit"); }
    void Startup() override { heard.push_back("startup"); }
    // Kept apart from heard, so a line's mood does not show up among the dialogues and startups
    // that a test expects.
    void SetAnimatorVariables(std::string metadata) override { moods.push_back(metadata); }
    void OpenZipMenu() override {}
    void CloseZipMenu() override {}

    std::vector<std::string> heard, moods;

private:
    void Note(const char* what, bool instant) { heard.push_back(instant ? std::string(what) + " at once" : what); }
};

// A std::string, so that Open can append further nodes. The animator's states are empty and only
// need the names that the menu requests play. Among the choices there are buttons for Yes, No,
// Next, CoinGame and Zoveze alone.
const std::string kLobby = R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}}
- {name: Fader, SceneFade: {Duration: 0.2}}
- name: UI
  UIMessenger: {}
  FlowSpy: {}
  UIManager: {ZipMenuRoot: ./Zip, ButtonYes: ./Yes, ButtonNo: ./No, ButtonNext: ./Next, ButtonCoinGame: ./CoinGame,
              ButtonZoveze: ./Zoveze, DialogueHeader: ./Header, DialogueContent: ./Content, sceneFade: /Fader}
  children:
    - name: Zip
      Animator:
        Controller:
          states: {Still: , ZipMenuGameOpen: , ZipMenuGameClose: , ZipMenuOpen: , ZipMenuClose: , ZipMenuAppear: ,
                   ZipMenuDisAppear: , ZipMenuHidden: , ZipMenuCloseAndHide: }
    - {name: Yes}
    - {name: No}
    - {name: Next}
    - {name: CoinGame}
    - {name: Zoveze}
    - {name: Header, Label: {}}
    - {name: Content, Label: {}}
)";

/// The UI manager in a lobby of its own, with the economy's clients and the test's dialogues.
struct UIManagerTest : LobbyEntryTest {
    UIManagerTest() {
        RegisterProgressionTypes(TypeRegistry::Current());
        // kLobby names the spy as a component, so its type must be known before the first load.
        Register<FlowSpy>();
        // The typing test walks these six steps in order. The first has no choices and still gets
        // the Next button, and the last offers a word, Ok, that has no button of its own.
        content.Provide("talk/Choices.yaml", R"(number: 1
steps:
  - Pip: Hi @Name, welcome to @Location!
    mood: Wave;Happy:true
  - Pip: Coins?
    choices: [Yes, No]
  - Pip: Which?
    choices: [CoinGame, Zoveze]
  - Pip: Go on
    choices: [Next]
  - Pip: Backwards
    choices: [No, Yes]
  - Pip: Sure?
    choices: [Ok]
)");
        // SetTokenCost with Riot gives the price that replaces the @. AskForUnlock has no line of
        // its own; its outcome answers the question after it, so a test sees "Nice!" or "See you
        // later!".
        content.Provide("talk/Locked.yaml", R"(number: 10
steps:
  - Pip: Unlock it for @ tokens?
    send: SetTokenCost
    with: Riot
  - send: AskForUnlock
  - Pip: Shall we?
    choices:
      Yes: [{Pip: Nice!}]
      No: [{Pip: See you later!}]
)");
        // The foam game has no price, so here the @ stays in the line.
        content.Provide("talk/Foam.yaml", R"(number: 7
steps:
  - Pip: The foam pit costs @ tokens.
    send: SetTokenCost
    with: Foam
)");
        content.Provide("talk/Waiting.yaml", R"(number: 4
steps:
  - Pip: Hold on
  - wait: 0.5
  - Pip: Here it comes
)");
        // Empty scenes that a launch can go to, so the launch test needs nothing of the real ones.
        content.Provide("scenes/Tutorial.yaml", "[]");
        content.Provide("scenes/RezureReze.yaml", "[]");
    }

    /// Enters the lobby with these dialogue flags set, as a launch or a game left would have them.
    void Open(const std::vector<int>& flags = {}, const std::string& more = "") {
        Enter(kLobby + more, flags);
        RunFrames(2);
    }
    static UIManager& Manager() { return On<UIManager>("UI"); }
    static FlowSpy& Flow() { return On<FlowSpy>("UI"); }
    static std::string Shown() { return On<Label>("Content").ShownText(); }
    /// The choice buttons on show, in the order Yes, No, Next, CoinGame, Zoveze.
    static std::vector<std::string> Buttons() {
        std::vector<std::string> shown;
        for (const char* name : {"Yes", "No", "Next", "CoinGame", "Zoveze"})
            if (Named(name).IsActiveSelf()) shown.push_back(name);
        return shown;
    }
    void Start(int dialogue) {
        // The box is refreshed explicitly after the dialogue moves, so a caller can check the
        // first letter and the buttons without running a frame. Next does the same.
        DialogueSystem::StartDialogue(dialogue);
        Manager().UpdateDialogBox();
    }
    void Next(int choice = 0) {
        Manager().ContinueDialogueChoice(choice);
        Manager().UpdateDialogBox();
    }
    /// The zip menu's state in each of the next frames.
    std::vector<std::string> ZipStates(int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            // A frame runs before each reading, so the first entry is the state one frame after
            // the request.
            RunFrames();
            states.push_back(On<Animator>("Zip").CurrentState().Name());
        }
        return states;
    }
};

TEST_F(UIManagerTest, OfTheZipMenuRequestsOfAFrameOnlyTheNewestPlays) {
    Open();
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuOpen);
    EXPECT_THAT(ZipStates(2), ElementsAre("ZipMenuOpen", "ZipMenuOpen")) << "a lone request plays the next frame";

    // Three requests within one frame: only ZipMenuAppear may show up in the four frames after it,
    // which rules out a queue that plays the others later.
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuClose);
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuHidden);
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuAppear);
    EXPECT_THAT(ZipStates(4), ElementsAre("ZipMenuAppear", "ZipMenuAppear", "ZipMenuAppear", "ZipMenuAppear"))
        << "neither of the older two ever plays";

    // Here a frame passes between the two requests, and the newer one still takes over in the very
    // next frame.
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuDisAppear);
    RunFrames();
    Manager().SetZipMenuState(ZipMenuStates::ZipMenuGameOpen);
    EXPECT_THAT(ZipStates(2), ElementsAre("ZipMenuGameOpen", "ZipMenuGameOpen"));
}

TEST_F(UIManagerTest, TheBoxTypesTheLineWithThePlayersNameAndShowsAButtonForEachChoiceItKnows) {
    Open();
    Manager().SavePlayerName("Kit");
    Start(1);
    EXPECT_TRUE(Manager().IsDialogueActive());
    EXPECT_EQ(On<Label>("Header").Text, "Pip");
    EXPECT_EQ(Shown(), "H") << "typed out letter by letter";
    RunFrames(60);
    EXPECT_EQ(Shown(), "Hi Kit, welcome to !") << "no park is known yet";
    EXPECT_THAT(Flow().moods, ElementsAre("Wave;Happy:true"));
    EXPECT_THAT(Buttons(), ElementsAre("Next"));

    // One entry for each Next after the first line. The place of a choice counts as well as its
    // word: Yes, No shows both buttons, but No, Yes shows neither, and a lone Ok is offered on the
    // Yes button.
    const std::vector<std::vector<std::string>> buttons = {
        {"Yes", "No"}, {"CoinGame", "Zoveze"}, {"Next"}, {}, {"Yes"}};
    for (const std::vector<std::string>& expected : buttons) {
        Next();
        EXPECT_THAT(Buttons(), ElementsAreArray(expected)) << Manager().CurrentDialogue().text;
    }
    // The loop's five steps end on the sixth and last line, so this one closes the dialogue.
    Next();
    EXPECT_FALSE(Manager().IsDialogueActive());

    // An empty name is replaced by the default, so a greeting has something to put in for @Name.
    Manager().SavePlayerName("");
    EXPECT_EQ(Manager().PlayerName(), "Jumper");
}

TEST_F(UIManagerTest, ALockedGamesLineShowsItsPriceOnceDrawnButNoneForAGameWithoutOneAndARefusalGoesOn) {
    Open();
    Start(10);
    RunFrames(60);
    EXPECT_EQ(Shown(), "Unlock it for 1 tokens?");
    EXPECT_EQ(Manager().LockedGame(), GameType::DudezevAvez);
    // Moves on to AskForUnlock. kLobby holds no difficulty panel, so nobody can confirm; "Shall
    // we?" is answered with No and its reply is typed within the half second.
    Next();
    RunSeconds(0.5f);
    EXPECT_EQ(Shown(), "See you later!") << "with no panel to unlock it, the dialogue takes the refusal";

    Start(7);
    RunFrames(60);
    // The game is known even though it has no price, so the @ left in the line does not come from
    // a failed lookup of the game.
    EXPECT_EQ(Manager().LockedGame(), GameType::ZoviDuve);
    EXPECT_EQ(Shown(), "The foam pit costs @ tokens.");
}

TEST_F(UIManagerTest, TheDifficultyPanelsConfirmationOfAnEasyUnlockTakesTheDialogueOn) {
    // The confirmation of the difficulty panel, and nothing else of it.
    Open({}, R"(
- name: Difficulty
  DifficultyPanel: {ConfirmationPanel: ./Confirm}
  children: [{name: Confirm, Animator: {Controller: {bools: {Hide: true}, states: {Idle: }}}}]
)");
    // The refusal comes first because it leaves the game locked; after a confirmation the second
    // pass would have nothing left to unlock.
    for (const bool confirm : {false, true}) {
        // Puts one token straight into the profile, just enough for the price of 1, so that the
        // panel can make its offer.
        Client().Varoint().LarkTokens = 1;
        Start(10);
        RunFrames(60);
        Next();  // the offer, with a price that the tokens reach
        // The scene starts with Hide set to true, so false on the first pass means that the
        // manager opened the confirmation.
        EXPECT_FALSE(On<Animator>("Confirm").GetBool("Hide")) << "the panel asks";
        RunSeconds(0.5f);
        EXPECT_EQ(Manager().CurrentDialogue().text, "Shall we?") << "the dialogue waits for the answer";
        // Answers through the panel's own methods, as its buttons would; the dialogue is not moved
        // by the test but has to follow the answer by itself.
        confirm ? DifficultyPanel::GetInstance()->UnlockDifficulty() : DifficultyPanel::GetInstance()->CancelUnlock();
        RunFrames(60);
        EXPECT_EQ(Shown(), confirm ? "Nice!" : "See you later!");
        EXPECT_EQ(Tokens().IsGameUnlocked(GameType::DudezevAvez, GameDifficulty::Easy), confirm);
        // Closes the reply, so the next pass starts its dialogue from an idle box.
        Next();
    }
}

TEST_F(UIManagerTest, AfterAWaitTheBoxShowsTheLineThatFollows) {
    Open();
    Start(4);
    Next();
    // Short of the 0.5 seconds of the wait, so the old line must still stand. The 1.2 seconds
    // after it bring the total to 1.6, which leaves about 1.1 for typing the new line.
    RunSeconds(0.4f);
    EXPECT_EQ(Manager().CurrentDialogue().text, "Hold on");
    RunSeconds(1.2f);
    EXPECT_EQ(Shown(), "Here it comes");
}

TEST_F(UIManagerTest, AGameIsLaunchedThroughTheTutorialUntilADifficultyIsChosen) {
    StoredSettings& settings = StoredSettings::Current();
    for (const int difficulty : {0, 1}) {
        Open();
        settings.SetInt("Difficulty", difficulty);
        // Cleared first, so that whatever is read at the end was written by this launch; with
        // difficulty 1 it has to stay empty.
        settings.Remove("Tutorial");
        Manager().LaunchMiniGame("RezureReze", kBackFromRezureReze);
        EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kBackFromRezureReze));
        const char* expected = difficulty == 0 ? "Tutorial" : "RezureReze";
        // The scene change takes some frames, so it is waited for and not expected at once.
        EXPECT_TRUE(RunUntil([&] { return Scenes::IsLoaded(expected); }, 3)) << expected;
        EXPECT_EQ(settings.GetString("Tutorial"), difficulty == 0 ? "RezureReze" : "") << "the tutorial's page";
        Stop();
    }
}

TEST_F(UIManagerTest, EnteringTheLobbyGoesBackToTheCharacterOfTheGameLeftOrRunsAnIntro) {
    struct Case {
        std::vector<int> flags;
        std::vector<std::string> heard;
    };
    // The flags have an order of precedence. A first visit wins over a game left, and the coin
    // game over basketball when both are set. A player who is checked in and comes from no game
    // hears nothing, and one without any flag gets the plain startup.
    const std::vector<Case> cases = {
        {{kCheckedIn, kBackFromCoinGame, kBackFromBasketball}, {"coin at once"}},
        {{kCheckedIn, kBackFromBasketball}, {"basket at once"}},
        {{kCheckedIn, kBackFromAR}, {"camera at once"}},
        {{kCheckedIn}, {}},
        {{}, {"startup"}},
        {{kFirstVisit}, {"first visit"}},
        {{kFirstVisit, kBackFromCoinGame}, {"first visit"}},
    };
    for (const Case& test : cases) {
        // Enters the lobby afresh for each case; the Stop below ends that run, so the next case is
        // again a first entry and not a second one.
        Open(test.flags);
        EXPECT_THAT(Flow().heard, ElementsAreArray(test.heard));
        Stop();
    }
}

TEST_F(UIManagerTest, ALobbyEnteredAgainInTheSameRunOnlySaysThatTheDialoguesAreReady) {
    Open({kCheckedIn, kBackFromBasketball});
    // Cleared after the first entry, so the message looked for below can only come from the
    // second.
    log.Clear();
    // Loaded without a Stop in between, which is what makes this a second entry in the same run.
    Load(kLobby, "Lobby");
    RunFrames(2);
    EXPECT_THAT(log.Text(), HasSubstr("DialogueHud : the dialogue system is already initialised"));
    EXPECT_THAT(Flow().heard, ElementsAre("basket at once")) << "the flags the game left are kept, not loaded afresh";
}

}  // namespace
}  // namespace hoplark
