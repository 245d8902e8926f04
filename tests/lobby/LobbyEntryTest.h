#pragma once

#include <string>
#include <vector>

#include "economy/EconomyTest.h"
#include "lobby/LobbyTypes.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/dialogue/LobbyGlobals.h"

namespace hoplark {

/// A lobby's screen and flow written in place, with the economy's clients, the lobby's globals and the test's own
/// dialogues, which a test provides under "talk/" and which Pip speaks.
class LobbyEntryTest : public EconomyTest {
protected:
    LobbyEntryTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        InstallLobby(world);
        content.Provide("talk/globals.yaml", content.ReadFile("dialogue/globals.yaml"));
        content.Provide("talk/speakers.yaml", "[Pip]");
    }

    /// Enters the lobby with these dialogue flags set, as a launch or a game left would have them, once the token
    /// client is ready.
    void Enter(const std::string& scene, const std::vector<int>& flags) {
        Load(scene, "Lobby");
        Client().NoAuth();
        // The profile's variables are read as the client starts; the lobby reads its flags a frame after it starts.
        // A new profile, made on the backend meanwhile, starts from the globals' defaults: the flags are set after it.
        RunFrames();
        Rest();
        DialogueSystem::Initialize();
        DialogueDataManager::Initialize("talk");
        DialogueSystem::SetGlobalBoolean(LobbyGlobals::kFirstVisit, false);
        for (const int flag : flags) DialogueSystem::SetGlobalBoolean(flag, true);
        RunFrames();
        Rest();
        ASSERT_TRUE(RunUntil([] { return Tokens().IsReady(); }));
    }
};

}  // namespace hoplark
