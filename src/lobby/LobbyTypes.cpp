#include "lobby/LobbyTypes.h"

#include "backend/ProfileClient.h"
#include "core/levels/CleanDialogueGlobals.h"
#include "engine/scene/types/TypeRegistry.h"
#include "lobby/dialogue/ConversationPointCollection.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/UIMessenger.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocalContact.h"
#include "lobby/parks/LocalCourt.h"
#include "lobby/parks/LocalizedText.h"
#include "lobby/parks/LocalizedTexture.h"

namespace hoplark {

void RegisterLobbyTypes(TypeRegistry& types) {
    types.Add<UIMessenger, ConversationPointCollection, HoplarkLocalizer, LocalizedText, LocalizedTexture, LocalContact,
              LocalCourt>();
}

void InstallLobby(World& world) {
    world.Service<DialogueStartup>().Initialize = [] { DialogueSystem::Initialize(); };
    world.Service<DialogueRestart>().RebindGlobals = [] {
        if (DialogueSystem::ready()) DialogueDataManager::Initialize();
    };
}

}  // namespace hoplark
