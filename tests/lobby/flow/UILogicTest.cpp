/*
 * Enters a small lobby with different globals set and checks where the flow logic puts the player,
 * which dialogue it starts and what it does with messages. Open loads the scene with the given
 * flags, Send passes a message through the messenger on the UI node as a dialogue would, and Line
 * reads back what is being said. UILogic, UIManager and UIMessenger share that node. The globals
 * carry the state between them: they choose the way in and hold the answers to the dialogues'
 * questions.
 */
#include "lobby/flow/UILogic.h"

#include "engine/animation/Animator.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/scene/types/Schema.h"
#include "lobby/LobbyEntryTest.h"
#include "lobby/dialogue/UIMessenger.h"
#include "lobby/ui/UIManager.h"
#include "platform/StoredSettings.h"
#include "progression/difficulty/DifficultyPanel.h"

namespace hoplark {
namespace {

using namespace LobbyGlobals;

// Much depends on what is in this scene. There is no park locator and no talk spot for basketball,
// and the tests rely on both. The camera's animator starts disabled, so finding it enabled means
// that an intro began. The clerk has one bool, one int and one trigger, one parameter of each kind
// that a line's metadata can set.
constexpr const char* kLobby = R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
- {name: Economy, StoreClient: {}, TokenClient: {}, InventoryClient: {}, GiftClient: {}}
- {name: Fader, SceneFade: {Duration: 0.2, TriggerLobby: true}}
- {name: Panel, DifficultyPanel: {}}
- name: Player
  at: [0, 0, -12]
  LobbyCharacterController: {}
  Animator: {Controller: {bools: [Intro], floats: [Forward], triggers: [Cheer], states: {Still: }}}
- name: Camera
  at: [0, 6, -21]
  Camera: {}
  SimpleCamera: {Target: /Player}
  Animator: {Controller: lobby/CameraIntro, Enabled: false}
- name: Clerk
  Animator: {Controller: {bools: [Happy], ints: [Count], triggers: [Wave], states: {Still: }}}
- name: Talk
  ConversationPointCollection:
    _conversationPoints:
      - {Name: Startup, WalkPosition: StartupStand, CameraPosition: StartupStand}
      - {Name: CheckIn, WalkPosition: CheckInStand, CameraPosition: CheckInCamera, Talker: /Clerk}
      - {Name: Coin, WalkPosition: CoinStand, CameraPosition: CoinCamera, Talker: /Clerk}
      - {Name: CustomizationLeave, WalkPosition: LeaveStand, CameraPosition: LeaveCamera}
  children:
    - {name: StartupStand, at: [0, 0, -12]}
    - {name: CheckInStand, at: [0, 0, -8.6]}
    - {name: CheckInCamera, at: [1.6, 2.5, -11.6]}
    - {name: CoinStand, at: [-13, 0, 4.4]}
    - {name: CoinCamera, at: [-10.5, 2.5, 2.1]}
    - {name: LeaveStand, at: [10, 0, -12.6]}
    - {name: LeaveCamera, at: [10, 3.2, -16.4]}
- name: UI
  UIMessenger: {}
  UILogic: {}
  UIManager: {Player: /Player, sceneFade: /Fader, MainCamera: /Camera, ConversationPointCollection: /Talk,
              ZipMenuRoot: ./Zip}
  children:
    - name: Zip
      Animator:
        Controller:
          states: {Still: , ZipMenuGameOpen: , ZipMenuGameClose: , ZipMenuOpen: , ZipMenuClose: , ZipMenuAppear: ,
                   ZipMenuDisAppear: , ZipMenuHidden: , ZipMenuCloseAndHide: }
)";

/// The flow logic beside the UI manager, in a lobby of talk spots with the test's dialogues.
struct UILogicTest : LobbyEntryTest {
    // Each dialogue's text tells which one was started: 0 at the coin game, 3 at check-in, 5 at
    // the help desk and 10 at a locked gate. The numbers have to match those that the flow logic
    // asks for.
    UILogicTest() {
        Register<DifficultyPanel>();
        // The pair {3, "Welcome in!"} becomes talk/D3.yaml, a dialogue numbered 3 with that single
        // line spoken by Pip.
        for (const auto& [number, line] :
             std::vector<std::pair<int, std::string>>{{0, "Coins!"}, {3, "Welcome in!"}, {5, "Help desk here."}})
            content.Provide(fmt::format("talk/D{}.yaml", number),
                            fmt::format("number: {}\nsteps:\n  - Pip: {}\n", number, line));
        content.Provide("talk/D10.yaml", R"(number: 10
steps:
  - if: LockedGate == Coin
    then: [{Pip: The coin game is shut.}]
    else: [{Pip: Some other gate.}]
)");
        // Empty scenes under the names that the lobby leaves for, so that a launch can finish
        // without loading a game.
        for (const char* scene : {"DodizazirOder", "Tutorial"})
            content.Provide(fmt::format("scenes/{}.yaml", scene), "[]");
    }

