/*
 * Starts the dialogue system for the lobby, or logs a warning and leaves it alone when it is
 * ready.
 */
#include "lobby/dialogue/DialogueHud.h"

#include "lobby/dialogue/DialogueSystem.h"
#include "platform/Log.h"

namespace hoplark {

void DialogueHud::InitializeDialogue() {
    if (DialogueSystem::ready()) {
        Log::Warning("DialogueHud : the dialogue system is already initialised");
        return;
    }
    DialogueSystem::Initialize();
}

}  // namespace hoplark
