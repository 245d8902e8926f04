#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Shows the tracking engine's camera picture on this object's quad, far in front of the main camera and filling
/// the screen; the picture is cut at two edges rather than squeezed when its shape is not the screen's.
class CameraBackground : public Component {
public:
    float Distance = 900;  ///< from the main camera, within its far plane

    static void Describe(Schema<CameraBackground>& type);

    void OnLateFrame() override;
};

}  // namespace hoplark
