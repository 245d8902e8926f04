#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Node;

/// The ball that a bounce ball leaves where it bounced, for the avatar to pick up: sent off along `direction` at
/// `speed` units a second. The throwing games fill it in.
class ReboundPickup {
public:
    virtual ~ReboundPickup() = default;
    virtual void Rebound(Vec3 direction, float speed) = 0;
};

/// Told by a bounce ball that it will reach the avatar in `distance` units at `speed` units a second: the avatar's
/// throw controller fills it in, on the parent of the avatar's shape that the ball saw or beside the controller of the
/// game's avatar.
class ImminentHitListener {
public:
    virtual ~ImminentHitListener() = default;
    virtual void ImminentHit(const Ref<Node>& ball, float distance, float speed) = 0;
};

}  // namespace hoplark
