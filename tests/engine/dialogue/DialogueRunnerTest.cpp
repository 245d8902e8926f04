/*
 * Runs dialogues written in YAML through the runner and compares the events it raises, as text,
 * with an expected list. The fixture puts the globals, the speakers and a sample dialogue into the
 * test's content, loads them as a book and gives the runner that book together with globals held
 * in memory. Handlers note each event as a string, and Heard hands the notes over and clears them,
 * so each expectation covers only what happened since the last. Control moves on by Start and
 * Continue, and by running time or frames for waits and for messages tied to a line. The last
 * tests feed in faulty dialogues and check the error's text.
 */
#include "engine/dialogue/DialogueRunner.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Leads the file names in the expected error messages as well, which spell it out as "talk/".
constexpr const char* kFolder = "talk";

// Each kind of global is numbered by itself from 0: Visited is boolean 0, Coins is float 0 and
// Name is text 0. The tests read them by those numbers.
constexpr const char* kGlobals = R"(
booleans: [{name: Visited, default: false}]
floats: [{name: Coins, default: 2}]
texts: [{name: Name, default: Jumper}]
)";

/// Every kind of step, in a dialogue as the lobby's are written.
constexpr const char* kSample = R"(number: 7
steps:
  - Pip: Hello {Name}! You have {Coins} coins.
    mood: Wave;Happy:true
  - if: not Visited
    then:
      - set: {Visited: true, Name: Hopper}
      - Pip: First time here?
    else:
      - Pip: Welcome back!
  - label: Ask
  - Pip: Shall we jump?
    choices:
      Yes:
        - add: {Coins: 5, Name: "!"}
        - send: ShowPath
          with: Coin
        - wait: 0.5
      No:
        - Bo: Really?
        - goto: Ask
  - if: Coins >= 7
    then:
      - Bo: That costs @ coins.
        send: SetTokenCost
        with: Riot
  - end
  - Pip: Nobody hears this.
)";

/// Keeps the globals in memory, as a test of the runtime needs nothing more.
struct MemoryGlobals : DialogueGlobals {
    // Fills each list in the book's order, so that an index from the runner finds its value. The
    // globals must therefore come from the same book that the runner uses. A boolean is true only
    // if its default reads exactly "true".
    explicit MemoryGlobals(const DialogueBook& book) {
        for (const auto& global : book.booleans) booleans.push_back(global.defaultText == "true");
        for (const auto& global : book.floats) floats.push_back(std::stof(global.defaultText));
        for (const auto& global : book.texts) texts.push_back(global.defaultText);
    }
    // The getters and setters use at(), so an index outside the list throws std::out_of_range
    // instead of reading stray memory.
    bool GetBoolean(int index) const override { return booleans.at(index); }
    void SetBoolean(int index, bool value) override { booleans.at(index) = value; }
    float GetFloat(int index) const override { return floats.at(index); }
    void SetFloat(int index, float value) override { floats.at(index) = value; }
    std::string GetText(int index) const override { return texts.at(index); }
    void SetText(int index, std::string value) override { texts.at(index) = std::move(value); }

    std::vector<bool> booleans;
    std::vector<float> floats;
    std::vector<std::string> texts;
};

struct DialogueRunnerTest : WorldTest {
    DialogueRunnerTest() {
        Provide("globals", kGlobals);
        Provide("speakers", "[Pip, Bo]");
        Provide("Sample", kSample);
        // Comes after the three Provide calls, as the book is built from what the content holds at
        // that moment.
        UseBook();
        DialogueRunnerEvents& events = runner.events;
        events.started.Subscribe([&](int number) { Note(fmt::format("started {}", number)); });
        events.textPhase.Subscribe([&](const DialogueLine& line) {
            // Writes a line as "name: text", then " | metadata" and " [choice, choice]" if there
            // are any, for example "Pip: Shall we jump? [Yes, No]".
            Note(fmt::format("{}: {}{}{}", line.name, line.text, line.metadata.empty() ? "" : " | " + line.metadata,
                             line.choices.empty() ? "" : fmt::format(" [{}]", fmt::join(line.choices, ", "))));
        });
        events.message.Subscribe([&](const std::string& name, const std::string& metadata) {
            Note(fmt::format("message {} {}", name, metadata));
        });
        events.waitStart.Subscribe([&](float seconds) { Note(fmt::format("wait {}", seconds)); });
        events.waitComplete.Subscribe([&] { Note("waited"); });
        events.windowClose.Subscribe([&] { Note("close"); });
        events.ended.Subscribe([&](int number) { Note(fmt::format("ended {}", number)); });
        events.suddenlyEnded.Subscribe([&](int number) { Note(fmt::format("cut off {}", number)); });
    }

