#pragma once

namespace hoplark {

/// The lobby's start of the dialogue system, which may find it started already.
class DialogueHud {
public:
    /// Warns and changes nothing when the dialogue system is already initialised.
    static void InitializeDialogue();
};

}  // namespace hoplark
