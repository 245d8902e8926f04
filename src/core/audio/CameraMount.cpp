#include "core/audio/CameraMount.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace hoplark {

Ref<Node> MainCameraNode() {
    const Ref<Camera> camera = Camera::Main();
    // While a scene is being created, a camera further down in it is not live yet.
    return camera ? Ref<Node>(camera->Owner()) : Scenes::FindTagged("MainCamera");
}

void MountOn(Node& node, const Ref<Node>& carrier) {
    if (!carrier || carrier->IsUnder(node)) return;
    node.SetParent(carrier);
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(kNoRotation);
}

}  // namespace hoplark
