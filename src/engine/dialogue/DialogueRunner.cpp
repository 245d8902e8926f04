/*
 * Plays the flat list of steps: Play runs on until a line, a wait or the end, and Continue steps
 * past the halt and calls Play again. The state in at_ tells which halt it is, and step_ stays on
 * the halting step meanwhile. Run counts waits down and sends a line's messages on a later frame.
 * Event handlers may start, end or continue a dialogue from inside, so state is settled before an
 * event is raised, and run_ is compared afterwards where the code has more to do.
 */
#include "engine/dialogue/DialogueRunner.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

using Kind = DialogueStep::Kind;
using Test = DialogueCondition::Test;

/// More steps than any dialogue takes between two lines: a dialogue that goes further goes round for ever.
constexpr int kMostStepsWithoutPause = 10000;

float Number(const std::string& text) {
    return Strings::Parse<float>(text).value_or(0);
}

template <class Number>
bool Compare(Number value, Test test, Number other) {
    switch (test) {
        case Test::Equal: return value == other;
        case Test::NotEqual: return value != other;
        case Test::Less: return value < other;
        case Test::LessOrEqual: return value <= other;
        case Test::Greater: return value > other;
        case Test::GreaterOrEqual: return value >= other;
        default: return false;
    }
}

// Used for events raised from Run: a handler's exception becomes a reported fault instead of
// leaving Run. Start and Continue let theirs through to the caller.
template <class Code>
void Guarded(Code&& code) {
    try {
        code();
    } catch (const std::exception& error) {
        World::Current().ReportFault(fmt::format("dialogue: {}", error.what()));
    }
}

}  // namespace

DialogueRunner& DialogueRunner::Current() {
    return World::Current().Service<DialogueRunner>();
}

void DialogueRunner::Use(std::shared_ptr<const DialogueBook> book, std::shared_ptr<DialogueGlobals> globals) {
    // Has to come first, because dialogue_ points into the book that is about to be let go.
    Stop();
    book_ = std::move(book);
    globals_ = std::move(globals);
}

void DialogueRunner::Start(int number, std::function<void()> finished) {
    // Looked up before End, so that an unknown number throws and leaves the running dialogue as it
    // was.
    const Dialogue* dialogue = book_ ? book_->Find(number) : nullptr;
    if (!dialogue) throw std::out_of_range(fmt::format("there is no dialogue {}", number));
    End();
    dialogue_ = dialogue;
    finished_ = std::move(finished);
    step_ = 0;
    at_ = At::Playing;
    // A handler of the started event may start or end a dialogue itself; run_ has then moved on,
    // and calling Play here would drive the wrong one.
    const uint64_t run = ++run_;
    events.started.Emit(number);
    if (run == run_) Play();
}

// With two choices, 0 and 1 are taken, while 2 or -1 returns false and the line stays. A line
// without choices ignores the argument. While steps are being played it returns false.
bool DialogueRunner::Continue(int choice) {
    if (at_ == At::Line) {
        const DialogueStep& line = dialogue_->steps[step_];
        if (line.choices.empty()) {
            ++step_;
        } else if (choice >= 0 && choice < static_cast<int>(line.choices.size())) {
            step_ = line.choiceTargets[choice];
        } else {
            return false;
        }
    } else if (at_ == At::Wait || at_ == At::Waited) {
        ++step_;
    } else {
        return false;
    }
    at_ = At::Playing;
    Play();
    return true;
}

void DialogueRunner::End() {
    if (!IsRunning()) return;
    const int number = Running();
    Stop();
    events.suddenlyEnded.Emit(number);
}

void DialogueRunner::Stop() {
    at_ = At::Nothing;
    dialogue_ = nullptr;
    finished_ = nullptr;
    lineMessagesDue_ = false;
    ++run_;
}

void DialogueRunner::Play() {
    const uint64_t run = run_;
    // Counts within this call alone, so a long dialogue is fine as long as it halts on the way. A
    // label followed by a goto back to it is given up after 10000 jumps.
    for (int count = 0; count < kMostStepsWithoutPause; ++count) {
        const DialogueStep& step = dialogue_->steps.at(step_);
        switch (step.kind) {
            case Kind::Line: return Show(step);
            case Kind::Set:
            case Kind::Add:
                Change(step);
                ++step_;
                break;
            case Kind::Branch: step_ = Holds(step.condition) ? step_ + 1 : step.target; break;
            case Kind::Jump: step_ = step.target; break;
            case Kind::Wait:
                // Set before the event, so that its handler can already call Continue. Nothing may
                // follow the event, as the dialogue may have moved on by then.
                at_ = At::Wait;
                waitLeft_ = step.seconds;
                events.waitStart.Emit(step.seconds);
                return;
            case Kind::Send: {
                // Moves on before the event, since the step may be gone once the handler has run.
                ++step_;
                const DialogueMessage message = step.messages[0];  // a handler may replace the book
                events.message.Emit(message.name, message.metadata);
                if (run != run_ || at_ != At::Playing) return;
                break;
            }
            case Kind::End: return Finish();
        }
    }
    const std::string where = dialogue_->steps[step_].where;
    Stop();
    throw std::runtime_error(fmt::format("{}: the dialogue goes round without a line or a wait", where));
}

