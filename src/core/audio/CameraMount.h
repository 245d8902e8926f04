#pragma once

#include "engine/scene/Node.h"

namespace hoplark {

/// Where the player hears from; empty in a scene without a main camera.
Ref<Node> MainCameraNode();
/// Makes `node` a child of `carrier`, at its place and facing its way. Without a carrier it stays where it is.
void MountOn(Node& node, const Ref<Node>& carrier);

}  // namespace hoplark
