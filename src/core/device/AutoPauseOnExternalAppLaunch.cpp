/*
 * Pauses by setting the time scale to zero and resumes with the scale saved at the first pause.
 * The engine's pause callback and the scene action share one flag, not a count, so a single
 * unpause ends several pauses.
 */
#include "core/device/AutoPauseOnExternalAppLaunch.h"

#include "engine/gui/Gui.h"

namespace hoplark {

void AutoPauseOnExternalAppLaunch::Describe(Schema<AutoPauseOnExternalAppLaunch>& type) {
    type.Base<SingletonBehaviour>()
        .Field("StatusOffset", &AutoPauseOnExternalAppLaunch::StatusOffset)
        .Field("DebugTimeOffset", &AutoPauseOnExternalAppLaunch::DebugTimeOffset)
        .Action("SetIsPaused", &AutoPauseOnExternalAppLaunch::SetIsPaused);
}

void AutoPauseOnExternalAppLaunch::SetIsPaused(bool paused) {
    const bool wasPaused = std::exchange(_isPaused, paused);
    if (paused) {
        // A second pause finds the clock already held, and must not remember that as the way to go on.
        if (!wasPaused) _lastTimeScale = Time::Scale();
        Time::SetScale(0);
        DebugLog("Paused");
    } else if (wasPaused) {
        // Pausing twice at scale 0.5 still returns to 0.5. An unpause without a pause skips this,
        // as the saved scale could be out of date.
        Time::SetScale(_lastTimeScale);
        DebugLog("Unpaused");
    }
}

void AutoPauseOnExternalAppLaunch::OnFrame() {
    if (!_isPaused) _accumulatedTime += Time::Delta();
}

void AutoPauseOnExternalAppLaunch::OnGui() {
    if (!ShowDebug()) return;
    // Tests the clock and not the flag, so a stop from elsewhere shows too.
    if (Time::Scale() <= 0) Gui::Label({StatusOffset.x, StatusOffset.y, 150, 40}, "Paused!");
    Gui::Label({DebugTimeOffset.x, DebugTimeOffset.y, 200, 40}, fmt::format("running time: {}", _accumulatedTime));
}

}  // namespace hoplark
