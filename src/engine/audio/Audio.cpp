/*
 * Passes each call on to the current world's `AudioSystem`, where all settings and playbacks live;
 * nothing is kept here.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "platform/Log.h"

namespace hoplark::Audio {

float Volume() {
    return AudioSystem::Current().Volume;
}

void SetVolume(float volume) {
    AudioSystem::Current().Volume = Clamp01(volume);
}

bool IsPaused() {
    return AudioSystem::Current().Paused;
}

void SetPaused(bool paused) {
    AudioSystem::Current().Paused = paused;
}

void PlayAt(const Asset<SoundClip>& clip, Vec3 position, float volume) {
    // With a position but no source, the sound falls off by the default `Reach`.
    if (clip) AudioSystem::Current().Begin({.clip = clip, .volume = volume, .position = position});
}

void PlayControlSound(const Asset<SoundClip>& clip, float volume, float pitch) {
    // Without a position it sounds in the middle at full reach, and `ofControl` lets it play on
    // through a pause.
    if (clip) AudioSystem::Current().Begin({.clip = clip, .volume = volume, .pitch = pitch, .ofControl = true});
}

void SetControlVolume(float volume) {
    AudioSystem::Current().ControlVolume = volume;
}

void OpenDevice() {
    if (!AudioSystem::Current().Open(Mixer::Output::Device)) Log::Info("No sound device: playing on silently");
}

void OpenLoopback() {
    // Unlike a missing device this is an error, as `TakeMix` would have nothing to give.
    if (!AudioSystem::Current().Open(Mixer::Output::Loopback)) throw std::runtime_error("no loopback sound device");
}

std::vector<Vec2> TakeMix() {
    return AudioSystem::Current().TakeMix();
}

}  // namespace hoplark::Audio
