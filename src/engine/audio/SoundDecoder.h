#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct stb_vorbis;

namespace hoplark {

/// Reads a compressed sound file piece by piece. A file that cannot be read has no length and no samples.
class SoundDecoder {
public:
    explicit SoundDecoder(const std::filesystem::path& file);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    float Length() const { return length_; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }

    void Seek(double seconds);
    /// The next so many seconds, with the channels interleaved; less at the end of the file.
    std::vector<int16_t> Read(float seconds);

private:
    stb_vorbis* file_;
    float length_ = 0;
    int rate_ = 0;
    int channels_ = 1;
};

}  // namespace hoplark
