#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace hoplark {

/// Whether the player is in a trigger, told by the player's shapes going in and out. A figure's swinging limbs graze
/// the edge as it walks past, so the player counts as gone only once no shape of it has been inside for `leaveDelay`.
/// A shape that is switched off or destroyed inside says nothing as it goes, so `Advance` lets it go then.
class PlayerPresence {
public:
    enum class Change { None, Arrived, Left };

    float leaveDelay = 0.4f;  ///< seconds

    /// Shapes that are not the player's are ignored.
    Change Enter(Collider& shape);
    Change Exit(const Collider& shape);
    /// Counts the time that the player has been gone.
    Change Advance(float seconds);
    bool IsNear() const { return near_; }

private:
    Change CheckGone();

    std::vector<Ref<Collider>> shapes_;  ///< of the player's shapes, those inside
    bool near_ = false;
    float gone_ = 0;  ///< seconds since the last shape left
};

}  // namespace hoplark
