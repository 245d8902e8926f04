#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace hoplark {

struct ContactPoint {
    Vec3 Point{0};
    Vec3 Normal{0};  ///< out of the other shape, towards ours
};

/// Two solid shapes that touch, as one of them sees it. At least one is part of a body that moves freely.
struct Collision {
    Ref<Collider> Own;
    Ref<Collider> Other;
    Vec3 RelativeVelocity{0};          ///< the other's less ours, before the bounce
    std::vector<ContactPoint> Points;  ///< none when they have parted

    float RelativeSpeed() const { return Length(RelativeVelocity); }
};

/// Something that a `CapsuleMover` ran into or stands on.
struct MoverHit {
    Ref<Collider> Other;
    Vec3 Point{0};
    Vec3 Normal{0};         ///< out of the other shape
    Vec3 MoveDirection{0};  ///< of length 1
};

}  // namespace hoplark
