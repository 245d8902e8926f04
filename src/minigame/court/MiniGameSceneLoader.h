#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class MiniGameLocator;

/// Brings the shared hall in next to a game scene, and finds in it the marker on which the game's court is to stand.
class MiniGameSceneLoader : public DebugBehaviour {
public:
    std::string EnvironmentSceneName = "StaticHoplarkEnvironment";
    std::string MiniGameLocatorName = "Game_MainCourt_001";  ///< the marker's node, whatever its letter case
    Ref<hoplark::MiniGameLocator> MiniGameLocator;           ///< once loaded; none if the hall has no such marker
    bool IsDone = false;

    static void Describe(Schema<MiniGameSceneLoader>& type);

    /// Loads the hall beside the scene and looks for the marker. Sets `IsDone` however it goes.
    Routine Load();
};

}  // namespace hoplark
