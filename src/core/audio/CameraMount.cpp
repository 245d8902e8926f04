/*
 * Finds the main camera's node, and seats a node on a carrier.
 */
#include "core/audio/CameraMount.h"

#include "engine/render/Camera.h"

namespace hoplark {

Ref<Node> MainCameraNode() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? Ref<Node>(camera->Owner()) : nullptr;
}

void MountOn(Node& node, const Ref<Node>& carrier) {
    // A carrier below this node would make the hierarchy a loop, so nothing is moved.
    if (!carrier || carrier->IsUnder(node)) return;
    node.SetParent(carrier);
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(kNoRotation);
}

}  // namespace hoplark
