/*
 * Plays small dialogues through the dialogue system and checks the globals they read and set, the
 * events they raise and the messages that reach a scene node. The fixture supplies a folder called
 * "talk" with the game's own globals and one test dialogue, and Initialize starts the system
 * before loading that folder. A message goes from a dialogue step through UIMessenger to an action
 * on a component beside it, here Listener, which records it. Globals are addressed by position,
 * and the persistent ones are bound to the profile.
 */
#include "backend/BackendTest.h"
#include "core/levels/CleanDialogueGlobals.h"
#include "engine/scene/types/Schema.h"
#include "lobby/LobbyTypes.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueHud.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/UIMessenger.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// These are positions in the lists of dialogue/globals.yaml, counted apart for booleans, floats
// and strings, which is why kFirstVisit and kPlayerName can both be 0. Moving an entry in that
// file means changing its number here.
constexpr int kFirstVisit = 0;
constexpr int kCheckedIn = 3;
constexpr int kTutorialStage = 10;
constexpr int kPlayerName = 0;

/// Hears what the dialogue content sends, as the lobby's flow logic does.
class Listener : public Component {
public:
    // The names given here are what a message is matched against. ShowPath takes the message's
    // text and Redirect takes nothing, so both shapes of action are covered.
    static void Describe(Schema<Listener>& type) {
        type.Action("ShowPath", &Listener::ShowPath).Action("Redirect", &Listener::Redirect);
    }
    void ShowPath(std::string destination) { heard.push_back("ShowPath " + destination); }
    void Redirect() { heard.push_back("Redirect"); }

    // Kept in order of arrival and not emptied between dialogues, so an unchanged list later on
    // proves that nothing more was heard.
    std::vector<std::string> heard;
};

/// The game's own globals, a profile client to keep the persistent ones, and a dialogue of the test's.
struct DialogueSystemTest : BackendTest {
    // The globals are copied from the game's own file so that the positions above hold, while the
    // speakers and the dialogue are the test's. Dialogue number 3 halts at its line; once
    // continued, it sends, sets and sends again in one go.
    DialogueSystemTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        Register<Listener>();
        InstallLobby(world);
        content.Provide("talk/globals.yaml", content.ReadFile("dialogue/globals.yaml"));
        content.Provide("talk/speakers.yaml", "[Pip]");
        content.Provide("talk/Hello.yaml", R"(number: 3
steps:
  - Pip: Hi @Name!
  - send: ShowPath
    with: CheckIn
  - set: {CheckedIn: true}
  - send: Redirect
)");
    }

    // Tests that launch do so before this, so that the persistent globals have a profile to be
    // bound to.
    static void Initialize() {
        DialogueSystem::Initialize();
        DialogueDataManager::Initialize("talk");
    }
};

TEST_F(DialogueSystemTest, PersistentGlobalsAreTheProfilesAndKeepTheirValueAcrossLaunches) {
    Launch();
    Initialize();
    EXPECT_EQ(DialogueSystem::GetGlobalString(kPlayerName), "Jumper");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kFirstVisit));
    DialogueSystem::SetGlobalString(kPlayerName, "Kit");
    DialogueSystem::SetGlobalBoolean(kFirstVisit, false);
    DialogueSystem::SetGlobalFloat(kTutorialStage, 15);
    DialogueSystem::SetGlobalBoolean(kCheckedIn, true);
    EXPECT_EQ(Client().AccessVariable("PlayerName")->value(), "Kit");
    // Profile variables hold text, and a whole float is written without decimals: 15 becomes "15".
    EXPECT_EQ(Client().AccessVariable("TutorialStage")->value(), "15");

    // A second launch binds the globals again, as the profile client's restart does.
    Relaunch();
    // Loading the data again binds the globals to the relaunched profile. The persistent ones
    // return with the values set above, while CheckedIn falls back to its default.
    DialogueDataManager::Initialize("talk");
    EXPECT_EQ(DialogueSystem::GetGlobalString(kPlayerName), "Kit");
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kFirstVisit));
    EXPECT_EQ(DialogueSystem::GetGlobalFloat(kTutorialStage), 15);
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kCheckedIn)) << "it lives in memory only";
    EXPECT_THROW(DialogueSystem::GetGlobalBoolean(20), std::out_of_range) << "past the last boolean";
}

TEST_F(DialogueSystemTest, DefaultsParseInAnyCaseAndAWrongOneWarns) {
    // TRUE and False differ only in case and are read, while `yes` and `lots` are the wrong ones.
    // Both stand second in their lists, so the warnings call them number 1, counting from 0.
    content.Provide("odd/globals.yaml", R"(
booleans: [{name: A, default: TRUE}, {name: B, default: yes}, {name: C, default: False}]
floats: [{name: D, default: 2.5}, {name: E, default: lots}]
)");
    content.Provide("odd/speakers.yaml", "[]");
    DialogueDataManager::Initialize("odd");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(0));
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(1));
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(2));
    EXPECT_EQ(DialogueSystem::GetGlobalFloat(0), 2.5f);
    EXPECT_EQ(DialogueSystem::GetGlobalFloat(1), 0);
    EXPECT_THAT(log.Text(), HasSubstr("Global Boolean 1 did not parse correctly, defaulting to false"));
    EXPECT_THAT(log.Text(), HasSubstr("Global Float 1 did not parse correctly, defaulting to 0"));
    EXPECT_THAT(log.Text(), testing::Not(HasSubstr("Global Boolean 0")));
    // Nothing was launched in this test, so there is no profile to bind to and the defaults have
    // to serve alone.
    EXPECT_THAT(log.Text(), HasSubstr("there is no profile client"));
}

