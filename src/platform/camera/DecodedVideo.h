#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/camera/CameraSource.h"
#include "platform/video/Decoding.h"

struct AVInputFormat;

namespace hoplark {

/// A film, a picture or a video device shown as the camera. A film plays at its own pace on a thread of its own and
/// starts again at its end; a device gives its pictures as they come. A picture is decoded while it is opened: one
/// frame that stays, with no thread and nothing of the decoder kept.
class DecodedVideo : public CameraSource {
public:
    /// Wider pictures are scaled down: the tracker and the screen need no more, and it keeps a frame's copy cheap.
    static constexpr int kMaxWidth = 1280;

    /// Nothing, with `failure` set, when the input cannot be opened or holds no picture. `device` is the kind of
    /// video device that `url` names, or none for a file. While its thread reads, it holds `busy`, if there is one.
    static std::unique_ptr<DecodedVideo> Open(const std::string& url, const AVInputFormat* device, BusyCount* busy,
                                              std::string& failure);
    ~DecodedVideo() override;

    std::shared_ptr<const CameraFrame> Latest() const override;
    std::string Failure() const override;

private:
    using Clock = std::chrono::steady_clock;

    DecodedVideo() = default;

    static int Interrupted(void* self);
    /// Decodes the first picture here and now, then lets the decoder go; false, with `failure` set, without one.
    bool ShowStill(std::string& failure);
    void Run();
    /// Reads and decodes until the input ends (true) or fails (false, with the failure set).
    bool PlayOnce(int& framesShown);
    bool ShowDecoded(int& framesShown);
    void Publish(const AVFrame& decoded);
    /// Waits for the moment that a film's picture is due; false when the camera is being closed.
    bool WaitUntil(Clock::time_point due);
    void Fail(std::string why);

    Decoding::Format format_;
    Decoding::Codec codec_;
    std::optional<Decoding::PictureConverter> converter_;
    int stream_ = -1;
    bool live_ = false;  ///< a device: no pacing, no looping
    double timeBase_ = 0;
    Clock::duration frameTime_{};  ///< how long a film shows each picture, also its last before it starts again
    Clock::time_point playStart_;
    Clock::time_point lastDue_;
    int64_t firstStamp_ = 0;  ///< of the first picture of this round of the film, once there is one
    int64_t number_ = 0;
    std::string name_;

    std::atomic<bool> stopping_ = false;
    std::mutex waitMutex_;
    std::condition_variable wake_;
    mutable std::mutex mutex_;
    std::shared_ptr<const CameraFrame> latest_;
    std::string failure_;
    std::thread thread_;
};

}  // namespace hoplark
