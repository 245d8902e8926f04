// The half of SoundPoolManager that starts, fades and stops single sounds.

#include "core/audio/SoundPoolManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace hoplark {
namespace {

// The exact comparison works because callers pass the constant itself. A given 0 is kept, so a
// sound can be started silent or without a fade.
float OrLibrary(float given, float library) {
    return given == SoundPoolManager::kFromLibrary ? library : given;
}

}  // namespace

// Looks the sound up, fills in what the caller left to the library and hands the rest to Play.
// With a library volume of 0.8 and a category volume of 0.5, a caller who gives no volume gets
// 0.4, and one who gives 0.2 gets 0.1.
Ref<SoundSource> SoundPoolManager::PlaySoundAtPosition(const std::string& soundId, Vec3 worldPos, float volume,
                                                       float pitch, bool loop, float fadeInTime,
                                                       const Ref<Node>& parent, bool isPersistant, bool autoPlay,
                                                       bool is3D) {
    const AudioAsset* asset = Require(soundId);
    if (!asset) return {};
    const Advanced& library = asset->advanced;
    const Ref<SoundSource> source =
        Play(soundId, {asset->GetAudioClip(), worldPos, OrLibrary(volume, library.volume) * CategoryVolume(*asset),
                       OrLibrary(pitch, library.pitch), loop, OrLibrary(fadeInTime, library.FadeIn), parent,
                       isPersistant, autoPlay});
    // Set for both cases, because a reused emitter still has the blend of its previous sound.
    source->SpatialBlend = is3D ? 1 : 0;
    return source;
}

Ref<SoundSource> SoundPoolManager::PlaySound2D(const std::string& soundId, float volume, float pitch, bool loop,
                                               float fadeInTime, const Ref<Node>& parent, bool isPersistant,
                                               bool autoPlay) {
    return PlaySoundAtPosition(soundId, CameraPosition(), volume, pitch, loop, fadeInTime, parent, isPersistant,
                               autoPlay, false);
}

Ref<SoundSource> SoundPoolManager::PlaySoundPushed(const std::string& soundId, float volume, float pitch, bool loop,
                                                   float fadeInTime, const Ref<Node>& parent, bool isPersistant,
                                                   bool autoPlay) {
    // An unknown id is not handled here, as PlaySoundAtPosition notes it and returns nothing.
    if (const AudioAsset* asset = GetAudioAssetByID(soundId)) loop = asset->advanced.loop;
    return PlaySound2D(soundId, volume, pitch, loop, fadeInTime, parent, isPersistant, autoPlay);
}

void SoundPoolManager::playSoundDelayed(const std::string& soundId, float volume, float delay, float pitch, bool loop,
                                        float fadeInTime, const Ref<Node>& parent, bool isPersistant, bool autoPlay) {
    // The arguments are captured by value, since the references would be dangling after the delay.
    // The camera's position is read when the sound starts, not when it is requested.
    CallAfter(delay, [=, this] {
        PlaySoundAtPosition(soundId, CameraPosition(), volume, pitch, loop, fadeInTime, parent, isPersistant, autoPlay);
    });
}

void SoundPoolManager::PlaySoundGlobal(const std::string& soundId, float volume) {
    if (const AudioAsset* asset = Require(soundId)) {
        // The volume is fixed at this moment: without an event in the pool, ChangeActiveVolume
        // cannot find the sound.
        Audio::PlayAt(asset->GetAudioClip(), CameraPosition(), CategoryVolume(*asset) * volume);
    }
}

Ref<SoundSource> SoundPoolManager::PlaySoundExternal(const Asset<SoundClip>& clip, Vec3 worldPos, float volume,
                                                     float pitch, bool loop, float fadeInTime, const Ref<Node>& parent,
                                                     bool isPersistant, bool autoPlay) {
    // No id is looked up on this path, so the emitters and fxVolume have to be made ready here.
    Prepare();
    // The clip has no library entry to name a category, so it counts as an effect.
    return Play("", {clip, worldPos, fxVolume * volume, pitch, loop, fadeInTime, parent, isPersistant, autoPlay});
}

Vec3 SoundPoolManager::CameraPosition() {
    Prepare();
    return mainCam ? mainCam->Position() : Vec3(0);
}

