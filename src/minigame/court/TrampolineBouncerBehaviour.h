#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Lets someone trying out a court push a ball about on the trampolines by keyboard: the arrow keys steer it and Space
/// lifts it, while it is inside a trampoline's trigger.
class TrampolineBouncerBehaviour : public Component {
public:
    float SteeringStrength = 5;  ///< newtons along the ground for each held arrow
    float JumpStrength = 0.01f;  ///< newtons upwards while Space is held

    static void Describe(Schema<TrampolineBouncerBehaviour>& type);

    void OnTriggerStay(Collider& other) override;
};

}  // namespace hoplark
