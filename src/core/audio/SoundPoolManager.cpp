/*
 * Sets up and maintains the sound pool: the library of sounds by id, the emitters, the two volumes
 * and the debug overlay. Prepare does the set-up once, from OnCreate or from whichever lookup or
 * volume call comes first, so other components may use the pool before its own OnCreate. OnDisable
 * empties the library and the emitters, and OnEnable fills the library again. While enabled, a
 * routine keeps returning finished emitters, and volume changes are passed on to the sounds that
 * are already playing.
 */
#include "core/audio/SoundPoolManager.h"

#include "core/audio/CameraMount.h"
#include "engine/audio/Audio.h"
#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

// Also the longest time that a finished sound goes on holding its emitter.
constexpr float kRecycleSeconds = 0.5f;

std::string SettingOf(VolumeCategory category) {
    return category == VolumeCategory::MUSIC ? "MusicVolume" : "FxVolume";
}

float StoredVolume(VolumeCategory category) {
    return StoredSettings::Current().GetFloat(SettingOf(category), 1);
}

}  // namespace

void cDebugging::Describe(Schema<cDebugging>& type) {
    type.Field("Enabled", &cDebugging::Enabled)
        .Field("MuteAll", &cDebugging::MuteAll)
        .Field("Pos", &cDebugging::Pos)
        .Field("Siz", &cDebugging::Siz)
        .Field("TextSize", &cDebugging::TextSize);
}

void SoundPoolManager::Describe(Schema<SoundPoolManager>& type) {
    type.Field("MakeChildOfCamera", &SoundPoolManager::MakeChildOfCamera)
        .Field("audioPoolSize", &SoundPoolManager::audioPoolSize)
        .Field("Categories", &SoundPoolManager::Categories)
        .Field("DSettings", &SoundPoolManager::DSettings)
        .Action(
            "PlaySoundPushed", +[](SoundPoolManager& pool, std::string id) { pool.PlaySoundPushed(id); })
        .Action(
            "StopSoundPushed", +[](SoundPoolManager& pool, std::string id) { pool.StopSoundPushed(id); })
        .Action("FadeVolumeSoundPool", &SoundPoolManager::FadeVolumeSoundPool);
}

Ref<SoundPoolManager> SoundPoolManager::GetInstance() {
    Ref<SoundPoolManager>& instance = World::Current().Service<Shared>().instance;
    // Needed for callers that come before OnCreate, and after OnDisable has cleared the reference.
    if (!instance) instance = Scenes::Find<SoundPoolManager>();
    return instance;
}

void SoundPoolManager::CheckContent(const Value& fields) {
    std::set<std::string> ids;
    for (const auto& group : Categories) {
        for (const AudioAsset& asset : group.sounds) {
            // FillLibrary keeps the first entry of an id, so a second one could never be played.
            if (!ids.insert(asset.id).second) fields.Fail("the sound id '" + asset.id + "' is used twice");
            if (asset.audioFile.empty()) fields.Fail("the sound id '" + asset.id + "' has no clip");
        }
    }
}

void SoundPoolManager::OnCreate() {
    World::Current().Service<Shared>().instance = this;
    // Has to come before mounting, because it finds the camera.
    Prepare();
    if (MakeChildOfCamera) MountOn(Owner(), mainCam);
}

void SoundPoolManager::Prepare() {
    // Set before the work and never reset, so after a disable it is OnEnable, not this method,
    // that refills the library.
    if (std::exchange(prepared_, true)) return;
    mainCam = MainCameraNode();
    FillLibrary();
    pool_.Create(audioPoolSize);
    fxVolume = StoredVolume(VolumeCategory::SOUND_FX);
    musicVolume = StoredVolume(VolumeCategory::MUSIC);
    Audio::SetControlVolume(fxVolume);
}

void SoundPoolManager::FillLibrary() {
    for (const auto& group : Categories) {
        for (const AudioAsset& asset : group.sounds) soundLib.emplace(asset.id, asset);
    }
}

void SoundPoolManager::OnEnable() {
    // The pool rides on a camera, and goes off and on with it.
    if (soundLib.empty()) FillLibrary();
    // Without the check, enabling again while the loop still runs would start a second one.
    if (!recycling_.IsRunning()) recycling_ = Start(KeepRecycling());
}

Routine SoundPoolManager::KeepRecycling() {
    for (;;) {
        pool_.Recycle();
        co_await Seconds(kRecycleSeconds);
    }
}

void SoundPoolManager::OnFrame() {
    if (DSettings.Enabled) Audio::SetVolume(DSettings.MuteAll ? 0 : globalVolume);
}

void SoundPoolManager::OnGui() {
    if (!DSettings.Enabled) return;
    const Vec2 percent = Screen::Size() / 100.f;
    // Both sides use the larger percentage, so equal values give a square. On a 1920 by 1080
    // screen the defaults give 192 by 192 pixels, centred on (1536, 216), with the corner at
    // (1440, 120).
    const Vec2 size = DSettings.Siz * std::max(percent.x, percent.y);
    const Vec2 corner = DSettings.Pos * percent - size / 2.f;
    DSettings.DisplayRect = Rect::Between(corner, corner + size);
    Gui::TextArea(DSettings.DisplayRect, DSettings.ErrorList);
}

