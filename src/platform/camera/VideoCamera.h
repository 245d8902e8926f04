#pragma once

#include <memory>
#include <string>

#include "platform/camera/CameraSource.h"

namespace hoplark {

/// The machine's video device, or a picture or film file shown as if the camera saw it. Decodes on a thread of its
/// own at the film's own pace; a still picture is one frame that stays.
class VideoCamera : public CameraSource {
public:
    /// Opens what `choice` names (its `open` first, when it has one). Nothing, with `failure` set, when there is no
    /// such device or file, or it cannot be read.
    static std::unique_ptr<CameraSource> Open(const CameraChoice& choice, std::string& failure);
};

}  // namespace hoplark
