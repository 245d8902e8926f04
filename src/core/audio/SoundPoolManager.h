#pragma once

#include <unordered_map>

#include "core/audio/AudioAsset.h"
#include "core/audio/EmitterPool.h"
#include "engine/math/Geometry.h"

namespace hoplark {

/// One of the player's two volumes.
enum class VolumeCategory { SOUND_FX, MUSIC };

/// The sound pool's overlay, which lists the sounds that were asked for and not found.
struct cDebugging {
    bool Enabled = false;
    bool MuteAll = false;
    Vec2 Pos{80, 20};  ///< the centre, in percent of the screen
    Vec2 Siz{10, 10};  ///< in percent of the screen's longer side
    float TextSize = 0;
    Rect DisplayRect;
    std::string ErrorList;

    static void Describe(Schema<cDebugging>& type);
};

/// Plays the game's effects and music by id, under the player's volumes. Each scene that makes sound has one.
/// The play operations return the emitter's source, or nothing for an unknown id.
class SoundPoolManager : public Component {
public:
    /// As a volume, a pitch or a fade time: the library's own.
    static constexpr float kFromLibrary = -1;

    bool MakeChildOfCamera = true;
    int audioPoolSize = 16;
    std::vector<hoplark::Categories> Categories;
    cDebugging DSettings;

    static void Describe(Schema<SoundPoolManager>& type);
    /// Empty when the scene has none.
    static Ref<SoundPoolManager> GetInstance();

    Ref<SoundSource> PlaySoundAtPosition(const std::string& soundId, Vec3 worldPos, float volume = kFromLibrary,
                                         float pitch = kFromLibrary, bool loop = false, float fadeInTime = kFromLibrary,
                                         const Ref<Node>& parent = {}, bool isPersistant = false, bool autoPlay = true,
                                         bool is3D = true);
    Ref<SoundSource> PlaySound2D(const std::string& soundId, float volume, float pitch = 1, bool loop = false,
                                 float fadeInTime = 0, const Ref<Node>& parent = {}, bool isPersistant = false,
                                 bool autoPlay = true);
    /// Plays a sound as the library defines it. It loops if the library says so, whatever `loop` is.
    Ref<SoundSource> PlaySoundPushed(const std::string& soundId, float volume = kFromLibrary,
                                     float pitch = kFromLibrary, bool loop = false, float fadeInTime = kFromLibrary,
                                     const Ref<Node>& parent = {}, bool isPersistant = false, bool autoPlay = true);
    void playSoundDelayed(const std::string& soundId, float volume, float delay, float pitch = 1, bool loop = false,
                          float fadeInTime = 0, const Ref<Node>& parent = {}, bool isPersistant = false,
                          bool autoPlay = true);
    /// Takes no emitter, and so cannot be stopped.
    void PlaySoundGlobal(const std::string& soundId, float volume);
    Ref<SoundSource> PlaySoundExternal(const Asset<SoundClip>& clip, Vec3 worldPos, float volume, float pitch = 1,
                                       bool loop = false, float fadeInTime = 0, const Ref<Node>& parent = {},
                                       bool isPersistant = false, bool autoPlay = true);

    /// Stops the oldest playing sound of this id.
    void StopSound(const std::string& soundId, float fadeOutTime = 0);
    void StopSoundPushed(const std::string& soundId, float fadeOutTime = kFromLibrary);
    /// Stops the oldest sound that follows `parent`, and takes its emitter back.
    void StopSoundAtTransform(const Ref<Node>& parent, float fadeOutTime = 0);
    void ForceStopSound(const Ref<SoundSource>& source);
    /// False from the start of a fade-out, but true for up to half a second after a sound has ended.
    bool isPlaying(const std::string& soundId);

    const AudioAsset* GetAudioAssetByID(const std::string& IDName);
    Asset<SoundClip> GetAudioClipByID(const std::string& IDName);
    /// Gives the caller's own source the clip, volume and pitch of a sound.
    void SetAudioSource(const std::string& IDName, const Ref<SoundSource>& audioSource);

    float GetVolume(VolumeCategory category);
    void SetVolume(VolumeCategory category, float volume, bool save = true);
    void ChangeActiveVolume(VolumeCategory category, float volume);
    /// Takes both volumes to 0, or from there back to the stored ones. Ignored while such a fade runs.
    void FadeVolumeSoundPool(bool fadeOut, float inTimeSeconds);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;
    void CheckContent(const Value& fields) override;

private:
    struct Shared {
        Ref<SoundPoolManager> instance;
    };

    struct Request {
        Asset<SoundClip> clip;
        Vec3 position;
        float volume, pitch;
        bool loop;
        float fadeInTime;
        Ref<Node> parent;
        bool persistant, autoPlay;
    };

    /// Builds the library and the emitters and reads the volumes, once.
    void Prepare();
    void FillLibrary();
    /// Notes an unknown id on the overlay.
    const AudioAsset* Require(const std::string& soundId);
    void NoteMissing(std::string_view what, std::string_view name);
    float CategoryVolume(const AudioAsset& asset) const;
    Vec3 CameraPosition();

    Ref<SoundSource> Play(const std::string& soundId, const Request& request);
    void Stop(const std::shared_ptr<AudioEvent>& event, float fadeOutTime);
    Routine KeepRecycling();
    Routine FadeIn(std::shared_ptr<AudioEvent> event, float target, float seconds);
    Routine FadeOut(std::shared_ptr<AudioEvent> event, float seconds);
    Routine FadePool(bool fadeOut, float seconds);

    std::unordered_map<std::string, AudioAsset> soundLib;
    EmitterPool pool_;
    Ref<Node> mainCam;
    float fxVolume = 1;
    float musicVolume = 1;
    float globalVolume = 1;
    Running recycling_, poolFade_;
    bool prepared_ = false;
};

}  // namespace hoplark
