/*
 * Picks where camera pictures come from and returns an opened source, or null with `failure`
 * filled in. An opener carried by the choice wins, then a named file, then the first video device
 * that opens. File and device both end in DecodedVideo::Open, the device with an explicit input
 * format.
 */
#include "platform/camera/VideoCamera.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <filesystem>

#include "platform/Log.h"
#include "platform/camera/DecodedVideo.h"

namespace hoplark {
namespace {

/// Video devices tried when no file is named, in order.
constexpr int kDevicesTried = 10;

std::unique_ptr<CameraSource> OpenFile(const std::filesystem::path& file, BusyCount* busy, std::string& failure) {
    std::error_code error;
    // The error code keeps this from throwing: a missing path and a directory end in the same
    // message.
    if (!std::filesystem::is_regular_file(file, error)) {
        failure = fmt::format("there is no camera picture {}", file.string());
        return nullptr;
    }
    return DecodedVideo::Open(file.string(), nullptr, busy, failure);
}

std::unique_ptr<CameraSource> OpenFirstDevice(BusyCount* busy, std::string& failure) {
    avdevice_register_all();
    const AVInputFormat* input = av_find_input_format("video4linux2");
    if (!input) {
        failure = "no camera was found: video devices cannot be read here";
        return nullptr;
    }
    for (int index = 0; index < kDevicesTried; ++index) {
        const std::string path = fmt::format("/dev/video{}", index);
        std::error_code error;
        // Device numbers can have gaps, so a missing one is passed over, not taken as the end.
        if (!std::filesystem::exists(path, error)) continue;
        // Each device's own reason goes to the log only; the caller gets one general message.
        std::string why;
        if (std::unique_ptr<CameraSource> camera = DecodedVideo::Open(path, input, busy, why)) return camera;
        Log::Info("The video device {} gives no pictures: {}", path, why);
    }
    failure = "no camera was found";
    return nullptr;
}

}  // namespace

std::unique_ptr<CameraSource> VideoCamera::Open(const CameraChoice& choice, std::string& failure) {
    failure.clear();
    if (choice.open) return choice.open(failure);
    av_log_set_level(AV_LOG_ERROR);
    if (!choice.file.empty()) return OpenFile(choice.file, choice.busy, failure);
    return OpenFirstDevice(choice.busy, failure);
}

}  // namespace hoplark
