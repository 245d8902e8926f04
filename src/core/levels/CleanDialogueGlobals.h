#pragma once

#include <functional>
#include "engine/scene/World.h"

namespace hoplark {

/// How core reaches the dialogue system, which lies above it. A world's service, filled in when the lobby is installed.
struct DialogueStartup {
    /// Must do nothing when the dialogue system is already initialised.
    std::function<void()> Initialize;
};

/// Makes sure that the dialogue system is initialised when its scene starts.
class CleanDialogueGlobals : public Component {
public:
    void OnStart() override {
        if (const auto& initialize = World::Current().Service<DialogueStartup>().Initialize) initialize();
    }
};

}  // namespace hoplark
