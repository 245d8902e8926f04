#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

/// A part of the lobby where the camera takes a set-up of its own, such as a fixed view of a corner. Its trigger's
/// box is its area.
class SimpleCameraZone : public DebugBehaviour {
public:
    Ref<Node> SnapPos;  ///< none: the camera follows as it does outside
    bool LookAt = true;
    bool Follow = true;
    bool Instant = true;
    bool DirectionSensitive = false;  ///< only an avatar facing along the zone's forward sets it off

    static void Describe(Schema<SimpleCameraZone>& type);

    void Transition(bool InstantOverride, bool newInstant);
    bool Contains(Vec3 point) const;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Vec3 _direction = kForward;
};

}  // namespace hoplark
