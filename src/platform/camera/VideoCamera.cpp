#include "platform/camera/VideoCamera.h"

namespace hoplark {

// TEMPORARY until the device and file reader lands: only a camera handed in by code opens.
std::unique_ptr<CameraSource> VideoCamera::Open(const CameraChoice& choice, std::string& failure) {
    if (choice.open) return choice.open(failure);
    failure = "there is no camera";
    return nullptr;
}

}  // namespace hoplark
