#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/System.h"

namespace hoplark {

class Node;
class SoundSource;

/// One playing of a clip, as the game sees it.
struct Playback {
    Asset<SoundClip> clip;
    Ref<SoundSource> source;  ///< gives volume, pitch and place, if there is one
    bool oneShot = false;
    float volume = 1;
    float pitch = 1;
    std::optional<Vec3> position;
    bool ofControl = false;

    double time = 0;  ///< seconds into the clip
    bool paused = false;
    bool jumped = false;  ///< the time was set, and the mixer has yet to follow
    bool ended = false;
    Mixer::VoiceId voice = 0;
};

/// Moves every playback on by a frame, and has the mixer, if there is one, follow. Game code uses `Audio`.
class AudioSystem : public System {
public:
    float Volume = 1;
    float ControlVolume = 1;
    bool Paused = false;

    static AudioSystem& Current();

    /// Whether the output could be opened.
    bool Open(Mixer::Output output);
    std::shared_ptr<Playback> Begin(Playback playback);
    std::vector<Vec2> TakeMix();
    /// Plays sound that is queued as it goes, such as a film's, apart from the playbacks; 0 when nothing sounds.
    Mixer::VoiceId StartQueue(std::shared_ptr<SampleQueue> queue, float volume = 1);
    void StopQueue(Mixer::VoiceId voice);

    void Run(Stage stage) override;
    /// A film's sound, and what already sounds, goes on while a film holds the game.
    bool RunsWhileHeld() const override { return true; }

private:
    VoiceSettings SettingsOf(const Playback& playback, const Node* ears) const;
    void Sound(Playback& playback, const VoiceSettings& settings);
    void Advance(Playback& playback, const VoiceSettings& settings);

    std::unique_ptr<Mixer> mixer_;
    std::vector<std::shared_ptr<Playback>> playbacks_;
};

}  // namespace hoplark
