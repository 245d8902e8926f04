#pragma once

#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

/// Holds the game's clock while the game is put away, or while another program has the player's attention.
class AutoPauseOnExternalAppLaunch : public SingletonBehaviour<AutoPauseOnExternalAppLaunch> {
public:
    Vec2 StatusOffset{0, 45};  ///< of the debug labels
    Vec2 DebugTimeOffset{200, 10};

    static void Describe(Schema<AutoPauseOnExternalAppLaunch>& type);

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused);

    void OnPause(bool paused) override { SetIsPaused(paused); }
    void OnFrame() override;
    void OnGui() override;

private:
    bool _isPaused = false;
    float _lastTimeScale = 1;
    float _accumulatedTime = 0;
};

}  // namespace hoplark
