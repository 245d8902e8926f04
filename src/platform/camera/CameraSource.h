#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/BusyCount.h"
#include "platform/camera/CameraFrame.h"

namespace hoplark {

/// Where the camera's pictures come from. A source reads on a thread of its own, so that asking for the newest
/// picture never waits. For any thread.
class CameraSource {
public:
    virtual ~CameraSource() = default;

    /// The newest frame, or nothing before the first.
    virtual std::shared_ptr<const CameraFrame> Latest() const = 0;
    /// Empty while frames come or may still come; else a line for the log on why they stopped for good.
    virtual std::string Failure() const = 0;
};

/// Pictures handed in by code, for tests and tools that show the camera a picture of their own.
class FrameFeed : public CameraSource {
public:
    /// Numbers the frame after the last one.
    void Push(CameraFrame frame);
    void Fail(std::string why);

    std::shared_ptr<const CameraFrame> Latest() const override;
    std::string Failure() const override;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const CameraFrame> latest_;
    int64_t pushed_ = 0;
    std::string failure_;
};

/// Which camera a run of the game uses.
struct CameraChoice {
    /// A picture or a film shown as the camera's view, over and over; empty for the machine's first video device.
    std::filesystem::path file;
    /// Counts the reading of a film or a device as work going on, so that a clock that runs ahead of real time waits
    /// for the pictures instead of passing them by; none counts nothing.
    BusyCount* busy = nullptr;
    /// Replaces the camera altogether, for tests; gives nothing with `failure` set when there is no camera.
    std::function<std::unique_ptr<CameraSource>(std::string& failure)> open;
};

}  // namespace hoplark
