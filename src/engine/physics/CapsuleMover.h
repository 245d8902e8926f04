#pragma once

#include "engine/physics/Collision.h"

namespace hoplark {

/// An upright capsule that code walks through the scene: it slides along walls, climbs steps and slopes, and knows
/// whether it stands on something. It feels no gravity of its own. Its node's components hear `OnMoverHit`.
class CapsuleMover : public CapsuleCollider {
public:
    float StepHeight = 0.3f;  ///< the highest ledge it climbs; keep it below the radius
    float MaxSlope = 45;      ///< degrees

    static void Describe(Schema<CapsuleMover>& type);

    /// Goes as far as it can by this world offset. A mover that is switched off stays where it is.
    void Move(Vec3 offset);
    /// As of the last move.
    bool IsGrounded() const { return grounded_; }

private:
    bool grounded_ = false;
};

}  // namespace hoplark
