#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/math/Math.h"

namespace hoplark {

/// How one voice of the mix sounds right now.
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    float pan = 0;                ///< -1 left to 1 right; a stereo clip is not panned
    std::optional<float> cutoff;  ///< hertz
    bool loop = false;
    bool paused = false;
};

/// Sound that arrives while it plays, as a film's does: interleaved stereo. Whoever fills it keeps it a little ahead.
struct SampleQueue {
    int Rate = 48000;
    std::deque<int16_t> Samples;
    bool Finished = false;  ///< nothing more will come: the voice ends when what is queued has played
};

/// The sound device. Short clips are decoded once and kept; long ones are streamed. A voice goes away when its clip
/// ends, after which calls with its id do nothing.
class Mixer {
public:
    enum class Output { Device, Loopback };
    using VoiceId = uint64_t;  ///< never 0

    /// Null when there is no such output.
    static std::unique_ptr<Mixer> Open(Output output);
    virtual ~Mixer() = default;

    virtual VoiceId Start(const SoundClip& clip, double fromSeconds, const VoiceSettings& settings) = 0;
    virtual VoiceId Start(std::shared_ptr<SampleQueue> queue, const VoiceSettings& settings) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;

    /// Once a frame: feeds the streams, and has a loopback mix the frame.
    virtual void Update(float volume) = 0;
    virtual std::vector<Vec2> TakeMix() = 0;
};

}  // namespace hoplark