// Writes the globals in with their present values; later changes leave the shown line alone. The
// event comes last because its handler may already continue to another line.
void DialogueRunner::Show(const DialogueStep& step) {
    at_ = At::Line;
    line_ = {.name = step.speaker,
             .rawText = step.rawText,
             .text = Write(step.text),
             .metadata = step.metadata,
             .choices = step.choices};
    shownOnFrame_ = Time::Frame();
    lineMessagesDue_ = !step.messages.empty();
    events.textPhase.Emit(line_);
}

// Adding 2 to a float of 3 gives 5, and adding 'c' to the text 'ab' gives 'abc'. A boolean is
// simply set, since the reader refuses to add to one.
void DialogueRunner::Change(const DialogueStep& step) {
    const int index = step.global.index;
    const bool add = step.kind == Kind::Add;
    switch (step.global.kind) {
        case GlobalKind::Boolean: globals_->SetBoolean(index, step.value == "1"); break;
        case GlobalKind::Float:
            globals_->SetFloat(index, Number(step.value) + (add ? globals_->GetFloat(index) : 0));
            break;
        case GlobalKind::Text:
            globals_->SetText(index, add ? globals_->GetText(index) + step.value : step.value);
            break;
    }
}

// A bare name holds for a true boolean, a float other than 0 or a text that is not empty, and
// 'not' reverses that: with Coins at 0, 'not Coins' holds.
bool DialogueRunner::Holds(const DialogueCondition& condition) const {
    const int index = condition.global.index;
    switch (condition.global.kind) {
        case GlobalKind::Boolean: {
            const bool on = globals_->GetBoolean(index);
            if (condition.test == Test::Set || condition.test == Test::Unset)
                return on == (condition.test == Test::Set);
            return Compare(on, condition.test, condition.text == "1");
        }
        case GlobalKind::Float: {
            const float value = globals_->GetFloat(index);
            if (condition.test == Test::Set || condition.test == Test::Unset)
                return (value != 0) == (condition.test == Test::Set);
            return Compare(value, condition.test, condition.number);
        }
        default: {
            const std::string text = globals_->GetText(index);
            if (condition.test == Test::Set || condition.test == Test::Unset)
                return !text.empty() == (condition.test == Test::Set);
            return Compare(text, condition.test, condition.text);
        }
    }
}

std::string DialogueRunner::Write(const std::vector<TextPiece>& text) const {
    std::string written;
    for (const TextPiece& piece : text) {
        if (!piece.global) {
            written += piece.written;
            continue;
        }
        const int index = piece.global->index;
        switch (piece.global->kind) {
            case GlobalKind::Boolean: written += globals_->GetBoolean(index) ? "true" : "false"; break;
            case GlobalKind::Float: written += fmt::format("{}", globals_->GetFloat(index)); break;
            case GlobalKind::Text: written += globals_->GetText(index); break;
        }
    }
    return written;
}

// Takes the number and the callback out before Stop clears them. The runner is idle by the time of
// the events, so a handler may start the next dialogue, which is then under way before the
// callback runs.
void DialogueRunner::Finish() {
    const int number = Running();
    const std::function<void()> finished = std::move(finished_);
    Stop();
    events.windowClose.Emit();
    events.ended.Emit(number);
    if (finished) finished();
}

void DialogueRunner::Run(Stage stage) {
    if (stage != Stage::Navigation) return;
    if (at_ == At::Wait) {
        // A wait of 0.5 with frames of 0.2 is over on the third. The state changes before the
        // event, so a handler that throws does not get it again on the next frame.
        waitLeft_ -= Time::Delta();
        if (waitLeft_ > 0) return;
        at_ = At::Waited;
        Guarded([&] { events.waitComplete.Emit(); });
    } else if (at_ == At::Line && lineMessagesDue_ && Time::Frame() > shownOnFrame_) {
        Guarded([&] { SendLineMessages(); });
    }
}

// Clears the flag first, so that a handler that throws does not cause a second sending. The
// messages are copied because a handler may replace the book, and the loop stops once the dialogue
// has left this line.
void DialogueRunner::SendLineMessages() {
    lineMessagesDue_ = false;
    const uint64_t run = run_;
    const int line = step_;
    for (const DialogueMessage& message : std::vector(dialogue_->steps[line].messages)) {
        events.message.Emit(message.name, message.metadata);
        if (run != run_ || at_ != At::Line || step_ != line) return;
    }
}

}  // namespace hoplark
