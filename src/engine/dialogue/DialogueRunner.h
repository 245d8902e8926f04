#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/DialogueBook.h"
#include "engine/dialogue/DialogueEvent.h"
#include "engine/dialogue/DialogueGlobals.h"
#include "engine/scene/System.h"

namespace hoplark {

/// A text phase as the dialogue box shows it.
struct DialogueLine {
    std::string name;  ///< the speaker
    std::string rawText;
    std::string text;  ///< with the globals written in
    std::string metadata;
    std::vector<std::string> choices;  ///< empty for a line that is only continued
};

/// What a running dialogue tells whoever shows it. Every event is raised at once, inside the call that causes it.
struct DialogueRunnerEvents {
    DialogueEvent<int> started;        ///< the dialogue's number
    DialogueEvent<int> ended;          ///< it ran to its end
    DialogueEvent<int> suddenlyEnded;  ///< it was cut off, by `End` or by the start of another
    DialogueEvent<DialogueLine> textPhase;
    DialogueEvent<> windowClose;  ///< just before a dialogue's end: its window has done its work
    DialogueEvent<float> waitStart;
    DialogueEvent<> waitComplete;                     ///< the wait is over; the dialogue goes on with the next continue
    DialogueEvent<std::string, std::string> message;  ///< name and metadata
};

/// Plays the dialogues of a `DialogueBook`, one at a time, over globals kept elsewhere. It runs the steps of a dialogue
/// until a line, a wait or the end, and goes on when it is continued. A world's service; it counts its waits in
/// scaled time. For the main thread.
class DialogueRunner : public System {
public:
    static DialogueRunner& Current();

    DialogueRunnerEvents events;

    /// Ends a running dialogue, without events, since what it played is gone.
    void Use(std::shared_ptr<const DialogueBook> book, std::shared_ptr<DialogueGlobals> globals);
    const DialogueBook* Book() const { return book_.get(); }

    /// Cuts off a running dialogue first. `finished` is called once this one runs to its end, not if it is cut off.
    /// Throws std::out_of_range for a number that the book does not have.
    void Start(int number, std::function<void()> finished = {});
    /// Takes a choice at a line that has choices, else goes on; it also cuts a wait short. False when nothing waits
    /// for a continue, or the choice is not offered.
    bool Continue(int choice = 0);
    /// Cuts off the running dialogue, if any.
    void End();

    bool IsRunning() const { return at_ != At::Nothing; }
    /// The running dialogue's number, or -1.
    int Running() const { return dialogue_ ? dialogue_->number : -1; }
    /// The line on screen; null when the dialogue is not at a line.
    const DialogueLine* CurrentLine() const { return at_ == At::Line ? &line_ : nullptr; }
    bool IsWaiting() const { return at_ == At::Wait; }

    void Run(Stage stage) override;

private:
    enum class At : unsigned char { Nothing, Playing, Line, Wait, Waited };

    void Play();
    void Show(const DialogueStep& step);
    void Change(const DialogueStep& step);
    bool Holds(const DialogueCondition& condition) const;
    std::string Write(const std::vector<TextPiece>& text) const;
    void Finish();
    void Stop();
    void SendLineMessages();

    std::shared_ptr<const DialogueBook> book_;
    std::shared_ptr<DialogueGlobals> globals_;
    const Dialogue* dialogue_ = nullptr;  ///< in `book_`
    std::function<void()> finished_;
    At at_ = At::Nothing;
    int step_ = 0;
    uint64_t run_ = 0;  ///< changes with every start and end, so that a step knows when a handler replaced its dialogue
    DialogueLine line_;
    int64_t shownOnFrame_ = 0;
    bool lineMessagesDue_ = false;
    float waitLeft_ = 0;  ///< scaled seconds
};

}  // namespace hoplark
