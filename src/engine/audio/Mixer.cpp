/*
 * Plays sounds through OpenAL, on the default device or into memory. Each voice plays a whole
 * decoded buffer, a file streamed in pieces, or a queue that others fill. `Start` only prepares a
 * voice; `Update`, called once a frame, sets it going, feeds it, pauses or resumes it and drops it
 * when it is over. For a loopback, `Update` also renders that frame's share of sound.
 */
#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundDecoder.h"

namespace hoplark {
namespace {

constexpr float kLongestKept = 6;      ///< seconds; a longer clip is streamed
constexpr float kPieceSeconds = 0.2f;  ///< of a stream, decoded in one frame
// 12 pieces of 0.2 s are 2.4 s of sound. `Feed` adds at most one a frame, so a stream builds this
// up over its first frames.
constexpr int kPiecesAhead = 12;       ///< enough to play through a scene load
constexpr int kSamplesPerFrame = Audio::kLoopbackRate / 60;

/// The filter is set by its gain at a fixed frequency: this is what a two-pole low-pass leaves there.
float TrebleGain(float cutoff) {
    constexpr float kReferenceHertz = 5000;
    // A cutoff of 5000 gives 1 / sqrt(2), about 0.71, and one of 500 about 0.01. The floor of 10
    // keeps a cutoff of zero from dividing by it.
    return 1 / std::sqrt(1 + std::pow(kReferenceHertz / std::max(cutoff, 10.f), 4.f));
}

// The caller owns the buffer and has to delete it.
ALuint MakeBuffer(const SoundDecoder& decoder, const std::vector<int16_t>& samples) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), decoder.Rate());
    return buffer;
}

/// The system's sound libraries fill standard error with complaints when there is no sound card.
ALCdevice* OpenDeviceQuietly() {
    // Standard error is kept aside under a second descriptor and put back after the open. Until
    // then the whole process writes it to nowhere.
    const int errors = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(errors, STDERR_FILENO);
    close(nowhere);
    close(errors);
    return device;
}

/// One clip on its way to the device.
class Voice {
public:
    Voice(ALuint buffer, double from) : Voice() {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(from));
    }

    Voice(const std::filesystem::path& file, double from) : Voice() {
        // The private constructor has finished by now, so if opening the file throws, the
        // destructor still runs and frees the source and the filter.
        stream_.emplace(file);
        if (from > 0) stream_->Seek(from);
    }

    explicit Voice(std::shared_ptr<SampleQueue> queue) : Voice() { queue_ = std::move(queue); }

    ~Voice() {
        alSourceStop(source_);
        // A source that has been stopped counts its queued pieces as played, so they can all go. A
        // whole buffer is left alone: it belongs to the mixer and may serve other voices.
        if (stream_ || queue_) DropPlayedPieces();
        alDeleteSources(1, &source_);
        alDeleteFilters(1, &filter_);
    }

    void Change(const VoiceSettings& settings) {
        settings_ = settings;
        alSourcef(source_, AL_GAIN, settings.gain);
        alSourcef(source_, AL_PITCH, settings.pitch);
        // A point on the unit circle in front of the listener: a pan of 0.8 gives (0.8, 0, -0.6).
        // The pan has to lie within -1 to 1 for the root to exist.
        alSource3f(source_, AL_POSITION, settings.pan, 0, -std::sqrt(1 - settings.pan * settings.pan));
        // Looping a queue would repeat the pieces now in it, so a stream goes back to its start in
        // `Feed` instead.
        alSourcei(source_, AL_LOOPING, settings.loop && !stream_ && !queue_);
        alFilterf(filter_, AL_LOWPASS_GAINHF, settings.cutoff ? TrebleGain(*settings.cutoff) : 1);
        // A source takes a copy of the filter's values when it is attached, so each change needs
        // attaching again.
        alSourcei(source_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
    }

    /// False once there is nothing more to play.
    bool Update() {
        // Asked first: a stream that stopped after it was fed would start again with pieces that it has played.
        const ALint state = Get(AL_SOURCE_STATE);
        if (stream_) Feed();
        if (queue_) FeedFromQueue();
        // A queue may run dry while more is on its way, so it also needs `Finished`. A stream is
        // over when feeding left nothing queued. A state of `AL_NONE` is what `Get` gives when
        // there is no source.
        const bool over = queue_    ? queue_->Finished && queue_->Samples.empty() && Get(AL_BUFFERS_QUEUED) == 0
                          : stream_ ? Get(AL_BUFFERS_QUEUED) == 0
                                    : state == AL_STOPPED || state == AL_NONE;
        if (over) return false;
        if (settings_.paused && state == AL_PLAYING) alSourcePause(source_);
        // Starts new voices, resumes paused ones and restarts those that ran out of pieces before
        // more came.
        if (!settings_.paused && state != AL_PLAYING) alSourcePlay(source_);
        return true;
    }

private:
    Voice() {
        alGenSources(1, &source_);
        // Positions count from the listener, as `Change` gives them.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alGenFilters(1, &filter_);
        alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }

    ALint Get(ALenum what) const {
        ALint value = 0;
        alGetSourcei(source_, what, &value);
        return value;
    }

    void DropPlayedPieces() {
        for (int played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            // A buffer cannot be deleted while it is queued, so it is taken off first.
            alSourceUnqueueBuffers(source_, 1, &buffer);
            alDeleteBuffers(1, &buffer);
        }
    }

    void Feed() {
        DropPlayedPieces();
        if (!source_ || Get(AL_BUFFERS_QUEUED) >= kPiecesAhead) return;
        std::vector<int16_t> samples = stream_->Read(kPieceSeconds);
        // The end of the file was reached: a looping stream reads on from the start. If that gives
        // nothing either, no piece is added.
        if (samples.empty() && settings_.loop) {
            stream_->Seek(0);
            samples = stream_->Read(kPieceSeconds);
        }
        if (samples.empty()) return;
        const ALuint buffer = MakeBuffer(*stream_, samples);
        alSourceQueueBuffers(source_, 1, &buffer);
    }

    /// Hands the device what has come, in pieces, so that the played ones can go.
    void FeedFromQueue() {
        DropPlayedPieces();
        // Samples are left and right in turn, hence the 2: a rate of 48000 gives 9600 pairs, 19200
        // values. Whole pairs keep the channels from changing sides.
        const auto pieceSamples = static_cast<size_t>(queue_->Rate * kPieceSeconds) * 2;
        while (source_ && !queue_->Samples.empty() && Get(AL_BUFFERS_QUEUED) < kPiecesAhead) {
            const size_t count = std::min(pieceSamples, queue_->Samples.size());
            const std::vector<int16_t> samples(queue_->Samples.begin(), queue_->Samples.begin() + count);
            queue_->Samples.erase(queue_->Samples.begin(), queue_->Samples.begin() + count);
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(count * sizeof(int16_t)),
                         queue_->Rate);
            alSourceQueueBuffers(source_, 1, &buffer);
        }
    }

    ALuint source_ = 0;  ///< stays 0 when the device has no more voices
    ALuint filter_ = 0;
    std::optional<SoundDecoder> stream_;
    std::shared_ptr<SampleQueue> queue_;
    VoiceSettings settings_;
};

