#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

/// One picture of a film and the moment it is due, in seconds from the film's start.
struct FilmPicture {
    Bitmap Pixels;  ///< rows from the bottom up
    double Time = 0;
};

/// What a film is to be turned into: pictures no larger than the screen needs, and sound at the mixer's rate.
struct FilmFormat {
    int MaxWidth = 1280;
    int MaxHeight = 720;
    int SampleRate = 48000;  ///< of the sound, which always comes as interleaved stereo
};

/// Reads a film from a file or from bytes already fetched, and gives its pictures in order and its sound, as far as
/// the caller asks. It decodes on the caller's thread and keeps only what has been decoded and not yet taken. A film
/// that cannot be read, or stops before its length, ends with a failure that says why; it never hangs.
class FilmDecoder {
public:
    /// Nothing, with `failure` set, when the film cannot be opened or holds no picture.
    static std::unique_ptr<FilmDecoder> OpenFile(const std::filesystem::path& file, const FilmFormat& format,
                                                 std::string& failure);
    static std::unique_ptr<FilmDecoder> OpenBytes(std::string bytes, const FilmFormat& format, std::string& failure);
    ~FilmDecoder();
    FilmDecoder(const FilmDecoder&) = delete;
    FilmDecoder& operator=(const FilmDecoder&) = delete;

    /// Seconds, as the film says; 0 when it does not.
    double Length() const { return length_; }
    bool HasSound() const { return hasSound_; }
    /// Of the pictures as they are given, already scaled.
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }

    /// The next picture, decoding as far as needed; nothing at the end.
    std::optional<FilmPicture> NextPicture();
    /// Seconds of the next picture without taking it; nothing at the end.
    std::optional<double> PeekPictureTime();
    /// Decodes until the sound reaches `seconds` from the start, or the film ends, and hands over what has come.
    std::vector<int16_t> SoundUntil(double seconds);

    /// Everything has been read: the pictures and sound already decoded are all there is.
    bool Ended() const { return ended_; }
    /// Why the film ended early or could not be read; empty while it reads well.
    const std::string& Failure() const { return failure_; }

private:
    struct Codecs;

    FilmDecoder();
    static std::unique_ptr<FilmDecoder> Open(std::unique_ptr<FilmDecoder> film, const std::string& name,
                                             const FilmFormat& format, std::string& failure);
    /// Reads and decodes one piece of the film; false once it has ended.
    bool ReadPiece();
    void Drain(int stream);
    void Finish();
    void Fail(std::string why);
    double SoundSeconds() const;

    std::unique_ptr<Codecs> codecs_;
    std::string bytes_;
    std::string name_;
    FilmFormat format_;
    double length_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool hasSound_ = false;
    double pictureTime_ = 0;  ///< of the last picture decoded
    std::deque<FilmPicture> pictures_;
    std::vector<int16_t> sound_;
    int64_t soundFrames_ = 0;  ///< stereo frames decoded since the start
    bool ended_ = false;
    std::string failure_;
};

}  // namespace hoplark
