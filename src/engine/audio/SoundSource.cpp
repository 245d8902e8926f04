/*
 * Lets a node play one main clip and any number of one-shots over it. Each sound is a Playback
 * shared with the AudioSystem that began it, and the source steers it by writing its flags:
 * paused, jumped and ended. The private lookup for the main playback decides whether pausing,
 * seeking and asking the time act on a running sound or not.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void SoundSource::Describe(Schema<SoundSource>& type) {
    // PlayOneShot is registered in two forms because a member pointer loses its default argument;
    // the lambda gives the clip-only form, at volume 1.
    type.Field("Clip", &SoundSource::Clip)
        .Field("Volume", &SoundSource::Volume)
        .Field("Pitch", &SoundSource::Pitch)
        .Field("Loop", &SoundSource::Loop)
        .Field("Mute", &SoundSource::Mute)
        .Field("PlayOnEnable", &SoundSource::PlayOnEnable)
        .Field("SpatialBlend", &SoundSource::SpatialBlend)
        .Field("Falloff", &SoundSource::Falloff)
        .Field("MinDistance", &SoundSource::MinDistance)
        .Field("MaxDistance", &SoundSource::MaxDistance)
        .Action("Play", &SoundSource::Play)
        .Action("Pause", &SoundSource::Pause)
        .Action("Stop", &SoundSource::Stop)
        .Action("PlayOneShot", &SoundSource::PlayOneShot)
        .Action(
            "PlayOneShot", +[](SoundSource& source, Asset<SoundClip> clip) { source.PlayOneShot(clip); });
}

void SoundSource::Play() {
    if (Playback* current = Current(); current && current->paused) {
        current->paused = false;
        return;
    }
    // Reached when playing, finished or switched to another Clip, so the old playback must end
    // before its pointer is replaced.
    if (playback_) playback_->ended = true;
    if (!Clip || !IsLive()) return;
    // The stored start is used up here, so the next Play begins at 0; the returns above leave it
    // in place.
    const float start = Clamp(std::exchange(startAt_, 0.f), 0, Clip->Length);
    playback_ = AudioSystem::Current().Begin({.clip = Clip, .source = this, .time = start});
}

void SoundSource::Pause() {
    if (Playback* current = Current()) current->paused = true;
}

void SoundSource::Stop() {
    if (playback_) playback_->ended = true;
    for (const auto& shot : oneShots_) shot->ended = true;
    oneShots_.clear();
    startAt_ = 0;
}

void SoundSource::PlayOneShot(const Asset<SoundClip>& clip, float volume) {
    if (!clip || !IsLive()) return;
    // Finished shots are dropped here, or the list would grow with each call.
    std::erase_if(oneShots_, [](const auto& shot) { return shot->ended; });
    oneShots_.push_back(
        AudioSystem::Current().Begin({.clip = clip, .source = this, .oneShot = true, .volume = volume}));
}

bool SoundSource::IsPlaying() const {
    return (Current() && !Current()->paused) ||
           std::ranges::any_of(oneShots_, [](const auto& shot) { return !shot->ended; });
}

float SoundSource::Time() const {
    return Current() ? static_cast<float>(Current()->time) : startAt_;
}

void SoundSource::SetTime(float seconds) {
    if (Playback* current = Current()) {
        // Clip cannot be null here, since the current playback was begun with this same clip.
        current->time = Clamp(seconds, 0, Clip->Length);
        current->jumped = true;
    } else {
        startAt_ = seconds;
    }
}

void SoundSource::OnEnable() {
    if (PlayOnEnable) Play();
}

void SoundSource::OnDisable() {
    Stop();
}

// Comparing the clips makes a playback stop counting as soon as Clip is reassigned, even before it
// is marked as ended.
Playback* SoundSource::Current() const {
    return playback_ && !playback_->ended && playback_->clip == Clip ? playback_.get() : nullptr;
}

void LowPassFilter::Describe(Schema<LowPassFilter>& type) {
    type.Field("Cutoff", &LowPassFilter::Cutoff);
}

}  // namespace hoplark
