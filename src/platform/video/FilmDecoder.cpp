/*
 * Demuxes and decodes a film piece by piece with FFmpeg, only when a caller asks for a picture or
 * for sound. OpenFile and OpenBytes each prepare the input, then share Open, which picks the
 * streams and fixes the output size. From there ReadPiece reads one packet and Drain turns it into
 * entries of two queues, pictures_ and sound_, so asking for one kind also fills the other. At the
 * end of the input Finish empties the decoders, checks the length and drops the whole decoding
 * state, while the queues stay to be taken.
 */
#include "platform/video/FilmDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/video/Decoding.h"

namespace hoplark {
namespace {

// Used both to allocate the buffer and to tell the library its size, so the two agree: 65536
// bytes.
constexpr int kReadBlock = 64 << 10;
/// A film whose pictures stop this much before its length has been cut short.
constexpr double kShortfallSeconds = 0.5;

struct ResamplerFreer {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

/// Films fetched whole are read from memory.
struct ByteReader {
    // Copies at most what is left: with 100 bytes left and 65536 asked for, it gives 100, and the
    // next call reports the end. The end must be AVERROR_EOF, not 0, for the library to take it as
    // such.
    static int Read(void* self, uint8_t* into, int size) {
        auto& film = *static_cast<ByteReader*>(self);
        const int64_t left = static_cast<int64_t>(film.bytes->size()) - film.at;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(into, film.bytes->data() + film.at, count);
        film.at += count;
        return count;
    }

    static int64_t Seek(void* self, int64_t offset, int whence) {
        auto& film = *static_cast<ByteReader*>(self);
        const auto size = static_cast<int64_t>(film.bytes->size());
        // The library also asks for the total size through this call, which must not move the
        // position. AVSEEK_FORCE is only a flag added to `whence`, so it is masked out before each
        // comparison.
        if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE) return size;
        int64_t to = offset;
        if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) to += film.at;
        if ((whence & ~AVSEEK_FORCE) == SEEK_END) to += size;
        if (to < 0 || to > size) return AVERROR(EINVAL);
        film.at = to;
        return to;
    }

    const std::string* bytes = nullptr;
    int64_t at = 0;
};

struct InputFreer {
    void operator()(AVIOContext* input) const {
        // The library may have replaced the buffer it was first given, so the one freed is the one
        // the context holds now. Freeing the context does not free it.
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};

}  // namespace

// Decoding state that lives only until the end of the film; Finish swaps it for an empty one. A
// stream index of -1 means that this kind is not decoded.
struct FilmDecoder::Codecs {
    // Destroyed from the bottom up: the format before the reader that it reads through.
    ByteReader reader;
    std::unique_ptr<AVIOContext, InputFreer> input;
    Decoding::Format format;
    Decoding::Codec pictures;
    Decoding::Codec sound;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler;
    Decoding::PictureConverter converter;
    Decoding::Packet packet = Decoding::NewPacket();
    Decoding::Frame frame = Decoding::NewFrame();
    int pictureStream = -1;
    int soundStream = -1;
    double pictureTimeBase = 0;
    int64_t firstStamp = AV_NOPTS_VALUE;
    int width = 0;
    int height = 0;
};

FilmDecoder::FilmDecoder() : codecs_(std::make_unique<Codecs>()) {}
// Defined here because destroying codecs_ needs the complete Codecs, which the header only
// declares.
FilmDecoder::~FilmDecoder() = default;

std::unique_ptr<FilmDecoder> FilmDecoder::OpenFile(const std::filesystem::path& file, const FilmFormat& format,
                                                   std::string& failure) {
    std::unique_ptr<FilmDecoder> film(new FilmDecoder);
    AVFormatContext* opened = nullptr;
    if (const int error = avformat_open_input(&opened, file.c_str(), nullptr, nullptr); error < 0) {
        failure = fmt::format("cannot open {}: {}", file.filename().string(), Decoding::ErrorText(error));
        return nullptr;
    }
    film->codecs_->format.reset(opened);
    return Open(std::move(film), file.filename().string(), format, failure);
}

std::unique_ptr<FilmDecoder> FilmDecoder::OpenBytes(std::string bytes, const FilmFormat& format, std::string& failure) {
    std::unique_ptr<FilmDecoder> film(new FilmDecoder);
    film->bytes_ = std::move(bytes);
    Codecs& codecs = *film->codecs_;
    // The reader keeps a pointer to bytes_, so the bytes are moved into the film first and must
    // stay there while Codecs is in use.
    codecs.reader.bytes = &film->bytes_;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBlock));
    codecs.input.reset(
        avio_alloc_context(buffer, kReadBlock, 0, &codecs.reader, &ByteReader::Read, nullptr, &ByteReader::Seek));
    AVFormatContext* opened = avformat_alloc_context();
    opened->pb = codecs.input.get();
    // Tells the library that closing the format must leave pb alone, since `input` owns it.
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int error = avformat_open_input(&opened, nullptr, nullptr, nullptr); error < 0) {
        failure = fmt::format("cannot open the film fetched: {}", Decoding::ErrorText(error));
        return nullptr;
    }
    codecs.format.reset(opened);
    return Open(std::move(film), "the film fetched", format, failure);
}