class DeviceMixer final : public Mixer {
public:
    DeviceMixer(ALCdevice* device, ALCcontext* context, Output output)
        : device_(device), context_(context), output_(output) {
        alcMakeContextCurrent(context_);
        // The gain already carries the distance, so OpenAL must not weaken the sound again.
        alDistanceModel(AL_NONE);
    }

    ~DeviceMixer() override {
        // Voices go first, since a buffer in use by a source cannot be deleted, and all of it
        // while the context is still current.
        voices_.clear();
        for (const auto& [file, buffer] : kept_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId Start(const SoundClip& clip, double from, const VoiceSettings& settings) override {
        // A clip of exactly 6 s is still kept whole.
        auto voice = clip.Length > kLongestKept ? std::make_unique<Voice>(clip.File, from)
                                                : std::make_unique<Voice>(Kept(clip), from);
        voice->Change(settings);
        // Ids start at 1, which leaves 0 to mean no voice.
        voices_[++lastId_] = std::move(voice);
        return lastId_;
    }

    VoiceId Start(std::shared_ptr<SampleQueue> queue, const VoiceSettings& settings) override {
        auto voice = std::make_unique<Voice>(std::move(queue));
        voice->Change(settings);
        voices_[++lastId_] = std::move(voice);
        return lastId_;
    }

    void Change(VoiceId voice, const VoiceSettings& settings) override {
        if (const auto found = voices_.find(voice); found != voices_.end()) found->second->Change(settings);
    }

    // An id that is unknown, or whose voice has ended by itself, is passed over, as in `Change`.
    void Stop(VoiceId voice) override { voices_.erase(voice); }

    void Update(float volume) override {
        alListenerf(AL_GAIN, volume);
        std::erase_if(voices_, [](const auto& entry) { return !entry.second->Update(); });
        if (output_ != Output::Loopback) return;
        // Adds 48000 / 60 = 800 stereo samples a frame, which pile up until `TakeMix` empties the
        // list.
        mix_.resize(mix_.size() + kSamplesPerFrame);
        alcRenderSamplesSOFT(device_, &mix_[mix_.size() - kSamplesPerFrame], kSamplesPerFrame);
    }

    std::vector<Vec2> TakeMix() override { return std::exchange(mix_, {}); }

private:
    ALuint Kept(const SoundClip& clip) {
        // A new entry starts as 0 and is filled on first use. Each file is decoded once, and its
        // buffer is shared by its voices until the mixer closes.
        ALuint& buffer = kept_[clip.File];
        if (!buffer) {
            SoundDecoder decoder(clip.File);
            buffer = MakeBuffer(decoder, decoder.Read(clip.Length));
        }
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    Output output_;
    std::map<std::filesystem::path, ALuint> kept_;
    std::map<VoiceId, std::unique_ptr<Voice>> voices_;
    VoiceId lastId_ = 0;
    std::vector<Vec2> mix_;
};

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(Output output) {
    const bool loopback = output == Output::Loopback;
    // A loopback needs none of the system's sound servers, and looking for them is slow and noisy.
    if (loopback) setenv("ALSOFT_DRIVERS", "null", 0);
    // The last argument, 0, leaves a value already set in the environment in force.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : OpenDeviceQuietly();
    if (!device) return nullptr;

    // Pairs of name and value, ended by 0. Two float channels match the `Vec2` that `Update`
    // renders into.
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             Audio::kLoopbackRate,
                             0};
    ALCcontext* context = alcCreateContext(device, loopback ? format : nullptr);
    if (!context) {
        // Until a `DeviceMixer` takes it over, the device has to be closed by hand.
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<DeviceMixer>(device, context, output);
}

}  // namespace hoplark
