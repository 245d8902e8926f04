#include "engine/ar/CameraBackground.h"

#include "engine/ar/TrackingEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// A square one unit across facing the camera that looks along its +z, the picture upright.
Asset<Mesh> Screen() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->Uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->SubMeshes = {{{0, 1, 2, 0, 2, 3}}};
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

void CameraBackground::Describe(Schema<CameraBackground>& type) {
    type.Field("Distance", &CameraBackground::Distance);
}

void CameraBackground::OnLateFrame() {
    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    const Ref<Camera> eye = Camera::Main();
    Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!engine || !eye || !renderer) return;
    if (!renderer->Model) renderer->Model = Screen();
    Material& material = renderer->OwnMaterial();
    material.Picture = engine->CameraTexture();
    material.Unlit = true;
    material.Repeat = false;

    const Asset<Texture>& picture = engine->CameraTexture();
    const float height = 2 * Distance * std::tan(engine->LensFieldOfView * kPi / 360);
    const float width = height * picture->Width() / std::max(1, picture->Height());
    const Node& camera = eye->Owner();
    Owner().SetPosition(camera.Position() + camera.Forward() * Distance);
    Owner().SetRotation(camera.Rotation());
    Owner().SetLocalScale({width, height, 1});
}

}  // namespace hoplark
