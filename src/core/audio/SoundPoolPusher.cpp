/*
 * Passes play and stop requests for a sound ID on to the SoundPoolManager. The two actions and the
 * debug switches, which are polled every frame, all end in SimplePlay and SimpleStop, which first
 * resolve the manager and do nothing without one. ManagerSettings.enabled then decides between the
 * call that carries this component's own values and the call that passes the ID alone.
 */
#include "core/audio/SoundPoolPusher.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/types/Schema.h"
#include "platform/Log.h"

namespace hoplark {

void SoundPoolPusher::coManagerSettings::Describe(Schema<coManagerSettings>& type) {
    type.Field("enabled", &coManagerSettings::enabled)
        .Field("isLoopable", &coManagerSettings::isLoopable)
        .Field("GlobalVolume", &coManagerSettings::GlobalVolume)
        .Field("GlobalPitch", &coManagerSettings::GlobalPitch)
        .Field("GlobalFadeInTime", &coManagerSettings::GlobalFadeInTime)
        .Field("GlobalFadeOutTime", &coManagerSettings::GlobalFadeOutTime);
}

void SoundPoolPusher::cDebug::Describe(Schema<cDebug>& type) {
    type.Field("Play", &cDebug::Play).Field("Stop", &cDebug::Stop).Field("ID", &cDebug::ID);
}

void SoundPoolPusher::Describe(Schema<SoundPoolPusher>& type) {
    type.Field("ManagerSettings", &SoundPoolPusher::ManagerSettings)
        .Field("Debugger", &SoundPoolPusher::Debugger)
        .Action("SimplePlay", &SoundPoolPusher::SimplePlay)
        .Action("SimpleStop", &SoundPoolPusher::SimpleStop);
}

Ref<SoundPoolManager> SoundPoolPusher::Manager() {
    // Searches again as long as the cached reference is empty, so a manager that appears after
    // OnCreate is still found. SimplePlay and SimpleStop use `_manager` directly and rely on this
    // call having filled it.
    if (!_manager) _manager = SoundPoolManager::GetInstance();
    return _manager;
}

void SoundPoolPusher::SimplePlay(const std::string& SoundID) {
    if (!Manager()) return;
    const coManagerSettings& own = ManagerSettings;
    if (own.enabled) {
        _manager->PlaySound2D(SoundID, own.GlobalVolume, own.GlobalPitch, own.isLoopable, own.GlobalFadeInTime);
    } else {
        _manager->PlaySoundPushed(SoundID);
    }
}

void SoundPoolPusher::SimpleStop(const std::string& SoundID) {
    if (!Manager()) return;
    if (ManagerSettings.enabled) {
        _manager->StopSound(SoundID, ManagerSettings.GlobalFadeOutTime);
    } else {
        _manager->StopSoundPushed(SoundID);
    }
}

void SoundPoolPusher::OnCreate() {
    if (!Manager()) Log::Warning("{} : Please add a SoundPoolManager to the scene.", Owner().Name());
}

void SoundPoolPusher::OnFrame() {
    // The exchange clears the switch before the call, so one tick gives one play instead of one
    // per frame. With both switches set, the stop follows the play in the same frame.
    if (std::exchange(Debugger.Play, false)) SimplePlay(Debugger.ID);
    if (std::exchange(Debugger.Stop, false)) SimpleStop(Debugger.ID);
}

}  // namespace hoplark