// Expects codecs.format to be opened already. It owns the film while it works, so each failure
// destroys the film along with everything opened for it.
std::unique_ptr<FilmDecoder> FilmDecoder::Open(std::unique_ptr<FilmDecoder> film, const std::string& name,
                                               const FilmFormat& format, std::string& failure) {
    film->name_ = name;
    film->format_ = format;
    Codecs& codecs = *film->codecs_;
    AVFormatContext* input = codecs.format.get();
    if (const int error = avformat_find_stream_info(input, nullptr); error < 0) {
        failure = fmt::format("cannot read {}: {}", name, Decoding::ErrorText(error));
        return nullptr;
    }
    const auto openCodec = [&](AVMediaType kind, int& stream, Decoding::Codec& codec) {
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(input, kind, -1, -1, &decoder, 0);
        // Resetting the index to -1 keeps ReadPiece from matching packets to a decoder that did
        // not open.
        if (stream < 0 || !decoder) return stream = -1, false;
        codec.reset(avcodec_alloc_context3(decoder));
        avcodec_parameters_to_context(codec.get(), input->streams[stream]->codecpar);
        codec->thread_count = 1;  // a film this small decodes in time on one, and in a foreseeable order
        if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return stream = -1, false;
        return true;
    };
    if (!openCodec(AVMEDIA_TYPE_VIDEO, codecs.pictureStream, codecs.pictures)) {
        failure = fmt::format("{} holds no picture that can be read", name);
        return nullptr;
    }
    if (openCodec(AVMEDIA_TYPE_AUDIO, codecs.soundStream, codecs.sound)) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext* resampler = nullptr;
        swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, format.SampleRate, &codecs.sound->ch_layout,
                            codecs.sound->sample_fmt, codecs.sound->sample_rate, 0, nullptr);
        codecs.resampler.reset(resampler);
        // A sound that cannot be converted leaves a silent film, which is still worth showing.
        if (!resampler || swr_init(resampler) < 0) codecs.soundStream = -1;
    }

    const AVStream* pictures = input->streams[codecs.pictureStream];
    codecs.pictureTimeBase = av_q2d(pictures->time_base);
    // Times count from this stamp: with a start of 500 and a time base of 1/1000, stamp 1500 is
    // due at 1.0 s. Without a start time, Drain takes the first stamp it meets.
    if (pictures->start_time != AV_NOPTS_VALUE) codecs.firstStamp = pictures->start_time;
    if (input->duration > 0) film->length_ = static_cast<double>(input->duration) / AV_TIME_BASE;
    const int width = codecs.pictures->width, height = codecs.pictures->height;
    if (width <= 0 || height <= 0) {
        failure = fmt::format("{} gives no size for its pictures", name);
        return nullptr;
    }
    // The tighter limit decides and nothing is enlarged: within 1280 by 720, 1440 by 1440 shrinks
    // by 0.5 to 720 by 720. At 4000 by 2 the height would come to 0, so it is held at 1.
    const double shrink =
        std::min({1.0, static_cast<double>(format.MaxWidth) / width, static_cast<double>(format.MaxHeight) / height});
    codecs.width = std::max(1, static_cast<int>(width * shrink));
    codecs.height = std::max(1, static_cast<int>(height * shrink));
    film->width_ = codecs.width;
    film->height_ = codecs.height;
    film->hasSound_ = codecs.soundStream >= 0;
    return film;
}

std::optional<FilmPicture> FilmDecoder::NextPicture() {
    if (!PeekPictureTime()) return std::nullopt;
    FilmPicture picture = std::move(pictures_.front());
    pictures_.pop_front();
    return picture;
}

std::optional<double> FilmDecoder::PeekPictureTime() {
    while (pictures_.empty() && ReadPiece()) {
    }
    // Checked again because the last ReadPiece returns false even when Finish has just added the
    // pictures the decoder was holding back.
    if (pictures_.empty()) return std::nullopt;
    return pictures_.front().Time;
}

// `seconds` counts from the film's start, not from the last call, since soundFrames_ is not reset
// when the sound is taken. At 48000 Hz, asking for 0.5 and then 1.0 decodes up to 24000 and then
// 48000 frames. Whole packets are decoded, so more than asked for may come.
std::vector<int16_t> FilmDecoder::SoundUntil(double seconds) {
    while (HasSound() && SoundSeconds() < seconds && ReadPiece()) {
    }
    return std::exchange(sound_, {});
}