void SoundPoolManager::OnDisable() {
    soundLib.clear();
    // The pool is now without free emitters, so Take creates new ones when sounds are played
    // again.
    pool_.Clear();
    Ref<SoundPoolManager>& instance = World::Current().Service<Shared>().instance;
    // Another pool may have registered itself in the meantime, and its entry must stay.
    if (instance.Is(this)) instance = nullptr;
}

// The pointer leads into soundLib and is valid only until OnDisable clears it, so it must not be
// stored. An unknown id gives null without a note on the overlay; Require adds one.
const AudioAsset* SoundPoolManager::GetAudioAssetByID(const std::string& IDName) {
    Prepare();
    const auto found = soundLib.find(IDName);
    return found == soundLib.end() ? nullptr : &found->second;
}

Asset<SoundClip> SoundPoolManager::GetAudioClipByID(const std::string& IDName) {
    const AudioAsset* asset = GetAudioAssetByID(IDName);
    return asset ? asset->GetAudioClip() : nullptr;
}

// An unknown id leaves the source as it was. The source does not belong to the pool, so later
// volume changes do not reach it.
void SoundPoolManager::SetAudioSource(const std::string& IDName, const Ref<SoundSource>& audioSource) {
    const AudioAsset* asset = GetAudioAssetByID(IDName);
    if (!asset) return;
    audioSource->Clip = asset->GetAudioClip();
    audioSource->Volume = asset->advanced.volume * CategoryVolume(*asset);
    audioSource->Pitch = asset->advanced.pitch;
}

const AudioAsset* SoundPoolManager::Require(const std::string& soundId) {
    const AudioAsset* asset = GetAudioAssetByID(soundId);
    if (!asset) NoteMissing("soundId", soundId);
    return asset;
}

void SoundPoolManager::NoteMissing(std::string_view what, std::string_view name) {
    if (DSettings.Enabled) DSettings.ErrorList += fmt::format("\n {}: {} not found!", what, name);
}

float SoundPoolManager::CategoryVolume(const AudioAsset& asset) const {
    return asset.advanced.category == SoundCategory::SOUND_FX ? fxVolume : musicVolume;
}

float SoundPoolManager::GetVolume(VolumeCategory category) {
    Prepare();
    if (category == VolumeCategory::MUSIC) return musicVolume;
    return category == VolumeCategory::SOUND_FX ? fxVolume : 0;
}

void SoundPoolManager::SetVolume(VolumeCategory category, float volume, bool save) {
    if (category != VolumeCategory::MUSIC && category != VolumeCategory::SOUND_FX) return;
    // Must come before the assignment, or a later first Prepare would overwrite the new volume
    // with the stored one.
    Prepare();
    (category == VolumeCategory::MUSIC ? musicVolume : fxVolume) = volume;
    // Fades pass false, so that the player's own choice stays stored for the way back.
    if (save) StoredSettings::Current().SetFloat(SettingOf(category), volume);
    Audio::SetControlVolume(fxVolume);
    ChangeActiveVolume(category, volume);
}

// Works out each volume anew from the library instead of scaling the current one, so a sound can
// come back from 0. A library volume of 0.5 under a new category volume of 0.4 gives 0.2. Sounds
// that are fading out are left alone, as their routine sets their volume.
void SoundPoolManager::ChangeActiveVolume(VolumeCategory category, float volume) {
    for (const auto& event : pool_.Steady()) {
        const AudioAsset* asset = GetAudioAssetByID(event->soundId);
        // The cast relies on both enums giving effects and music the same numbers.
        if (asset && asset->advanced.category == static_cast<SoundCategory>(category)) {
            event->source->Volume = asset->advanced.volume * volume;
        }
    }
}

void SoundPoolManager::FadeVolumeSoundPool(bool fadeOut, float inTimeSeconds) {
    // Two fades at once would overwrite each other's volumes in every frame.
    if (!poolFade_.IsRunning()) poolFade_ = Start(FadePool(fadeOut, inTimeSeconds));
}

Routine SoundPoolManager::FadePool(bool fadeOut, float seconds) {
    // The stored volumes are the full level in both directions, since the current ones may be 0
    // after a fade-out.
    const float defaultFX = StoredVolume(VolumeCategory::SOUND_FX);
    const float defaultMUSIC = StoredVolume(VolumeCategory::MUSIC);
    for (float done = 0; done < 1;) {
        // A fade-out over 2 seconds with frames of 0.5 passes through the levels 0.75, 0.5, 0.25
        // and 0. The cap makes the last step land exactly on the end, and a time of 0 or less gets
        // there in one step.
        done = seconds > 0 ? std::min(1.f, done + Time::Delta() / seconds) : 1;
        const float level = fadeOut ? 1 - done : done;
        SetVolume(VolumeCategory::SOUND_FX, defaultFX * level, false);
        SetVolume(VolumeCategory::MUSIC, defaultMUSIC * level, false);
        co_await NextFrame();
    }
}

}  // namespace hoplark