    // The flags are positions of boolean globals; those named are set for this entry.
    void Open(const std::vector<int>& flags = {}) { Enter(kLobby, flags); }
    static UILogic& Logic() { return On<UILogic>("UI"); }
    static UIManager& Manager() { return On<UIManager>("UI"); }
    static Animator& CameraIntro() { return On<Animator>("Camera"); }
    // The manager is asked for its line only while a dialogue runs, so an old line is not reported
    // after the end; empty text stands for silence.
    static std::string Line() {
        return DialogueRunner::Current().IsRunning() ? Manager().CurrentDialogue().text : std::string();
    }
    static float FromStand(const char* stand) { return Distance(Named("Player").Position(), Named(stand).Position()); }
    static void Send(const char* message, const char* metadata = "") {
        On<UIMessenger>("UI").SendMessage(message, metadata);
    }
};

TEST_F(UILogicTest, AnIntroWalksThePlayerInToTheCheckInDeskAndTheFirstVisitFliesOverTheHallFirst) {
    // Each pass enters a lobby of its own, and the Stop at the end clears it away for the next.
    for (const bool first : {false, true}) {
        Open(first ? std::vector<int>{kFirstVisit} : std::vector<int>{});
        EXPECT_LT(FromStand("StartupStand"), 0.2f) << "every intro begins at the doors";
        EXPECT_TRUE(CameraIntro().IsEnabled());
        RunSeconds(2);
        EXPECT_EQ(CameraIntro().CurrentState().Name(), first ? "Flight" : "Done");
        // Compared with `first` so that one line checks both passes: on a first visit the player
        // is still at the doors after two seconds, otherwise the walk has already begun.
        EXPECT_EQ(FromStand("StartupStand") < 0.2f, first) << "the avatar waits for the flight";
        ASSERT_TRUE(RunUntil([] { return Line() == "Welcome in!"; }, 20)) << "the check-in dialogue";
        // The two stands are 3.4 apart (z from -12 to -8.6), so being within 0.6 shows that the
        // walk was made. The looser limit allows for a walker who stops just short, unlike the 0.2
        // used for placing.
        EXPECT_LT(FromStand("CheckInStand"), 0.6f);
        EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kCheckedIn));
        EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kHomeParkKnown)) << "with no park locator, as if one were known";
        // The camera is let go a set time after the dialogue starts; the extra tenth of a second
        // steps past that moment.
        RunSeconds(UILogic::kCameraRelease + 0.1f);
        EXPECT_FALSE(CameraIntro().IsEnabled());
        Stop();
    }
}

TEST_F(UILogicTest, BackFromAGameThePlayerStandsAtItsCharacterAtOnceAndBackFromTheWardrobeWalksOutOfIt) {
    // Two return flags are set at once, and the coin game's decides the spot and the dialogue.
    Open({kCheckedIn, kBackFromBasketball, kBackFromCoinGame});
    RunFrames(2);
    EXPECT_EQ(Line(), "Coins!");
    // The coin stand is about 21 away from the doors, much too far to walk in two frames.
    EXPECT_LT(FromStand("CoinStand"), 0.2f) << "placed, not walked";
    EXPECT_FALSE(CameraIntro().IsEnabled()) << "no intro";
    Stop();

    Open({kCheckedIn, kBackFromCustomization});
    RunFrames(2);
    // The flag is used up on entry, so the next entry does not start from the wardrobe again.
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kBackFromCustomization));
    // The player starts from this point's camera position, not its walk position. The two are 3.8
    // apart along z, so after two frames the walk has hardly begun.
    EXPECT_LT(FromStand("LeaveCamera"), 0.2f) << "out of the wardrobe's door";
    EXPECT_EQ(Line(), "");
}