// The single place where an emitter is borrowed. It must set every property that differs between
// requests, since the emitter may come straight from another sound.
Ref<SoundSource> SoundPoolManager::Play(const std::string& soundId, const Request& request) {
    const std::shared_ptr<AudioEvent> event = pool_.Take(soundId);
    event->persistant = request.persistant;
    SoundSource& source = *event->source;
    source.Clip = request.clip;
    source.Loop = request.loop;
    source.Pitch = request.pitch;
    source.Volume = request.volume;
    source.PlayOnEnable = request.autoPlay;
    source.Owner().SetPosition(request.position);
    if (request.parent) source.Owner().SetParent(request.parent);
    if (request.fadeInTime > 0) event->fade = Start(FadeIn(event, request.volume, request.fadeInTime));
    // A persistent source is left for the caller to start. For the others autoPlay makes no
    // difference here; it only decides what happens when the source is enabled.
    if (!request.persistant) source.Play();
    return source;
}

void SoundPoolManager::StopSound(const std::string& soundId, float fadeOutTime) {
    if (!Require(soundId)) return;
    for (const auto& event : pool_.Steady()) {
        // An event stays listed for a while after its sound has ended, so the source itself is
        // asked. One call stops one sound, and a sound already fading out is not in the list, so a
        // second call goes on to the next oldest.
        if (event->soundId == soundId && event->source->IsPlaying()) return Stop(event, fadeOutTime);
    }
}

void SoundPoolManager::StopSoundPushed(const std::string& soundId, float fadeOutTime) {
    const AudioAsset* asset = GetAudioAssetByID(soundId);
    // The 0 for an unknown id has no effect, as StopSound returns before using it.
    StopSound(soundId, asset ? OrLibrary(fadeOutTime, asset->advanced.FadeOut) : 0);
}

void SoundPoolManager::StopSoundAtTransform(const Ref<Node>& parent, float fadeOutTime) {
    for (const auto& event : pool_.Steady()) {
        // An empty parent must match nothing, or it would find emitters that have no parent
        // themselves.
        if (!parent || event->source->Owner().Parent() != parent) continue;
        if (event->source->IsPlaying()) Stop(event, fadeOutTime);
        // Done at once, even when a fade-out has only begun, so the sound can finish fading if the
        // node it followed is destroyed.
        return pool_.BringHome(*event->source);
    }
    NoteMissing("Transform Parent Source", parent ? parent->Name() : "");
}

void SoundPoolManager::ForceStopSound(const Ref<SoundSource>& source) {
    if (source) source->Stop();
}

bool SoundPoolManager::isPlaying(const std::string& soundId) {
    return GetAudioAssetByID(soundId) &&
           std::ranges::any_of(pool_.Steady(), [&](const auto& event) { return event->soundId == soundId; });
}

// Expects an event whose source still exists. The emitter is not freed here; the next Recycle does
// that once the source is silent.
void SoundPoolManager::Stop(const std::shared_ptr<AudioEvent>& event, float fadeOutTime) {
    if (fadeOutTime <= 0) return event->source->Stop();
    // A fade-in still running would write the volume in the same frames as the fade-out.
    event->fade.Stop();
    // The stopped routine no longer reaches the line that clears this flag, and Recycle would hold
    // on to the emitter for as long as it is set.
    event->isFadingIn = false;
    event->fade = Start(FadeOut(event, fadeOutTime));
}

// Shares ownership of the event, so the event outlasts its removal from the pool. The source can
// vanish with its parent between two frames and is tested after each wait.
Routine SoundPoolManager::FadeIn(std::shared_ptr<AudioEvent> event, float target, float seconds) {
    event->isFadingIn = true;
    for (float elapsed = 0; elapsed < seconds && target > 0 && event->source; elapsed += Time::Delta()) {
        // A fade to 0.8 over 2 seconds is at 0.2 after half a second. The exact target is set
        // after the loop, as the last frame seldom falls on the end.
        event->source->Volume = target * elapsed / seconds;
        co_await NextFrame();
    }
    event->isFadingIn = false;
    if (event->source) event->source->Volume = target;
}

Routine SoundPoolManager::FadeOut(std::shared_ptr<AudioEvent> event, float seconds) {
    // Never cleared, because Take makes a new event for each loan. From here on Steady leaves this
    // one out.
    event->isFadingOut = true;
    // Starting from the current volume avoids a jump when a fade-in is cut short: stopped at 0.2,
    // it falls from 0.2. At 0 the loop is skipped and the source stops immediately.
    const float from = event->source->Volume;
    for (float elapsed = 0; elapsed < seconds && from > 0 && event->source; elapsed += Time::Delta()) {
        event->source->Volume = from * (1 - elapsed / seconds);
        co_await NextFrame();
    }
    if (!event->source) co_return;
    event->source->Volume = 0;
    // Makes the source silent for Recycle, which would otherwise keep a looping sound's emitter on
    // loan.
    event->source->Stop();
    event->source->Clip = nullptr;
}

}  // namespace hoplark
