#pragma once

#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace hoplark {

struct Playback;

/// How a sound in the world grows quieter beyond its source's `MinDistance`.
enum class Rolloff {
    Inverse,  ///< half as loud at twice the distance, and no quieter beyond `MaxDistance`
    Linear,   ///< silent at `MaxDistance`
};

/// Plays a clip from its node. The fields may change while it plays; a change of `Clip` ends what was playing, and so
/// does disabling the source.
class SoundSource : public Component {
public:
    Asset<SoundClip> Clip;
    float Volume = 1;  ///< 0 to 1; more counts as 1
    float Pitch = 1;   ///< a factor on the speed too
    bool Loop = false;
    bool Mute = false;
    bool PlayOnEnable = false;
    float SpatialBlend = 0;  ///< 0 sounds the same everywhere, 1 sounds from the node
    Rolloff Falloff = Rolloff::Inverse;
    float MinDistance = 1;
    float MaxDistance = 500;

    static void Describe(Schema<SoundSource>& type);

    /// Goes on after a pause, or else starts the clip anew. A source that is not live stays silent.
    void Play();
    void Pause();
    /// Ends the one-shots too.
    void Stop();
    /// Plays a clip once over whatever else is playing, at the source's volume times `volume`.
    void PlayOneShot(const Asset<SoundClip>& clip, float volume = 1);

    /// True for a one-shot too; false during the source's own pause.
    bool IsPlaying() const;
    /// Seconds into the clip; 0 once it has ended or was stopped.
    float Time() const;
    /// On a stopped source, sets where the next `Play` begins.
    void SetTime(float seconds);

    bool WakesFirst() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The playback of `Clip`, while it is playing or paused.
    Playback* Current() const;

    std::shared_ptr<Playback> playback_;
    std::vector<std::shared_ptr<Playback>> oneShots_;
    float startAt_ = 0;
};

/// Muffles the sources on its node while it is enabled.
class LowPassFilter : public Component {
public:
    float Cutoff = 5000;  ///< hertz

    static void Describe(Schema<LowPassFilter>& type);
};

/// The player's ears. The first live one hears the sounds in the world.
class SoundListener : public Component {};

}  // namespace hoplark
