/*
 * Turns a node towards a camera frame by frame while active, and rescales another camera's field
 * of view once at start. The turning follows a remembered main camera, and its backup node while
 * that camera is disabled.
 */
#include "core/cameras/CameraAids.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void CameraFacingTransform::Describe(Schema<CameraFacingTransform>& type) {
    type.Field("backupCamera", &CameraFacingTransform::backupCamera)
        .Field("amActive", &CameraFacingTransform::amActive)
        .Field("restrictToYRotation", &CameraFacingTransform::restrictToYRotation)
        .Action("UpdateMainCamera", &CameraFacingTransform::UpdateMainCamera);
}

void CameraFacingTransform::UpdateMainCamera(Ref<Camera> camera) {
    mainCamera = camera ? camera : Camera::Main();
    mainCameraTransform = mainCamera ? &mainCamera->Owner() : nullptr;
}

void CameraFacingTransform::OnFrame() {
    if (!mainCamera || !amActive) return;
    // The tag is looked up only while no backup is set, and the turn waits for the next frame.
    if (!mainCamera->IsEnabled() && !backupCamera) {
        backupCamera = Scenes::FindTagged("RootCam");
        return;
    }
    const Vec3 target = (mainCamera->IsEnabled() ? mainCameraTransform : backupCamera)->Position();
    if (restrictToYRotation) {
        Owner().SetRotation(LookRotation(ProjectOnPlane(Owner().Position() - target, kUp)));
    } else {
        Owner().LookAt(target);
    }
}

void InvertAspectRatio::Describe(Schema<InvertAspectRatio>& type) {
    type.Field("normalAspect", &InvertAspectRatio::normalAspect).Field("widenOnly", &InvertAspectRatio::widenOnly);
}

void InvertAspectRatio::OnStart() {
    Camera& camera = *Owner().Get<Camera>();
    if (widenOnly && camera.Aspect() >= normalAspect) return;
    // On a 4:3 screen the factor is 1.7778 / 1.3333 = 1.333, so a field of 60 becomes 80.
    camera.FieldOfView *= normalAspect / camera.Aspect();
}

}  // namespace hoplark
