#pragma once

#include "engine/ui/graphics/Image.h"

namespace hoplark {

class Camera;

/// An image of what a camera sees, pixel for pixel: a 3D view inside a panel. The camera runs only while the view is
/// live, so content leaves it disabled.
class CameraView : public Image {
public:
    Ref<Camera> View;

    static void Describe(Schema<CameraView>& type);

    void OnEnable() override { OnLateFrame(); }
    void OnLateFrame() override;
    void OnDisable() override;
};

}  // namespace hoplark
