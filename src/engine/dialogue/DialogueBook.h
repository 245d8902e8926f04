#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hoplark {

class Content;

/// The three kinds of global variable that dialogues read and write.
enum class GlobalKind : unsigned char { Boolean, Float, Text };

/// A global variable as the content declares it. Its index is its place in the list of its kind.
struct DialogueGlobal {
    std::string name;
    GlobalKind kind = GlobalKind::Boolean;
    int index = 0;
    std::string defaultText;  ///< as written; the keeper of the globals decides what it means
    bool persistent = false;  ///< kept in the player's profile rather than in memory
};

struct GlobalRef {
    GlobalKind kind = GlobalKind::Boolean;
    int index = 0;
};

/// A piece of a line's text: written as it stands, or the value of a global, written `{Name}`.
struct TextPiece {
    std::string written;
    std::optional<GlobalRef> global;
};

/// A test of one global: `Name`, `not Name`, or `Name op value` with op one of == != < <= > >=.
struct DialogueCondition {
    enum class Test : unsigned char { Set, Unset, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    GlobalRef global;
    Test test = Test::Set;
    std::string text;  ///< the value compared with, for a text or a boolean ("1" or "0")
    float number = 0;  ///< the value compared with, for a float
};

struct DialogueMessage {
    std::string name;
    std::string metadata;
};

/// One step of a dialogue, as the runtime plays it. Branches are jumps to the index of another step, so that a
/// dialogue is a flat list that ends in `End`.
struct DialogueStep {
    enum class Kind : unsigned char {
        Line,    ///< a text phase: waits for a continue, with a choice if it has choices
        Set,     ///< global = value
        Add,     ///< a float global + number, or a text global + text
        Branch,  ///< on to the next step if the condition holds, else to `target`
        Jump,    ///< on to `target`
        Wait,    ///< waits `seconds`, then waits for a continue
        Send,    ///< raises the message of `messages[0]`
        End,
    };

    Kind kind = Kind::End;
    std::string where;  ///< the file and line it was written at

    // Line
    std::string speaker;
    std::string rawText;  ///< as written, `{Name}` and all
    std::vector<TextPiece> text;
    std::string metadata;
    std::vector<std::string> choices;
    std::vector<int> choiceTargets;  ///< where each choice leads
    /// For a line, the messages raised once it is on screen (the frame after it is shown); for a send, its one message.
    std::vector<DialogueMessage> messages;

    // Set, Add, Branch
    GlobalRef global;
    std::string value;  ///< for Set: "1"/"0", a number or a text; for Add: a number or a text
    DialogueCondition condition;

    int target = 0;     ///< Branch, Jump
    float seconds = 0;  ///< Wait

    /// The steps that can come next, in the order of the choices: empty after the end.
    std::vector<int> Successors(int at) const;
};

struct Dialogue {
    int number = 0;    ///< how the game asks for it
    std::string name;  ///< the file's, without folder and ending
    std::vector<DialogueStep> steps;
};

/// All the dialogues of the game with their globals and speakers, read from the YAML under `dialogue/`. A mistake,
/// such as an unknown global, speaker, label or kind of step, fails the load with the file, the line and the name.
struct DialogueBook {
    std::vector<DialogueGlobal> booleans;
    std::vector<DialogueGlobal> floats;
    std::vector<DialogueGlobal> texts;
    std::vector<std::string> speakers;
    std::vector<Dialogue> dialogues;

    /// Reads `folder/globals.yaml`, `folder/speakers.yaml` and every other file in the folder as a dialogue.
    static std::shared_ptr<const DialogueBook> Load(Content& content, const std::string& folder = "dialogue");

    const Dialogue* Find(int number) const;
    const DialogueGlobal* FindGlobal(std::string_view name) const;
    const std::vector<DialogueGlobal>& Globals(GlobalKind kind) const;
    const DialogueGlobal& Global(GlobalRef ref) const { return Globals(ref.kind).at(ref.index); }
};

}  // namespace hoplark
