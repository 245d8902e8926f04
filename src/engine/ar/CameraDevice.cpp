/*
 * Wraps a camera source and hands out its newest frame, through GetCameraImage only for formats
 * that were switched on, through Latest regardless. The format flags only gate access and are not
 * passed to the source.
 */
#include "engine/ar/CameraDevice.h"

#include "platform/camera/CameraSource.h"

namespace hoplark {

CameraDevice::CameraDevice(std::unique_ptr<CameraSource> source) : source_(std::move(source)) {}

// Defined here because the unique_ptr needs the complete CameraSource to delete it, and the header
// only declares that class.
CameraDevice::~CameraDevice() = default;

bool CameraDevice::SetFrameFormat(CameraPixelFormat format, bool enabled) {
    (format == CameraPixelFormat::Grey ? grey_ : rgb_) = enabled;
    return true;
}

bool CameraDevice::IsFrameFormatSet(CameraPixelFormat format) const {
    return format == CameraPixelFormat::Grey ? grey_ : rgb_;
}

std::shared_ptr<const CameraFrame> CameraDevice::GetCameraImage(CameraPixelFormat format) const {
    return IsFrameFormatSet(format) ? source_->Latest() : nullptr;
}

bool CameraDevice::SetFocusMode(FocusMode mode) {
    focus_ = mode;
    return true;
}

std::shared_ptr<const CameraFrame> CameraDevice::Latest() const {
    return source_->Latest();
}

std::string CameraDevice::Failure() const {
    return source_->Failure();
}

}  // namespace hoplark
