#pragma once

#include <functional>
#include <string>

#include "engine/dialogue/DialogueRunner.h"
#include "engine/scene/Signal.h"
#include "lobby/dialogue/LobbyDialogues.h"

namespace hoplark {

/// What the running dialogue does, for the lobby's components to hear. Handlers run at once, in the order in which
/// they were connected, and go with their owner.
struct DialogueEvents {
    Signal<int> started;
    Signal<int> ended;
    Signal<int> instantlyEnded;  ///< cut off, by `EndDialogue` or by the start of another
    Signal<const DialogueLine&> textPhase;
    Signal<> windowClose;
    Signal<float> waitStart;
    Signal<> waitComplete;
    Signal<const std::string&, const std::string&> message;  ///< name and metadata
};

/// The game's one way to its dialogues: it starts, continues and ends them, reads and writes their globals, and passes
/// on what they do. Its state is the world's, so that each run starts afresh. For the main thread.
class DialogueSystem {
public:
    /// Loads the dialogues and binds their globals, once; after that it does nothing.
    static void Initialize();
    static bool ready();
    static void SetReady(bool ready);
    static DialogueEvents& events();

    /// Cuts off a running dialogue first. `finished` is called if this one runs to its end.
    static void StartDialogue(int dialogue, std::function<void()> finished = {});
    static void StartDialogue(LobbyDialogues dialogue, std::function<void()> finished = {});
    /// Takes that choice at a line with choices, else goes on.
    static void ContinueDialogue(int choice = 0);
    static void EndDialogue();

    // By index in the content's list of each kind; an index outside it throws std::out_of_range.
    static void SetGlobalBoolean(int index, bool value);
    static bool GetGlobalBoolean(int index);
    static void SetGlobalFloat(int index, float value);
    static float GetGlobalFloat(int index);
    static void SetGlobalString(int index, std::string value);
    static std::string GetGlobalString(int index);
};

}  // namespace hoplark
