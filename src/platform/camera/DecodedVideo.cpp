/*
 * Reads a film, a picture or a video device through libav and publishes the newest picture as a
 * shared frame. `Open` prepares the decoder and then either decodes a still at once or starts the
 * thread, which reads packets, decodes them, waits until a film's picture is due and publishes it.
 * Readers meet that thread only at the newest frame and the failure text, both under one lock. A
 * second lock serves the waiting, so that closing can wake the thread at any time.
 */
#include "platform/camera/DecodedVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <fmt/format.h>

#include <string_view>

#include "platform/Log.h"

namespace hoplark {
namespace {

/// A film that does not tell its pace is played at thirty pictures a second.
constexpr double kUnknownFrameSeconds = 1.0 / 30;

using Decoding::ErrorText;

/// The readers of single pictures: by pattern and name, or by what the bytes hold.
bool ReadsPictures(const AVInputFormat& input) {
    // The `_pipe` readers are those that libav picks by content, such as "png_pipe".
    const std::string_view name = input.name;
    return name == "image2" || name == "image2pipe" || name.ends_with("_pipe");
}

}  // namespace

std::unique_ptr<DecodedVideo> DecodedVideo::Open(const std::string& url, const AVInputFormat* device, BusyCount* busy,
                                                 std::string& failure) {
    std::unique_ptr<DecodedVideo> video(new DecodedVideo);
    video->name_ = url;
    video->live_ = device != nullptr;

    AVFormatContext* format = avformat_alloc_context();
    // Set before opening, so that blocking calls of libav can be broken off once `stopping_` is
    // set. The pointer stays good because the object lives on the heap and does not move.
    format->interrupt_callback = {&DecodedVideo::Interrupted, video.get()};
    if (const int error = avformat_open_input(&format, url.c_str(), device, nullptr); error < 0) {
        failure = fmt::format("cannot open {}: {}", url, ErrorText(error));
        return nullptr;
    }
    // Ownership is taken only now, since `avformat_open_input` frees the context itself when it
    // fails.
    video->format_.reset(format);
    if (const int error = avformat_find_stream_info(format, nullptr); error < 0) {
        failure = fmt::format("cannot read {}: {}", url, ErrorText(error));
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    video->stream_ = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (video->stream_ < 0 || !decoder) {
        failure = fmt::format("{} holds no picture that can be read", url);
        return nullptr;
    }
    const AVStream* stream = format->streams[video->stream_];
    video->codec_.reset(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(video->codec_.get(), stream->codecpar);
    // Decoding on several threads of its own would only delay the pictures of a film this small.
    video->codec_->thread_count = 1;
    if (const int error = avcodec_open2(video->codec_.get(), decoder, nullptr); error < 0) {
        failure = fmt::format("cannot decode {}: {}", url, ErrorText(error));
        return nullptr;
    }
    if (!video->live_ && ReadsPictures(*format->iformat)) {
        if (!video->ShowStill(failure)) return nullptr;
        return video;
    }
    // Everything that the thread reads must be set before it starts below.
    video->timeBase_ = av_q2d(stream->time_base);
    const double rate = stream->avg_frame_rate.num > 0 ? av_q2d(stream->avg_frame_rate) : 0;
    // A film of 25 pictures a second gives 0.04 seconds.
    video->frameTime_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(rate > 0 ? 1 / rate : kUnknownFrameSeconds));
    // The token goes with the thread: a film that ends or fails is no longer work going on.
    video->thread_ = std::thread([self = video.get(), working = busy ? busy->Hold() : nullptr] { self->Run(); });
    return video;
}

bool DecodedVideo::ShowStill(std::string& failure) {
    const Decoding::Packet packet = Decoding::NewPacket();
    const Decoding::Frame decoded = Decoding::NewFrame();
    bool ended = false;
    while (!latest_) {
        if (!ended) {
            ended = av_read_frame(format_.get(), packet.get()) < 0;
            if (ended) {
                // An empty packet tells the decoder that the input is over, so that it hands out
                // pictures it still holds back.
                avcodec_send_packet(codec_.get(), nullptr);
            } else {
                if (packet->stream_index == stream_) avcodec_send_packet(codec_.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        const int received = avcodec_receive_frame(codec_.get(), decoded.get());
        if (received == 0) {
            Publish(*decoded);
            // A picture that cannot be converted leaves `latest_` empty, so without this the loop
            // would go on.
            if (!failure_.empty()) break;
        } else if (received != AVERROR(EAGAIN) || ended) {
            break;
        }
    }
    // The published frame owns its pixels, so nothing of the decoder is needed any more.
    converter_.reset();
    codec_.reset();
    format_.reset();
    if (latest_) return true;
    failure = failure_.empty() ? fmt::format("{} holds no picture that can be read", name_) : failure_;
    return false;
}

void DecodedVideo::Run() {
    // Sets the last picture one frame time back, so that the first round starts at once.
    lastDue_ = Clock::now() - frameTime_;
    while (!stopping_) {
        // The last picture is shown for its time too; a film that fell behind starts again from now.
        playStart_ = std::max(Clock::now(), lastDue_ + frameTime_);
        firstStamp_ = AV_NOPTS_VALUE;
        int framesShown = 0;
        if (!PlayOnce(framesShown) || stopping_) return;
        if (live_) return Fail(fmt::format("the camera {} stopped giving pictures", name_));
        // A film of one picture is a still: it stays, with no need to read it again.
        if (framesShown <= 1) {
            if (framesShown == 0) Fail(fmt::format("{} holds no picture that can be read", name_));
            return;
        }
        // The decoder was drained at the end of the round and takes no new packets until it is
        // flushed.
        avcodec_flush_buffers(codec_.get());
        if (const int error = av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD); error < 0) {
            return Fail(fmt::format("cannot play {} again: {}", name_, ErrorText(error)));
        }
    }
}

bool DecodedVideo::PlayOnce(int& framesShown) {
    const Decoding::Packet packet = Decoding::NewPacket();
    while (!stopping_) {
        const int read = av_read_frame(format_.get(), packet.get());
        if (read == AVERROR_EOF) break;
        if (read < 0) {
            // Closing breaks off the read with an error too, which is not to be reported as a
            // failure.
            if (stopping_) return false;
            Fail(fmt::format("{} cannot be read any more: {}", name_, ErrorText(read)));
            return false;
        }
        if (packet->stream_index == stream_) {
            const int sent = avcodec_send_packet(codec_.get(), packet.get());
            av_packet_unref(packet.get());
            // A damaged packet costs one picture, not the film.
            if (sent < 0 && sent != AVERROR(EAGAIN)) continue;
            if (!ShowDecoded(framesShown)) return false;
        } else {
            av_packet_unref(packet.get());
        }
    }
    // Decoders may hold pictures back to put them in order; draining brings out the last ones of
    // the round.
    avcodec_send_packet(codec_.get(), nullptr);
    return ShowDecoded(framesShown);
}

bool DecodedVideo::ShowDecoded(int& framesShown) {
    const Decoding::Frame decoded = Decoding::NewFrame();
    while (avcodec_receive_frame(codec_.get(), decoded.get()) == 0) {
        if (!live_) {
            const int64_t stamp = decoded->best_effort_timestamp;
            if (stamp != AV_NOPTS_VALUE && firstStamp_ == AV_NOPTS_VALUE) firstStamp_ = stamp;
            // Stamps count in units of `timeBase_` and need not start at 0. With 1/12800, a first
            // stamp of 1024 and a current one of 1536, the picture is due 512 / 12800 = 0.04
            // seconds after the start of the round.
            const double seconds = stamp == AV_NOPTS_VALUE ? 0 : (stamp - firstStamp_) * timeBase_;
            // A stamp before the first one counts as the start of the round.
            const auto due = playStart_ + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(std::max(0.0, seconds)));
            if (!WaitUntil(due)) return false;
            lastDue_ = due;
        }
        Publish(*decoded);
        ++framesShown;
        av_frame_unref(decoded.get());
    }
    // Tells a decoder that has no more to give for now from a camera that is being closed.
    return !stopping_;
}

void DecodedVideo::Publish(const AVFrame& decoded) {
    const int width = std::min(decoded.width, kMaxWidth);
    // A picture of 1920 by 1080 becomes 1280 by 720. A very flat one keeps at least one row.
    const int height = std::max(1, static_cast<int>(static_cast<int64_t>(decoded.height) * width / decoded.width));
    CameraFrame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Number = ++number_;
    frame.Grey.resize(static_cast<size_t>(width) * height);
    if (!converter_) converter_.emplace();
    if (!converter_->ToColour(decoded, width, height, frame.Colour) ||
        !converter_->ToGrey(decoded, width, height, frame.Grey.data())) {
        // `Fail` takes `mutex_` itself, so it must be called before the lock below.
        return Fail(fmt::format("the pictures of {} cannot be converted", name_));
    }

    // The frame is finished before the lock is taken, so readers wait only for the pointer to
    // change.
    const auto shared = std::make_shared<const CameraFrame>(std::move(frame));
    const std::scoped_lock lock(mutex_);
    latest_ = shared;
}

bool DecodedVideo::WaitUntil(Clock::time_point due) {
    std::unique_lock lock(waitMutex_);
    // The wait gives the predicate's value: false when the time has come, true when closing cut it
    // short. A moment already past returns at once.
    return !wake_.wait_until(lock, due, [this] { return stopping_.load(); });
}

void DecodedVideo::Fail(std::string why) {
    Log::Warning("The camera stopped: {}", why);
    const std::scoped_lock lock(mutex_);
    // The last picture stays available beside the failure.
    failure_ = std::move(why);
}

DecodedVideo::~DecodedVideo() {
    {
        // Under the waiting lock, so that the thread cannot miss it between looking and waiting.
        const std::scoped_lock lock(waitMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread uses the members, so it must end before they are destroyed. A still, or an
    // opening that failed, never had one.
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<const CameraFrame> DecodedVideo::Latest() const {
    const std::scoped_lock lock(mutex_);
    return latest_;
}

std::string DecodedVideo::Failure() const {
    const std::scoped_lock lock(mutex_);
    return failure_;
}

// libav calls this during blocking work and gives up when the answer is not zero.
int DecodedVideo::Interrupted(void* self) {
    return static_cast<DecodedVideo*>(self)->stopping_ ? 1 : 0;
}

}  // namespace hoplark