TEST_F(DialogueSystemTest, MessagesReachTheMessengersNodeOnceTheSystemIsReady) {
    Launch();
    Load("[{name: Relay, UIMessenger: {}, Listener: {}}]");
    RunFrames(3);
    std::vector<std::string> events;
    Node& relay = Named("Relay");
    DialogueSystem::events().started.Connect(relay,
                                             [&](int number) { events.push_back(fmt::format("started {}", number)); });
    DialogueSystem::events().textPhase.Connect(relay, [&](const DialogueLine& line) { events.push_back(line.text); });
    DialogueSystem::events().ended.Connect(relay, [&](int) { events.push_back("ended"); });
    DialogueSystem::events().instantlyEnded.Connect(relay, [&](int) { events.push_back("cut off"); });
    // The messenger has been running for three frames before the system exists, so it has to
    // notice the start by itself; the frame after Initialize gives it the chance.
    Initialize();
    RunFrames();

    DialogueSystem::StartDialogue(LobbyDialogues::NPC_CHECK_IN);
    DialogueSystem::ContinueDialogue();
    // The line event carries the text as written, with @Name not yet replaced by the player's
    // name.
    EXPECT_THAT(events, ElementsAre("started 3", "Hi @Name!", "ended"));
    EXPECT_THAT(On<Listener>("Relay").heard, ElementsAre("ShowPath CheckIn", "Redirect"));
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kCheckedIn));

    // Switching the messenger off and on again does not restore its hearing, although the
    // component is enabled.
    On<UIMessenger>("Relay").SetEnabled(false);
    On<UIMessenger>("Relay").SetEnabled(true);
    // The first of these two runs is cut off at its line and sends nothing. The second runs to its
    // end and sends both messages again, so a messenger still listening would have brought the
    // list to four.
    DialogueSystem::StartDialogue(3);
    DialogueSystem::EndDialogue();
    DialogueSystem::StartDialogue(3);
    DialogueSystem::ContinueDialogue();
    EXPECT_THAT(On<Listener>("Relay").heard, ElementsAre("ShowPath CheckIn", "Redirect"))
        << "disabled once, deaf for good";
    EXPECT_THAT(events, testing::Contains("cut off"));
}

TEST_F(DialogueSystemTest, TheLobbyInitialisesOnceAndAgainOnlyWarns) {
    Launch();
    DialogueHud::InitializeDialogue();
    ASSERT_TRUE(DialogueSystem::ready());
    // Serves as a marker: this global lives in memory only, so loading the globals a second time
    // would reset it to false.
    DialogueSystem::SetGlobalBoolean(kCheckedIn, true);
    int started = 0;
    Load("[{name: Ear}]");
    DialogueSystem::events().started.Connect(Named("Ear"), [&](int) { ++started; });
    DialogueHud::InitializeDialogue();
    world.Service<DialogueStartup>().Initialize();
    EXPECT_THAT(log.Text(), HasSubstr("DialogueHud : the dialogue system is already initialised"));
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kCheckedIn));
    // Swaps in the test's data, so that number 3 is the short dialogue of the fixture. A second
    // subscription left by the repeated initialisations would make `started` 2.
    DialogueDataManager::Initialize("talk");
    DialogueSystem::StartDialogue(3);
    EXPECT_EQ(started, 1) << "the runtime's events are passed on once";
}

TEST_F(DialogueSystemTest, ConversationPointsAreFoundByNameOrByNumberButTheFirstOnlyByName) {
    Load(R"(
- {name: Spot1}
- {name: Spot2}
- {name: Spot3}
- name: Points
  ConversationPointCollection:
    _conversationPoints:
      - {Name: Startup, WalkPosition: Spot1}
      - {Name: CheckIn, WalkPosition: Spot2}
      - {Name: CheckIn, WalkPosition: Spot3}
)");
    const auto& points = On<ConversationPointCollection>("Points");
    EXPECT_FALSE(points.GetPoint(""));
    EXPECT_FALSE(points.GetPoint("Nowhere"));
    // Number 0 finds nothing although Startup stands there and answers to its name, and 3 is one
    // past the last of the three points.
    EXPECT_FALSE(points.GetPoint(0));
    EXPECT_FALSE(points.GetPoint(3));
    EXPECT_EQ(points.GetPoint("Startup")->WalkPosition->Name(), "Spot1");
    // With two points of the same name the name finds the earlier one, at Spot2; the later one can
    // be reached by its number, 2.
    EXPECT_EQ(points.GetPoint("CheckIn")->WalkPosition->Name(), "Spot2");
    EXPECT_EQ(points.GetPoint(2)->WalkPosition->Name(), "Spot3");
}

}  // namespace
}  // namespace hoplark
