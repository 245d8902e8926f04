/*
 * Chooses at creation between three ways to start: outside the kiosk the node is destroyed, a demo
 * left from the last run is cleared and start-up goes on, and otherwise the loading screen is held
 * behind the passcode panel. The demo flag, the board's place and the playlist live in the stored
 * settings, so they pass from one run to the next. Quitting clears a demo as well.
 */
#include "core/kiosk/FranchiseController.h"

#include "core/kiosk/PasscodeLock.h"
#include "core/scenes/FirstSceneLoader.h"
#include "engine/scene/Node.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr float kKioskEffectsVolume = 1;
constexpr float kKioskMusicVolume = 0.5f;

}  // namespace

void FranchiseController::Describe(Schema<FranchiseController>& type) {
    type.Base<DebugBehaviour>()
        .Field("WaitLoader", &FranchiseController::WaitLoader)
        .Field("passCodeUI", &FranchiseController::passCodeUI)
        .Field("FranchiseMode", &FranchiseController::FranchiseMode)
        .Field("resetCarrouselMode", &FranchiseController::resetCarrouselMode)
        .Field("_isDemoMode", &FranchiseController::_isDemoMode)
        .Action("ResetFranchise", &FranchiseController::ResetFranchise)
        .Action("SetDemoMode", &FranchiseController::SetDemoMode)
        .Action("ClearDemoMode", &FranchiseController::ClearDemoMode);
}

void FranchiseController::OnCreate() {
    // Done before the early returns, so that the panel is also hidden when the flag is off.
    if (passCodeUI) passCodeUI->SetActive(FranchiseMode);
    if (!FranchiseMode) {
        Owner().DestroyNow();
        return;
    }
    if (StoredSettings::Current().GetInt(kDemoModeSetting, 0) == 1) {
        _isDemoMode = true;
        // Clears the stored flag but not _isDemoMode. The next start is thus an ordinary one,
        // while OnQuit still knows that this run began as a demo.
        ClearDemoMode(false);
        return;
    }
    HoldStartUp();
}

void FranchiseController::HoldStartUp() {
    StoredSettings& settings = StoredSettings::Current();
    if (WaitLoader) {
        for (const Ref<Component>& component : WaitLoader->GetAll()) {
            // The target is set before the node is hidden, so the loader already has the selection
            // scene when the node is shown again.
            if (auto* loader = dynamic_cast<FirstSceneLoader*>(component.Get()))
                loader->SetSceneToLoad(kSelectionScene);
        }
        WaitLoader->SetActive(false);
    } else {
        DebugLogError("There is no loading screen to send to the park's selection");
    }
    if (passCodeUI) {
        for (const Ref<Component>& component : passCodeUI->GetAll()) {
            // The lock is an interface outside the Component hierarchy, so the cast finds by
            // run-time type whichever component implements it.
            if (auto* lock = dynamic_cast<PasscodeLock*>(component.Get())) lock->HoldReleased();
        }
    }
    settings.SetFloat("FxVolume", kKioskEffectsVolume);
    settings.SetFloat("MusicVolume", kKioskMusicVolume);
    if (resetCarrouselMode) ResetBoardPlace();
}

void FranchiseController::OnQuit() {
    // The field covers a demo found at start, whose stored flag is already 0; the setting covers a
    // flag stored without the field being set.
    if (_isDemoMode || StoredSettings::Current().GetInt(kDemoModeSetting, 0) == 1) ClearDemoMode(false);
    SceneSingleton<FranchiseController>::OnQuit();
}

// Leaves the playlist alone, which is why start-up calls this rather than ResetFranchise: the
// playlist outlasts an ordinary restart.
void FranchiseController::ResetBoardPlace() {
    for (const BoardPlace& place : kResetBoardPlace) StoredSettings::Current().SetInt(place.key, place.value);
}

void FranchiseController::ResetFranchise() {
    ResetBoardPlace();
    StoredSettings::Current().SetString(kPlayListSetting, "");
}

void FranchiseController::SetDemoMode(bool enabled) {
    _isDemoMode = enabled;
    StoredSettings::Current().SetInt(kDemoModeSetting, enabled ? 1 : 0);
}

void FranchiseController::ClearDemoMode(bool /*hardReset*/) {
    ResetFranchise();
    StoredSettings::Current().SetInt(kDemoModeSetting, 0);
}

}  // namespace hoplark
