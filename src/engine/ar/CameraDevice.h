#pragma once

#include <memory>
#include <string>

#include "platform/camera/CameraFrame.h"

namespace hoplark {

class CameraSource;

enum class CameraPixelFormat {
    Grey,  ///< one byte a pixel
    Rgb,
};

enum class FocusMode { Normal, TriggerAuto, ContinuousAuto, Infinity, Macro };

/// The camera that the tracking engine opened, as its readers see it: frames in the formats they registered, and the
/// lens's focus. Main thread only; a frame it gives may be handed to any thread.
class CameraDevice {
public:
    explicit CameraDevice(std::unique_ptr<CameraSource> source);
    ~CameraDevice();

    /// Asks for frames in this format too. True when the camera gives them.
    bool SetFrameFormat(CameraPixelFormat format, bool enabled);
    bool IsFrameFormatSet(CameraPixelFormat format) const;
    /// The newest frame, when its format has been registered and a frame has come; the one object holds both forms.
    std::shared_ptr<const CameraFrame> GetCameraImage(CameraPixelFormat format) const;

    /// Desktop cameras focus by themselves: the mode is kept and reported, and changes nothing.
    bool SetFocusMode(FocusMode mode);
    FocusMode GetFocusMode() const { return focus_; }

    /// For the tracking engine.
    std::shared_ptr<const CameraFrame> Latest() const;
    std::string Failure() const;

private:
    std::unique_ptr<CameraSource> source_;
    bool grey_ = false;
    bool rgb_ = false;
    FocusMode focus_ = FocusMode::ContinuousAuto;
};

}  // namespace hoplark
