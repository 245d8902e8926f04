#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class SceneFade;

/// Carries a finished game's score out of its scene into the locker, and starts the star count there. It lives on
/// through the locker scene, and ends in the trophy or tutorial scene, or when the game is played again.
class PlayerProfile : public DebugBehaviour {
public:
    std::string LockerSceneName = "Locker";
    std::vector<std::string> DestroyAtScene{"TrophyScene", "Tutorial"};
    Ref<SceneFade> sceneFade;
    bool firstLoadCheck = false;

    static void Describe(Schema<PlayerProfile>& type);

    /// Bound to the end screen's tap. Waits, if need be, until the game has sent its result, which would be lost.
    void TransferToNextScene();

    const std::string& StartScene() const { return _startScene; }

    void OnCreate() override;
    void OnSceneLoaded(const Scene& scene) override;

private:
    Routine Transfer();
    void CarryStats();

    std::string _startScene;
    float _currentScore = 0;
    bool transferring_ = false;
};

}  // namespace hoplark
