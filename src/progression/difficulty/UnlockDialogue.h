#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// The running dialogue as the difficulty panel answers it: a character offered to unlock a game with tokens, and the
/// panel's confirm or cancel picks the dialogue's next branch. The lobby's UI manager fills it in.
class UnlockDialogue : public DebugBehaviour {
public:
    /// 0 takes the first choice of the line on show, 1 the second.
    virtual void ContinueDialogueChoice(int choice) = 0;
    /// Draws the dialogue box again for the line that the dialogue has come to.
    virtual void UpdateDialogBox() = 0;
};

}  // namespace hoplark