double FilmDecoder::SoundSeconds() const {
    return static_cast<double>(soundFrames_) / format_.SampleRate;
}

bool FilmDecoder::ReadPiece() {
    if (ended_) return false;
    Codecs& codecs = *codecs_;
    const int read = av_read_frame(codecs.format.get(), codecs.packet.get());
    if (read < 0) {
        // The read error is recorded before Finish, because Fail keeps the first reason and the
        // shortfall would otherwise hide it.
        if (read != AVERROR_EOF) Fail(fmt::format("{} cannot be read any more: {}", name_, Decoding::ErrorText(read)));
        Finish();
        return false;
    }
    const int stream = codecs.packet->stream_index;
    AVCodecContext* codec = stream == codecs.pictureStream ? codecs.pictures.get()
                            : stream == codecs.soundStream ? codecs.sound.get()
                                                           : nullptr;
    // A damaged packet costs a picture or a moment of sound, not the film.
    if (codec && avcodec_send_packet(codec, codecs.packet.get()) >= 0) Drain(stream);
    av_packet_unref(codecs.packet.get());
    return true;
}

// Takes frames until the decoder has no more, which leaves it ready to accept the next packet. One
// packet may yield no frame or several.
void FilmDecoder::Drain(int stream) {
    Codecs& codecs = *codecs_;
    AVFrame* frame = codecs.frame.get();
    const bool isPicture = stream == codecs.pictureStream;
    AVCodecContext* codec = isPicture ? codecs.pictures.get() : codecs.sound.get();
    while (avcodec_receive_frame(codec, frame) == 0) {
        if (isPicture) {
            const int64_t stamp = frame->best_effort_timestamp;
            if (stamp != AV_NOPTS_VALUE && codecs.firstStamp == AV_NOPTS_VALUE) codecs.firstStamp = stamp;
            FilmPicture picture;
            // A picture without a stamp gets the time of the one before it, and one stamped before
            // the start is due at 0.
            picture.Time = stamp == AV_NOPTS_VALUE
                               ? pictureTime_
                               : std::max(0.0, (stamp - codecs.firstStamp) * codecs.pictureTimeBase);
            if (codecs.converter.ToColour(*frame, codecs.width, codecs.height, picture.Pixels)) {
                pictureTime_ = picture.Time;
                pictures_.push_back(std::move(picture));
            } else {
                Fail(fmt::format("the pictures of {} cannot be converted", name_));
            }
        } else {
            // This is an upper bound, so sound_ grows by it and is then cut to what was made. With
            // room for 1100 frames and 1024 made, it grows by 2200 values and keeps 2048, two to a
            // frame. A failed conversion adds nothing.
            const int room = swr_get_out_samples(codecs.resampler.get(), frame->nb_samples);
            const size_t at = sound_.size();
            sound_.resize(at + static_cast<size_t>(std::max(room, 0)) * 2);
            uint8_t* into[1] = {reinterpret_cast<uint8_t*>(sound_.data() + at)};
            const int made = swr_convert(codecs.resampler.get(), into, room,
                                         const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            sound_.resize(at + static_cast<size_t>(std::max(made, 0)) * 2);
            soundFrames_ += std::max(made, 0);
        }
        av_frame_unref(frame);
    }
}

void FilmDecoder::Finish() {
    Codecs& codecs = *codecs_;
    ended_ = true;
    // A null packet tells the decoder that no more will come, so that it gives out the frames it
    // still holds. This comes before the length check, which needs the time of the very last
    // picture.
    avcodec_send_packet(codecs.pictures.get(), nullptr);
    Drain(codecs.pictureStream);
    if (codecs.soundStream >= 0) {
        avcodec_send_packet(codecs.sound.get(), nullptr);
        Drain(codecs.soundStream);
    }
    const double lastPicture = pictures_.empty() ? pictureTime_ : pictures_.back().Time;
    // With a length of 10.0 s, a last picture at 9.6 s passes and one at 9.2 s is a failure. A
    // film that gives no length is not checked.
    if (failure_.empty() && length_ > 0 && lastPicture < length_ - kShortfallSeconds) {
        Fail(fmt::format("{} stops at {:.1f} s of its {:.1f} s", name_, lastPicture, length_));
    }
    // What has been decoded stays to be taken; the decoder is let go of at once.
    codecs_ = std::make_unique<Codecs>();
    // Only after the old Codecs is gone, since its reader points at these bytes. Clearing alone
    // would keep their memory.
    bytes_.clear();
    bytes_.shrink_to_fit();
}

void FilmDecoder::Fail(std::string why) {
    // The first reason stays, as later ones are often its consequences.
    if (failure_.empty()) failure_ = std::move(why);
}

}  // namespace hoplark
