#include <set>

#include <fmt/format.h>

#include "engine/content/Value.h"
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

/// The messages after which a panel takes the choice and continues the dialogue itself: the park chooser, the
/// difficulty panel's unlock and the stamp card. A message may come as itself or through the relay's `UIAction`.
bool HandsTheChoiceOver(const DialogueStep& step) {
    static const std::set<std::string, std::less<>> kPanels{"ShowLocalHoplarks", "AskForUnlock", "ShowStampCard"};
    return step.kind == Kind::Send && std::ranges::any_of(step.messages, [](const DialogueMessage& message) {
               return kPanels.contains(message.name == "UIAction" ? message.metadata : message.name);
           });
}

/// What would leave a player stuck, or a message unheard, on any path through the dialogue: a line or a wait from which
/// no path leads to the end, steps that go round without a line or a wait, a message that nothing on the relay's node
/// hears, and a line whose choices show no button (unless a message just before it hands the choice to a panel that
/// continues the dialogue itself).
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
        const bool handedOver = at > 0 && HandsTheChoiceOver(dialogue.steps[at - 1]);
        if (step.kind == Kind::Line && !step.choices.empty() && !ShowsAButton(step.choices) && !handedOver) {
            faults.push_back(
                fmt::format("{}: the choices {} show no button", step.where, fmt::join(step.choices, "/")));
        }
    }
    return faults;
}

/// The messages that the relay can deliver: the actions, taking at most one text, of the components on the node that
/// the lobby's dialogues send to, as the lobby's screen template and the lobby's scene put them there.
struct DialogueContentTest : WorldTest {
    DialogueContentTest() {
        RegisterLobbyTypes(lobbyTypes);
        content.Provide("check/globals.yaml", "booleans: [{name: Lucky, default: false}]");
        content.Provide("check/speakers.yaml", "[Pip]");
        const auto addComponentsOf = [&](const Value& node) {
            for (const Value::Member& member : node.Members()) {
                if (const TypeInfo* type = lobbyTypes.Find(member.key)) relayTypes.push_back(type);
            }
        };
        addComponentsOf(Value::Parse(content.ReadFile("templates/lobby/LobbyUi.yaml"), "LobbyUi.yaml"));
        const Value lobby = Value::Parse(content.ReadFile("scenes/Lobby.yaml"), "Lobby.yaml");
        for (const Value& node : lobby.Items()) {
            if (node.IsMap() && node["name"] && node["name"].Text() == "UI") addComponentsOf(node);
        }
    }

    bool Heard(const std::string& message) const {
        return std::ranges::any_of(relayTypes,
                                   [&](const TypeInfo* type) { return type->FindActionTakingAtMost(message, 1); });
    }
    std::vector<std::string> FaultsOf(const Dialogue& dialogue) const {
        return Faults(dialogue, [&](const std::string& message) { return Heard(message); });
    }

    TypeRegistry lobbyTypes;
    std::vector<const TypeInfo*> relayTypes;
};

TEST_F(DialogueContentTest, TheRelaysNodeCarriesTheUIManagerTheFlowLogicAndTheRelay) {
    std::vector<std::string> names;
    for (const TypeInfo* type : relayTypes) names.push_back(type->Name());
    EXPECT_THAT(names, testing::UnorderedElementsAre("UIMessenger", "UILogic", "UIManager"));
}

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
  - send: LoseControl
  - send: ShowPath
    with: Coin
  - Pip: Off you go?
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
                    "check/Stuck.yaml:6: the choices Maybe/Later show no button",
                    "check/Stuck.yaml:9: unknown message 'LoseControl'", "check/Stuck.yaml:12: no way on to the end",
                    "check/Stuck.yaml:12: the choices Maybe/Later show no button"));
}

}  // namespace
}  // namespace hoplark
