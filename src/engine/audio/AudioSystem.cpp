/*
 * Keeps a clock for each playback and has the mixer's voices follow it. `Begin` adds to the list;
 * in the presentation stage `Run` works out each playback's settings, passes them to the mixer
 * through `Sound` and moves the clock on in `Advance`. The clock also runs without a mixer, so an
 * output opened midway picks each sound up at the time it has reached.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace hoplark {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kWidestPan = 0.8f;  ///< a sound in one ear alone is unpleasant in headphones

/// How a sound carries in the world. The defaults are those of a sound without a source.
struct Reach {
    float blend = 1;
    Rolloff rolloff = Rolloff::Inverse;
    float near = 1;
    float far = 500;

    float GainAt(float distance) const {
        if (distance <= near) return 1;
        if (rolloff == Rolloff::Linear) return distance >= far ? 0 : 1 - InverseLerp(near, far, distance);
        // With near 1, a distance of 4 gives 0.25. Beyond `far` the gain stays at near / far,
        // where the linear kind falls to 0. The small floor keeps the divisor above zero.
        return near / std::max(std::min(distance, far), std::max(near, 1e-3f));
    }
};

void Place(VoiceSettings& settings, Vec3 position, const Reach& reach, const Node* ears) {
    // Without a listener the position is taken as if the ears were at the origin, unturned.
    const Vec3 offset = ears ? ears->DirectionToLocal(position - ears->Position()) : position;
    const float distance = glm::length(offset);
    settings.gain *= Lerp(1, reach.GainAt(distance), reach.blend);
    // What is very near moves to the middle, so that it does not flip from ear to ear.
    settings.pan = offset.x / std::max(distance, 1.f) * kWidestPan * Clamp01(reach.blend);
}

const Node* FindEars() {
    const std::vector<SoundListener*> listeners = World::Current().Live<SoundListener>();
    return listeners.empty() ? nullptr : &listeners.front()->Owner();
}

}  // namespace

AudioSystem& AudioSystem::Current() {
    return World::Current().Service<AudioSystem>();
}

bool AudioSystem::Open(Mixer::Output output) {
    mixer_.reset();
    // Voice ids belong to the mixer just closed. With 0, `Sound` starts each playback afresh in
    // the new one.
    for (const auto& playback : playbacks_) playback->voice = 0;
    mixer_ = Mixer::Open(output);
    return mixer_ != nullptr;
}

std::shared_ptr<Playback> AudioSystem::Begin(Playback playback) {
    return playbacks_.emplace_back(std::make_shared<Playback>(std::move(playback)));
}

std::vector<Vec2> AudioSystem::TakeMix() {
    return mixer_ ? mixer_->TakeMix() : std::vector<Vec2>();
}

Mixer::VoiceId AudioSystem::StartQueue(std::shared_ptr<SampleQueue> queue, float volume) {
    return mixer_ ? mixer_->Start(std::move(queue), VoiceSettings{.gain = volume}) : 0;
}

void AudioSystem::StopQueue(Mixer::VoiceId voice) {
    if (mixer_) mixer_->Stop(voice);
}

void AudioSystem::Run(Stage stage) {
    if (stage != Stage::Presentation) return;
    const Node* ears = mixer_ && !playbacks_.empty() ? FindEars() : nullptr;
    for (const auto& playback : playbacks_) {
        // A source given another clip ends its running sound, while one-shots play their own clip
        // to the end.
        if (playback->source && !playback->oneShot && playback->source->Clip != playback->clip) playback->ended = true;
        if (playback->ended) {
            if (mixer_) mixer_->Stop(playback->voice);
            continue;
        }
        const VoiceSettings settings = SettingsOf(*playback, ears);
        // Before `Advance`, so that a new voice starts at the time this frame begins with.
        if (mixer_) Sound(*playback, settings);
        Advance(*playback, settings);
    }
    std::erase_if(playbacks_, [](const auto& playback) { return playback->ended; });
    // Needed without playbacks too: queues and voices still ringing out are fed and dropped there.
    if (mixer_) mixer_->Update(Volume);
}

VoiceSettings AudioSystem::SettingsOf(const Playback& playback, const Node* ears) const {
    VoiceSettings settings{.gain = playback.volume, .pitch = playback.pitch};
    settings.paused = playback.paused || (Paused && !playback.ofControl);
    if (playback.ofControl) settings.gain *= ControlVolume;
    if (playback.position) Place(settings, *playback.position, {}, ears);
    if (const SoundSource* source = playback.source.Get()) {
        // The source's volume multiplies the playback's own, 0.5 and 0.5 giving 0.25, but its
        // pitch takes the place of the playback's.
        settings.gain *= source->Mute ? 0 : Clamp01(source->Volume);
        settings.pitch = source->Pitch;
        settings.loop = source->Loop && !playback.oneShot;
        const Reach reach{source->SpatialBlend, source->Falloff, source->MinDistance, source->MaxDistance};
        Place(settings, source->Owner().Position(), reach, ears);
        const Ref<LowPassFilter> filter = source->Owner().Get<LowPassFilter>();
        if (filter && filter->IsEnabled()) settings.cutoff = filter->Cutoff;
    }
    settings.gain = Clamp01(settings.gain);
    // A pitch of zero or less would stop the clock or turn it back, and the playback would not
    // reach its end.
    settings.pitch = std::max(kLowestPitch, settings.pitch);
    return settings;
}

void AudioSystem::Sound(Playback& playback, const VoiceSettings& settings) {
    // The voice is given up so that the code below starts one at the new time. A paused playback
    // gets its new voice only when it resumes.
    if (std::exchange(playback.jumped, false)) mixer_->Stop(std::exchange(playback.voice, 0));
    if (playback.voice) {
        mixer_->Change(playback.voice, settings);
    } else if (!settings.paused) {
        playback.voice = mixer_->Start(*playback.clip, playback.time, settings);
    }
}

void AudioSystem::Advance(Playback& playback, const VoiceSettings& settings) {
    if (settings.paused) return;
    playback.time += settings.pitch * static_cast<double>(kFrameSeconds);
    if (playback.time < playback.clip->Length) return;
    if (settings.loop) {
        // Keeps the overshoot: 2.01 s into a clip of 2 s goes on at 0.01 s, so loops do not drift.
        playback.time = std::fmod(playback.time, playback.clip->Length);
    } else {
        // The voice is left to ring out, since a device runs a little behind the frames.
        playback.ended = true;
    }
}

}  // namespace hoplark
