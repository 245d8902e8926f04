/*
 * Keeps a quad with the tracking engine's camera picture in front of the main camera. It runs late
 * in the frame and copies the camera's pose; without an engine, camera or renderer it does
 * nothing.
 */
#include "engine/ar/CameraBackground.h"

#include "engine/ar/TrackingEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
void CameraBackground::Describe(Schema<CameraBackground>& type) {
    type.Field("Distance", &CameraBackground::Distance);
}

void CameraBackground::OnLateFrame() {
    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    const Ref<Camera> eye = Camera::Main();
    Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!engine || !eye || !renderer) return;
    if (!renderer->Model) renderer->Model = Mesh::Square();
    Material& material = renderer->OwnMaterial();
    material.Picture = engine->CameraTexture();
    material.Unlit = true;
    material.Repeat = false;

    const Asset<Texture>& picture = engine->CameraTexture();
    // Half the angle in degrees becomes radians by kPi / 360. At a distance of 900 and 60 degrees
    // the height is about 1039, and a 1920 by 1080 picture makes it about 1848 wide.
    const float height = 2 * Distance * std::tan(engine->LensFieldOfView * kPi / 360);
    const float width = height * picture->Width() / std::max(1, picture->Height());
    const Node& camera = eye->Owner();
    Owner().SetPosition(camera.Position() + camera.Forward() * Distance);
    Owner().SetRotation(camera.Rotation());
    Owner().SetLocalScale({width, height, 1});
}

}  // namespace hoplark