    void Provide(const std::string& name, const std::string& yaml) {
        content.Provide(fmt::format("{}/{}.yaml", kFolder, name), yaml);
    }
    // Loads the whole folder again with all globals back at their defaults. A test that provides
    // another dialogue must call this before starting it.
    void UseBook() {
        const auto book = DialogueBook::Load(content, kFolder);
        globals = std::make_shared<MemoryGlobals>(*book);
        runner.Use(book, globals);
    }
    // Returns the message of the ContentError. If the book loads after all, it returns a text that
    // matches no expected message, so the check fails and says why. Other kinds of exception pass
    // through.
    std::string LoadFailure(const std::string& yaml) {
        Provide("Broken", yaml);
        try {
            DialogueBook::Load(content, kFolder);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "it loaded";
    }

    void Note(std::string what) { heard.push_back(std::move(what)); }
    // Empties the list as it returns it; a call whose result is ignored simply drops the notes so
    // far.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    DialogueRunner& runner = DialogueRunner::Current();
    std::shared_ptr<MemoryGlobals> globals;
    std::vector<std::string> heard;
};

TEST_F(DialogueRunnerTest, PlaysLinesBranchesChoicesChangesMessagesAndWaitsInOrder) {
    int finished = 0;
    runner.Start(7, [&] { ++finished; });
    EXPECT_THAT(Heard(), ElementsAre("started 7", "Pip: Hello Jumper! You have 2 coins. | Wave;Happy:true"));
    // The raw text keeps its placeholders, while the line that was heard has them filled in.
    EXPECT_EQ(runner.CurrentLine()->rawText, "Hello {Name}! You have {Coins} coins.");

    runner.Continue();
    // The if and set steps ran on the way to this line without an event: Visited was false, so the
    // first branch set it and changed Name to Hopper.
    EXPECT_THAT(Heard(), ElementsAre("Pip: First time here?"));
    EXPECT_TRUE(globals->booleans[0]);
    runner.Continue();
    EXPECT_THAT(Heard(), ElementsAre("Pip: Shall we jump? [Yes, No]"));
    // Choices count from 0, so 2 is out of range for Yes and No. The call is refused and the
    // dialogue stays on the same line.
    EXPECT_FALSE(runner.Continue(2));
    runner.Continue(1);
    // Bo's line is followed by the goto, which leads back to the question.
    runner.Continue();
    EXPECT_THAT(Heard(), ElementsAre("Bo: Really?", "Pip: Shall we jump? [Yes, No]"));

    runner.Continue(0);
    // A message step of its own is sent at once and the steps run on, stopping at the wait.
    EXPECT_THAT(Heard(), ElementsAre("message ShowPath Coin", "wait 0.5"));
    // Adding to a number sums, 2 + 5 = 7, while adding to a text appends, "Hopper" + "!" =
    // "Hopper!".
    EXPECT_EQ(globals->floats[0], 7);
    EXPECT_EQ(globals->texts[0], "Hopper!");
    RunSeconds(0.4f);
    EXPECT_THAT(Heard(), ElementsAre());
    // 0.4 + 0.2 = 0.6 seconds, past the wait of 0.5.
    RunSeconds(0.2f);
    EXPECT_THAT(Heard(), ElementsAre("waited"));
    EXPECT_TRUE(runner.IsRunning()) << "a finished wait waits for a continue";

    runner.Continue();
    // Coins is exactly 7, so Coins >= 7 holds and the branch is taken.
    EXPECT_THAT(Heard(), ElementsAre("Bo: That costs @ coins.")) << "a line's message follows once it is on screen";
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("message SetTokenCost Riot"));
    RunFrames();
    // A second frame brings nothing: the line's message is sent once, not in each frame that the
    // line is shown.
    EXPECT_THAT(Heard(), ElementsAre());

    runner.Continue();
    // The end step closes the dialogue before the last line of the sample, and the window closes
    // before the end is reported.
    EXPECT_THAT(Heard(), ElementsAre("close", "ended 7"));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(runner.Continue());
    EXPECT_EQ(finished, 1);

    runner.Start(7);
    runner.Continue();
    // Globals outlive a run. Name is now "Hopper!", which with the line's own mark reads
    // "Hopper!!", and Visited being true leads to the other branch.
    EXPECT_THAT(Heard(), ElementsAre("started 7", "Pip: Hello Hopper!! You have 7 coins. | Wave;Happy:true",
                                     "Pip: Welcome back!"));
}

