/*
 * Spreads clips over two sound sources and passes silently over a missing one. Find fills the
 * sources, so it has to run before Play or Stop can have an effect; SetSpatial calls it itself.
 */
#include "core/audio/speech/SpeechChannels.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/Node.h"
#include "platform/Log.h"

namespace hoplark {

float SpeechChannels::EffectsVolume() {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    return pool ? pool->GetVolume(VolumeCategory::SOUND_FX) : 1;
}

void SpeechChannels::Find(Node& owner) {
    // The flag stays set even when a source was missing, so a channel added later is not picked
    // up, nor are those of a different owner.
    if (std::exchange(searched_, true)) return;
    for (size_t i = 0; i < sources_.size(); ++i) {
        const std::string name = "channel" + std::to_string(i + 1);
        if (const Ref<Node> child = owner.At(name)) sources_[i] = child->Get<SoundSource>();
        if (sources_[i]) continue;
        Log::Warning("please add a child-object to {}, named {} and attact a Audio Source component to it!",
                     owner.Name(), name);
    }
}

void SpeechChannels::Play(size_t turn, const Asset<SoundClip>& clip, float volume, float pitch) {
    // Turns 0, 1 and 2 go to channel1, channel2 and channel1. The other source is left alone, so
    // its clip can ring out.
    SoundSource* source = sources_[turn % sources_.size()].Get();
    if (!source) return;
    source->Clip = clip;
    source->Volume = volume;
    source->Pitch = pitch;
    source->Play();
}

void SpeechChannels::SetSpatial(Node& owner, bool spatial) {
    Find(owner);
    for (const Ref<SoundSource>& source : sources_) {
        if (source) source->SpatialBlend = spatial ? 1 : 0;
    }
}

void SpeechChannels::Stop() {
    for (const Ref<SoundSource>& source : sources_) {
        if (source) source->Stop();
    }
}

}  // namespace hoplark
