/*
 * Wraps one stb_vorbis handle for its whole life; the handle is null when the file would not open,
 * and seeking and reading then do nothing.
 */
#include "engine/audio/SoundDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>

namespace hoplark {

SoundDecoder::SoundDecoder(const std::filesystem::path& file)
    : file_(stb_vorbis_open_filename(file.c_str(), nullptr, nullptr)) {
    if (!file_) return;
    const stb_vorbis_info info = stb_vorbis_get_info(file_);
    rate_ = static_cast<int>(info.sample_rate);
    channels_ = std::min(info.channels, 2);
    length_ = stb_vorbis_stream_length_in_seconds(file_);
}

SoundDecoder::~SoundDecoder() {
    if (file_) stb_vorbis_close(file_);
}

void SoundDecoder::Seek(double seconds) {
    if (file_) stb_vorbis_seek(file_, static_cast<unsigned>(seconds * rate_));
}

std::vector<int16_t> SoundDecoder::Read(float seconds) {
    if (!file_) return {};
    // Counts values, not frames: half a second of stereo at 44100 Hz is 22050 frames, so 44100
    // values.
    const int room = static_cast<int>(std::ceil(seconds * rate_)) * channels_;
    std::vector<int16_t> samples(room);
    const int frames = stb_vorbis_get_samples_short_interleaved(file_, channels_, samples.data(), room);
    // stb_vorbis returns frames per channel, hence the factor; at the end of the file this leaves
    // an empty vector.
    samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    return samples;
}

}  // namespace hoplark