TEST_F(DialogueRunnerTest, ACutOffDialogueSaysSoAndPlaysNoFurther) {
    int finished = 0;
    runner.Start(7, [&] { ++finished; });
    // Starting while a dialogue runs cuts off the running one first, even if it is the same
    // number.
    runner.Start(7, [&] { ++finished; });
    EXPECT_THAT(Heard(), ElementsAre("started 7", "Pip: Hello Jumper! You have 2 coins. | Wave;Happy:true", "cut off 7",
                                     "started 7", "Pip: Hello Jumper! You have 2 coins. | Wave;Happy:true"));
    runner.End();
    // Ending when nothing runs raises no second event.
    runner.End();
    EXPECT_THAT(Heard(), ElementsAre("cut off 7"));
    // The callback given to Start is for dialogues that reach their end; neither of the two cut
    // off here calls it.
    EXPECT_EQ(finished, 0);

    // A handler that ends the dialogue at a message stops the steps after it.
    const int id = runner.events.message.Subscribe([&](const std::string&, const std::string&) { runner.End(); });
    runner.Start(7);
    // The third continue picks Yes, whose branch sends ShowPath. The handler ends the dialogue in
    // the middle of that call.
    runner.Continue(), runner.Continue(), runner.Continue(0);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"message ShowPath Coin", "cut off 7"}));
    EXPECT_FALSE(runner.IsRunning());
    // Left in place, the handler would end the next run at ShowPath too, before it reached its
    // wait.
    runner.events.message.Unsubscribe(id);

    // A continue cuts a wait short, and no wait complete follows.
    runner.Start(7);
    // Visited is true by now, but both branches of the first if hold one line, so the same three
    // calls lead to the wait.
    runner.Continue(), runner.Continue(), runner.Continue(0);
    Heard();
    runner.Continue();
    RunSeconds(1);
    // The full second is longer than the wait of 0.5, so a wait still pending would have noted
    // "waited" here.
    EXPECT_THAT(Heard(), ElementsAre("Bo: That costs @ coins.", "message SetTokenCost Riot"));

    EXPECT_THROW(runner.Start(8), std::out_of_range);
}

TEST_F(DialogueRunnerTest, HandlersRunInTheOrderTheySubscribed) {
    std::vector<int> order;
    const int first = runner.events.started.Subscribe([&](int) { order.push_back(1); });
    runner.events.started.Subscribe([&](int) {
        order.push_back(2);
        // Removes the first handler while the event is being raised. The third must still get its
        // turn in the same round, giving 1, 2, 3, and the next start gives 2, 3. That start also
        // removes the same id again, which must do no harm.
        runner.events.started.Unsubscribe(first);
    });
    runner.events.started.Subscribe([&](int) { order.push_back(3); });
    runner.Start(7);
    runner.Start(7);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 2, 3));
}

TEST_F(DialogueRunnerTest, ADialogueThatGoesRoundWithoutALineIsStopped) {
    Provide("Round", "number: 1\nsteps:\n  - label: Again\n  - goto: Again\n");
    UseBook();
    EXPECT_THAT([&] { runner.Start(1); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("talk/Round.yaml:4: the dialogue goes round")));
    // The exception leaves the runner stopped, not stuck halfway through the dialogue.
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(DialogueRunnerTest, AMistakeInADialogueNamesItsFileLineAndName) {
    const std::pair<const char*, const char*> cases[] = {
        {"number: 1\nsteps:\n  - Pip: Hi {Nmae}!\n", "talk/Broken.yaml:3: unknown global 'Nmae'"},
        {"number: 1\nsteps:\n  - Pop: Hi!\n", "talk/Broken.yaml:3: unknown speaker 'Pop'"},
        {"number: 1\nsteps:\n  - Pip: Hi\n  - goto: Top\n", "talk/Broken.yaml:4: unknown label 'Top'"},
        {"number: 1\nsteps:\n  - jump: Top\n", "talk/Broken.yaml:3: unknown step 'jump'"},
        {"number: 1\nsteps:\n  - Pip: Hi\n    choice: [Yes]\n", "talk/Broken.yaml:4: unknown key 'choice'"},
        {"number: 1\nsteps:\n  - if: Coins ~ 3\n    then: []\n", "talk/Broken.yaml:3: 'Coins ~ 3' is no condition"},
        {"number: 1\nsteps:\n  - if: Name < Bob\n    then: []\n", "can only be compared with == or !="},
        {"number: 1\nsteps:\n  - set: {Visited: yes}\n", "talk/Broken.yaml:3: 'yes' is neither true nor false"},
        {"number: 1\nsteps:\n  - add: {Visited: true}\n", "cannot add to the boolean 'Visited'"},
        {"number: 1\nsteps:\n  - set: {Cions: 3}\n", "talk/Broken.yaml:3: unknown global 'Cions'"},
        {"number: 7\nsteps: []\n", "talk/Sample.yaml:1: 'Broken' has the number 7 too"},
    };
    // Every round provides the dialogue under the same name, Broken, so each replaces the one
    // before. The text is printed on failure to tell the cases apart.
    for (const auto& [yaml, expected] : cases) EXPECT_THAT(LoadFailure(yaml), HasSubstr(expected)) << yaml;
}

}  // namespace
}  // namespace hoplark