TEST_F(UILogicTest, ALinesMetadataSetsTheTalkersTriggersBoolsAndInts) {
    Open({kCheckedIn});
    // No dialogue is running to choose a talker, so the clerk is set by hand.
    Manager().Talker = On<Animator>("Clerk");
    Animator& clerk = On<Animator>("Clerk");
    // Entries are parted by semicolons and a value follows a colon. Wave alone fires a trigger,
    // Happy:TRUE is read in any case and Count:7 sets the int. The empty entry, the word in place
    // of a number and the entry with two colons leave these parameters as they were.
    Logic().SetAnimatorVariables("Wave;Happy:TRUE;Count:7;;Count:seven;a:b:c");
    // The trigger is read back as a bool, and the int further down as a float.
    EXPECT_TRUE(clerk.GetBool("Wave"));
    EXPECT_TRUE(clerk.GetBool("Happy"));
    EXPECT_EQ(clerk.GetFloat("Count"), 7) << "not changed by seven";
    Logic().SetAnimatorVariables("Happy:false;Count:-2");
    EXPECT_FALSE(clerk.GetBool("Happy"));
    EXPECT_EQ(clerk.GetFloat("Count"), -2);
}

TEST_F(UILogicTest, TheDifficultyPanelOpensForTheFirstGameThatTheMetadataNames) {
    // First means first in the logic's own order, not in the text: ZovezeRiot begins with Zoveze,
    // yet Riot decides. A check for Zoveze placed before the one for Riot would change that
    // result.
    const std::vector<std::pair<std::string, std::optional<GameType>>> cases = {
        {"Riot", GameType::DudezevAvez},      {"ZovezeRiot", GameType::DudezevAvez}, {"Zoveze", GameType::Zoveze},
        {"Basketball", GameType::BasketBall}, {"Foam", GameType::ZoviDuve},          {"Flippy", GameType::RezureReze},
        {"Fruit", GameType::DezodEdod},       {"DezodEdod", GameType::DezodEdod},    {"Lunch", std::nullopt},
    };
    for (const auto& [metadata, game] : cases) EXPECT_EQ(UILogic::DifficultyGame(metadata), game) << metadata;

    Open({kCheckedIn});
    Send("ShowDifficulty", "DezodEdod");
    EXPECT_EQ(On<DifficultyPanel>("Panel").currentGame, GameType::DezodEdod);
    Send("ShowDifficulty", "Lunch");
    EXPECT_EQ(On<DifficultyPanel>("Panel").currentGame, GameType::DezodEdod) << "no game named, no panel";
}

TEST_F(UILogicTest, TheDialoguesMessagesLaunchGamesSendThePlayerToTheHelpDeskAndAnswerQuestions) {
    Open({kCheckedIn});
    // Set to true first, so that finding it false shows the message cleared it.
    DialogueSystem::SetGlobalBoolean(kMustChooseHomePark, true);
    Send("ForceHelpdesk");
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kMustChooseHomePark));
    RunSeconds(UILogic::kHelpdeskDelay + 0.05f);
    EXPECT_EQ(Line(), "Help desk here.");

    DialogueSystem::SetGlobalBoolean(kMayRelocate, true);
    // The message answers through the global: the dialogue asks, then branches on the value left
    // there.
    Send("CanRelocate");
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kMayRelocate)) << "no park locator, so nowhere to move to";

    const std::string before = On<Animator>("Zip").CurrentState().Name();
    // The help desk's dialogue from the step above is still running, and that is what keeps the
    // menu shut; the order of these steps matters.
    Send("OpenZipMenu");
    RunFrames(3);
    EXPECT_EQ(On<Animator>("Zip").CurrentState().Name(), before) << "not during a dialogue";

    // One dialogue for every padlock, told which gate it was asked at.
    for (const auto& [gate, said] : {std::pair{"Coin", "The coin game is shut."}, {"Basketball", "Some other gate."}}) {
        // The message's text ends up in the LockedGate global, which dialogue 10 compares with
        // Coin: "Coin" takes the first branch and "Basketball" the other.
        Send("StartLockedGameDialogueInstant", gate);
        // No frame runs between the message and the check, so the dialogue box is brought up to
        // date by hand.
        Manager().UpdateDialogBox();
        EXPECT_EQ(Line(), said);
    }
    EXPECT_LT(FromStand("CoinStand"), 0.2f) << "at the coin gate's talk spot, and left where it was for no spot";

    StoredSettings::Current().SetInt("Difficulty", 2);
    Send("StartCoinGame");
    // Set on the way out, before the game's scene is loaded, so that the next entry to the lobby
    // knows to put the player at the coin game.
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kBackFromCoinGame));
    EXPECT_TRUE(RunUntil([] { return Scenes::IsLoaded("DodizazirOder"); }, 3));
}

}  // namespace
}  // namespace hoplark
