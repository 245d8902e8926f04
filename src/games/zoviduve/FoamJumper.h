#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;

/// A visitor bouncing on a trampoline behind the foam pit: each level of the foam-cube game sets its routine going or
/// leaves it still, and before the dunk it comes to rest.
class FoamJumper : public Component {
public:
    Ref<Animator> anim;  ///< int "Jump" picks the routine, triggers "Start" and "Stop"; its rest state is tagged "Idle"
    bool jumping = false;
    bool stopping = false;

    static void Describe(Schema<FoamJumper>& type);

    bool isJumping() const { return jumping; }
    /// `animation` 0 or below leaves it as it is.
    void StartJumping(int animation);
    void StopJumping();

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace hoplark
