#include "platform/camera/VideoCamera.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/camera/DecodedVideo.h"

namespace hoplark {
namespace {

/// Video devices tried when no file is named, in order.
constexpr int kDevicesTried = 10;

/// A picture file that the camera shows for ever: one frame that stays.
class StillPicture : public CameraSource {
public:
    explicit StillPicture(Bitmap picture) {
        latest_ = std::make_shared<const CameraFrame>(CameraFrame::FromColour(std::move(picture), 1));
    }
    std::shared_ptr<const CameraFrame> Latest() const override { return latest_; }
    std::string Failure() const override { return {}; }

private:
    std::shared_ptr<const CameraFrame> latest_;
};

/// By its name, so that a film is not read whole to find out.
bool IsPicture(const std::filesystem::path& file) {
    std::string ending = file.extension().string();
    std::ranges::transform(ending, ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".png" || ending == ".jpg" || ending == ".jpeg";
}

std::unique_ptr<CameraSource> OpenFile(const std::filesystem::path& file, std::string& failure) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        failure = fmt::format("there is no camera picture {}", file.string());
        return nullptr;
    }
    // A picture that fits is read here, with no thread; a wider one, and anything else, is the decoder's.
    if (IsPicture(file)) {
        if (std::optional<Bitmap> picture = Bitmap::Decode(Files::Read(file));
            picture && picture->Width() <= DecodedVideo::kMaxWidth) {
            return std::make_unique<StillPicture>(std::move(*picture));
        }
    }
    return DecodedVideo::Open(file.string(), nullptr, failure);
}

std::unique_ptr<CameraSource> OpenFirstDevice(std::string& failure) {
    avdevice_register_all();
    const AVInputFormat* input = av_find_input_format("video4linux2");
    if (!input) {
        failure = "no camera was found: video devices cannot be read here";
        return nullptr;
    }
    for (int index = 0; index < kDevicesTried; ++index) {
        const std::string path = fmt::format("/dev/video{}", index);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        std::string why;
        if (std::unique_ptr<CameraSource> camera = DecodedVideo::Open(path, input, why)) return camera;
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
    if (!choice.file.empty()) return OpenFile(choice.file, failure);
    return OpenFirstDevice(failure);
}

}  // namespace hoplark
