#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Camera;

/// Keeps a sign or a bubble turned to the camera.
class CameraFacingTransform : public Component {
public:
    Ref<Camera> mainCamera;
    Ref<Node> mainCameraTransform;
    Ref<Node> backupCamera;  ///< faced while the camera is disabled
    bool amActive = false;
    bool restrictToYRotation = true;  ///< stays upright, and then points its +z away from the camera

    static void Describe(Schema<CameraFacingTransform>& type);

    /// Without a camera, it takes the scene's main one.
    void UpdateMainCamera(Ref<Camera> camera = {});

    void OnCreate() override { UpdateMainCamera(); }
    void OnFrame() override;
};

/// Widens or narrows its camera's view once, so that what was framed for a wide screen fits across any other.
class InvertAspectRatio : public Component {
public:
    float normalAspect = 1.7777778f;
    bool widenOnly = false;  ///< leaves a wider screen its extra width, for a scene that has some to show

    static void Describe(Schema<InvertAspectRatio>& type);

    void OnStart() override;
};

}  // namespace hoplark
