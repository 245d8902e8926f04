/*
 * Flattens a dialogue's nested steps into one vector, where branches, choices and gotos are steps
 * that hold the index to go on at. Read walks the list through ReadSteps and ReadStep, which
 * recurse into the bodies of branches and choices. Targets that lie ahead are patched: branches
 * and choices do so once their bodies are laid down, gotos after the whole document is read. Names
 * of globals become kind and index on the way, and bad input is reported through Value::Fail.
 */
#include "engine/dialogue/DialogueReader.h"

#include <fmt/format.h>

#include <cctype>
#include <regex>

#include "platform/Strings.h"

namespace hoplark {
namespace {

using Kind = DialogueStep::Kind;
using Test = DialogueCondition::Test;

// The keywords of steps begin with a small letter, so a capital marks a speaker. The cast matters
// because isupper is undefined for negative values, which a plain char may hold outside ASCII.
bool IsSpeakerKey(std::string_view key) {
    return !key.empty() && std::isupper(static_cast<unsigned char>(key.front()));
}

std::string_view KindName(GlobalKind kind) {
    switch (kind) {
        case GlobalKind::Boolean: return "boolean";
        case GlobalKind::Float: return "float";
        default: return "text";
    }
}

}  // namespace

Dialogue DialogueReader::Read(const Value& document, const std::string& name) {
    document.AllowOnly({"number", "steps"});
    Dialogue dialogue{.number = static_cast<int>(document.Require("number").Integer()), .name = name};
    const Value steps = document.Require("steps");
    ReadSteps(steps);
    // Gives targets at the very end a step to land on: if a branch or a label closes a dialogue of
    // five steps, its target is 5, which is this End.
    Add(steps, Kind::End);
    for (const auto& [at, label] : gotos_) {
        const auto found = labels_.find(label.Text());
        // The code relies on Fail not returning: here the next line reads through the iterator.
        if (found == labels_.end()) label.Fail(fmt::format("unknown label '{}'", label.Text()));
        steps_[at].target = found->second;
    }
    dialogue.steps = std::move(steps_);
    return dialogue;
}

void DialogueReader::ReadSteps(const Value& list) {
    for (const Value& step : list.Items()) ReadStep(step);
}

void DialogueReader::ReadStep(const Value& step) {
    if (step.IsScalar()) {
        if (step.Text() != "end") step.Fail(fmt::format("unknown step '{}'", step.Text()));
        Add(step, Kind::End);
        return;
    }
    if (!step.IsMap() || step.Members().empty()) step.Fail("a step is a map such as {Pip: Hello!} or 'end'");
    // The first key alone decides the kind: {Pip: Hello!, mood: glad} is a line, but with mood in
    // front it is an unknown step.
    const std::string& key = step.Members().front().key;
    if (IsSpeakerKey(key)) return ReadLine(step, key);
    if (key == "set") return ReadChange(step, Kind::Set);
    if (key == "add") return ReadChange(step, Kind::Add);
    if (key == "if") return ReadBranch(step);
    if (key == "send") {
        step.AllowOnly({"send", "with"});
        ReadMessage(step, Add(step, Kind::Send).messages);
        return;
    }
    if (key == "wait") {
        step.AllowOnly({"wait"});
        const float seconds = step["wait"].Float();
        if (seconds < 0) step["wait"].Fail("a wait cannot be negative");
        Add(step, Kind::Wait).seconds = seconds;
        return;
    }
    if (key == "label") {
        step.AllowOnly({"label"});
        const std::string& label = step["label"].Text();
        // A label adds no step but names the index of the next one, so after three steps it stands
        // for 3. One map serves the whole dialogue, which lets a goto enter or leave a nested
        // body.
        if (!labels_.emplace(label, Here()).second)
            step["label"].Fail(fmt::format("the label '{}' is used twice", label));
        return;
    }
    if (key == "goto") {
        step.AllowOnly({"goto"});
        // Records the index that the Jump is about to get, so it has to come before Add. The label
        // may still lie ahead.
        gotos_.emplace_back(Here(), step["goto"]);
        Add(step, Kind::Jump);
        return;
    }
    step.Fail(fmt::format("unknown step '{}'", key));
}

void DialogueReader::ReadLine(const Value& step, const std::string& speaker) {
    step.AllowOnly({speaker, "mood", "choices", "send", "with"});
    if (std::ranges::find(book_.speakers, speaker) == book_.speakers.end()) {
        step.Fail(fmt::format("unknown speaker '{}'", speaker));
    }
    const Value text = step[speaker];
    // An index, because ReadChoices appends steps and may move the vector, leaving the reference
    // below dangling. That is also why the choices are read last.
    const int at = Here();
    DialogueStep& line = Add(step, Kind::Line);
    line.speaker = speaker;
    line.rawText = text.Text();
    line.text = ReadText(text);
    if (const Value mood = step["mood"]) line.metadata = mood.Text();
    if (step["send"]) ReadMessage(step, line.messages);
    if (step["with"] && !step["send"]) step["with"].Fail("'with' belongs to a 'send'");
    if (const Value choices = step["choices"]) ReadChoices(at, choices);
}

// Lays the bodies one after another behind the line, each closed by a jump past them all. For a
// line at 3 with bodies of two steps and one step, the choices lead to 4 and 7, the jumps sit at 6
// and 8, and both go to 9.
void DialogueReader::ReadChoices(int at, const Value& choices) {
    std::vector<int> exits;
    const auto choose = [&](const std::string& text, const Value& body, const Value& where) {
        if (std::ranges::find(steps_[at].choices, text) != steps_[at].choices.end()) {
            where.Fail(fmt::format("the choice '{}' is offered twice", text));
        }
        steps_[at].choices.push_back(text);
        steps_[at].choiceTargets.push_back(Here());
        ReadSteps(body);
        exits.push_back(Here());
        Add(where, Kind::Jump);
    };
    if (choices.IsList()) {
        for (const Value& choice : choices.Items()) choose(choice.Text(), Value(), choice);
    } else {
        for (const Value::Member& choice : choices.Members()) {
            choose(choice.key, choice.value, choice.value ? choice.value : choices);
        }
    }
    if (steps_[at].choices.empty()) choices.Fail("a line's choices cannot be empty");
    for (const int exit : exits) steps_[exit].target = Here();
}

// Adds one step for each global in the map. Values are checked here and stored as text in the form
// DialogueRunner::Change reads: 1 or 0 for a boolean, a formatted number for a float.
void DialogueReader::ReadChange(const Value& step, Kind kind) {
    const std::string_view key = kind == Kind::Set ? "set" : "add";
    step.AllowOnly({key});
    const Value changes = step[key];
    if (!changes.IsMap() || changes.Members().empty()) changes.Fail(fmt::format("'{}' takes a map of globals", key));
    for (const Value::Member& change : changes.Members()) {
        const GlobalRef global = Resolve(change.value, change.key);
        DialogueStep& added = Add(change.value, kind);
        added.global = global;
        const std::string& text = change.value.Text();
        if (global.kind == GlobalKind::Boolean) {
            if (kind == Kind::Add) change.value.Fail(fmt::format("cannot add to the boolean '{}'", change.key));
            const std::optional<bool> on = Strings::ParseBool(text);
            if (!on) change.value.Fail(fmt::format("'{}' is neither true nor false", text));
            added.value = *on ? "1" : "0";
        } else if (global.kind == GlobalKind::Float) {
            added.value = fmt::format("{}", change.value.Float());
        } else {
            added.value = text;
        }
    }
}

// The target is where a false condition goes; a true one falls through to the next step. With the
// branch at 5 and two steps under 'then', the target is 8 if there is no 'else'. With an 'else' of
// one step, a jump at 8 closes 'then', the target is 9 and the jump goes to 10.
void DialogueReader::ReadBranch(const Value& step) {
    step.AllowOnly({"if", "then", "else"});
    const int branch = Here();
    Add(step, Kind::Branch).condition = ReadCondition(step["if"]);
    ReadSteps(step.Require("then"));
    if (!step["else"]) {
        steps_[branch].target = Here();
        return;
    }
    const int jump = Here();
    Add(step["else"], Kind::Jump);
    steps_[branch].target = Here();
    ReadSteps(step["else"]);
    steps_[jump].target = Here();
}

void DialogueReader::ReadMessage(const Value& step, std::vector<DialogueMessage>& into) {
    const std::string& name = step["send"].Text();
    if (name.empty()) step["send"].Fail("a message needs a name");
    into.push_back({name, step["with"] ? step["with"].Text() : ""});
}

// Cuts the text at its braces: 'Hi {Name}!' gives the piece 'Hi ', the global Name and the piece
// '!'. Empty stretches give no piece, and a '}' with no '{' before it stays ordinary text.
std::vector<TextPiece> DialogueReader::ReadText(const Value& text) const {
    std::vector<TextPiece> pieces;
    std::string_view rest = text.Text();
    while (!rest.empty()) {
        const size_t open = rest.find('{');
        if (open == std::string_view::npos) break;
        const size_t close = rest.find('}', open);
        if (close == std::string_view::npos) text.Fail("a '{' in the text has no '}'");
        if (open > 0) pieces.push_back({.written = std::string(rest.substr(0, open))});
        pieces.push_back({.global = Resolve(text, rest.substr(open + 1, close - open - 1))});
        rest.remove_prefix(close + 1);
    }
    if (!rest.empty()) pieces.push_back({.written = std::string(rest)});
    return pieces;
}

DialogueCondition DialogueReader::ReadCondition(const Value& condition) const {
    // The groups are 'not', name, operator and value. The longer operators stand before < and >,
    // or 'Coins <= 5' would be read as < with the value '= 5'.
    static const std::regex pattern(R"(^\s*(not\s+)?([^\s=!<>]+)\s*(?:(==|!=|<=|>=|<|>)\s*(.*?))?\s*$)");
    std::smatch match;
    const std::string& text = condition.Text();
    if (!std::regex_match(text, match, pattern) || (match[1].matched && match[3].matched)) {
        condition.Fail(fmt::format("'{}' is no condition: write Name, not Name, or Name == value", text));
    }
    DialogueCondition test{.global = Resolve(condition, match[2].str())};
    const GlobalKind kind = test.global.kind;
    if (!match[3].matched) {
        test.test = match[1].matched ? Test::Unset : Test::Set;
        return test;
    }
    static const std::map<std::string, Test, std::less<>> operators{{"==", Test::Equal},  {"!=", Test::NotEqual},
                                                                    {"<", Test::Less},    {"<=", Test::LessOrEqual},
                                                                    {">", Test::Greater}, {">=", Test::GreaterOrEqual}};
    test.test = operators.at(match[3].str());
    const std::string value = match[4].str();
    if (kind == GlobalKind::Float) {
        const std::optional<float> number = Strings::Parse<float>(value);
        if (!number) condition.Fail(fmt::format("'{}' is not a number", value));
        test.number = *number;
        return test;
    }
    if (test.test != Test::Equal && test.test != Test::NotEqual) {
        condition.Fail(fmt::format("a {} can only be compared with == or !=", KindName(kind)));
    }
    if (kind == GlobalKind::Boolean) {
        const std::optional<bool> on = Strings::ParseBool(value);
        if (!on) condition.Fail(fmt::format("'{}' is neither true nor false", value));
        test.text = *on ? "1" : "0";
    } else {
        test.text = value;
    }
    return test;
}

// Binds names while reading, so that the runner needs only indices and a misspelt name fails here
// instead of in play.
GlobalRef DialogueReader::Resolve(const Value& at, std::string_view name) const {
    const DialogueGlobal* global = book_.FindGlobal(name);
    if (!global) at.Fail(fmt::format("unknown global '{}'", name));
    return {global->kind, global->index};
}

// The reference holds only until the next Add, which may move the vector; callers that add more
// steps keep an index from Here.
DialogueStep& DialogueReader::Add(const Value& at, Kind kind) {
    DialogueStep& step = steps_.emplace_back();
    step.kind = kind;
    step.where = at.Where();
    return step;
}

}  // namespace hoplark
