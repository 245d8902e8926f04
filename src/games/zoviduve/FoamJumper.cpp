#include "games/zoviduve/FoamJumper.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void FoamJumper::Describe(Schema<FoamJumper>& type) {
    type.Field("anim", &FoamJumper::anim)
        .Action("StartJumping", &FoamJumper::StartJumping)
        .Action("StopJumping", &FoamJumper::StopJumping);
}

void FoamJumper::OnCreate() {
    if (!anim) anim = Owner().Find<Animator>();
}

void FoamJumper::StartJumping(int animation) {
    if (animation <= 0 || !anim) return;
    anim->SetInteger("Jump", animation);
    anim->SetTrigger("Start");
    jumping = true;
}

void FoamJumper::StopJumping() {
    if (!jumping || !anim) return;
    anim->SetTrigger("Stop");
    stopping = true;
}

void FoamJumper::OnPhysicsStep() {
    if (!stopping || !anim) return;
    // The trigger is taken at the next animation step; until the rest state plays the jumper is still in the air.
    if (anim->CurrentState(0).IsTag("Idle") && !anim->IsInTransition(0)) {
        jumping = false;
        stopping = false;
    }
}

}  // namespace hoplark
