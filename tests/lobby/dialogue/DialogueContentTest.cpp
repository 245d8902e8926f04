#include <fmt/format.h>

#include "engine/dialogue/DialogueBook.h"
#include "lobby/LobbyTypes.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = DialogueStep::Kind;

/// Whether the dialogue box shows a button for a line with these choices: Yes for a first choice "Yes" or "Ok", No for
/// a second "No", Next for a first "Next", and the two game buttons for either of the first two.
bool ShowsAButton(const std::vector<std::string>& choices) {
    const std::string first = choices[0];
    const std::string second = choices.size() > 1 ? choices[1] : "";
    return first == "Yes" || first == "Ok" || first == "Next" || second == "No" || first == "CoinGame" ||
           second == "CoinGame" || first == "Zoveze" || second == "Zoveze";
}

/// Which steps can be reached from `from` by any choice and either side of any condition.
std::vector<bool> Reach(const Dialogue& dialogue, int from, bool onlyWithoutPause) {
    std::vector<bool> reached(dialogue.steps.size());
    std::vector<int> open{from};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        const DialogueStep& step = dialogue.steps[at];
        if (onlyWithoutPause && (step.kind == Kind::Line || step.kind == Kind::Wait)) continue;
        for (const int next : step.Successors(at)) {
            if (!reached[next]) reached[next] = true, open.push_back(next);
        }
    }
    return reached;
}

/// What would leave a player stuck, or a message unheard, on any path through the dialogue: a line or a wait from which
/// no path leads to the end, steps that go round without a line or a wait, a message that nothing in the lobby hears,
/// and a line whose choices show no button (unless a message just before it hands the choice to a panel, as the unlock,
/// the stamp card and the park chooser do).
std::vector<std::string> Faults(const Dialogue& dialogue, const std::function<bool(const std::string&)>& heard) {
    std::vector<std::string> faults;
    const int count = static_cast<int>(dialogue.steps.size());
    std::vector<bool> reached = Reach(dialogue, 0, false);
    reached[0] = true;
    for (int at = 0; at < count; ++at) {
        if (!reached[at]) continue;
        const DialogueStep& step = dialogue.steps[at];
        const std::vector<bool> ahead = Reach(dialogue, at, false);
        bool ends = step.kind == Kind::End;
        for (int next = 0; next < count; ++next) ends = ends || (ahead[next] && dialogue.steps[next].kind == Kind::End);
        const bool stands = step.kind == Kind::Line || step.kind == Kind::Wait;
        if (stands && !ends) faults.push_back(fmt::format("{}: no way on to the end", step.where));
        if (step.kind != Kind::Line && step.kind != Kind::Wait && Reach(dialogue, at, true)[at]) {
            faults.push_back(fmt::format("{}: goes round without a line or a wait", step.where));
        }
        for (const DialogueMessage& message : step.messages) {
            if (!heard(message.name))
                faults.push_back(fmt::format("{}: unknown message '{}'", step.where, message.name));
        }
        const bool handedOver = at > 0 && dialogue.steps[at - 1].kind == Kind::Send;
        if (step.kind == Kind::Line && !step.choices.empty() && !ShowsAButton(step.choices) && !handedOver) {
            faults.push_back(
                fmt::format("{}: the choices {} show no button", step.where, fmt::join(step.choices, "/")));
        }
    }
    return faults;
}

/// The messages that the relay can deliver: the actions, taking at most one text, of the lobby's components, since
/// the relay's node carries the lobby's UI manager and flow logic.
struct DialogueContentTest : WorldTest {
    DialogueContentTest() {
        RegisterLobbyTypes(lobbyTypes);
        content.Provide("check/globals.yaml", "booleans: [{name: Lucky, default: false}]");
        content.Provide("check/speakers.yaml", "[Pip]");
    }

    bool Heard(const std::string& message) const {
        return std::ranges::any_of(lobbyTypes.All(),
                                   [&](const TypeInfo* type) { return type->FindActionTakingAtMost(message, 1); });
    }
    std::vector<std::string> FaultsOf(const Dialogue& dialogue) const {
        return Faults(dialogue, [&](const std::string& message) { return Heard(message); });
    }

    TypeRegistry lobbyTypes;
};

TEST_F(DialogueContentTest, EveryBranchOfEveryDialogueLeadsOnAndSendsOnlyWhatTheLobbyHears) {
    const auto book = DialogueBook::Load(content);
    for (const Dialogue& dialogue : book->dialogues) EXPECT_THAT(FaultsOf(dialogue), IsEmpty()) << dialogue.name;
}

TEST_F(DialogueContentTest, TheWalkFindsTrapsLoopsUnknownMessagesAndChoicesWithoutAButton) {
    content.Provide("check/Good.yaml", R"(number: 1
steps:
  - label: Again
  - Pip: Again?
    choices:
      Yes: [{goto: Again}]
      No: []
  - if: Lucky
    then: [{Pip: Lucky you!}]
  - send: UIAction
    with: ShowLocalHoplarks
  - Pip: Which park?
    choices: [Here, There]
)");
    content.Provide("check/Stuck.yaml", R"(number: 2
steps:
  - label: Top
  - if: Lucky
    then: [{goto: Top}]
  - Pip: Once more
    send: ShowEverything
    choices: [Maybe, Later]
  - goto: Top
)");
    const auto book = DialogueBook::Load(content, "check");
    EXPECT_THAT(FaultsOf(book->dialogues[0]), IsEmpty());
    EXPECT_THAT(
        FaultsOf(book->dialogues[1]),
        ElementsAre("check/Stuck.yaml:4: goes round without a line or a wait",
                    "check/Stuck.yaml:5: goes round without a line or a wait",
                    "check/Stuck.yaml:6: no way on to the end", "check/Stuck.yaml:6: unknown message 'ShowEverything'",
                    "check/Stuck.yaml:6: the choices Maybe/Later show no button"));
}

}  // namespace
}  // namespace hoplark
