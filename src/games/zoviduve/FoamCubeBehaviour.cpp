/*
 * Switches a foam cube between waiting and flying: a throw moves it to the "Ball" layer and starts
 * its animation, and its return restores the layer noted at creation.
 */
#include "games/zoviduve/FoamCubeBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void FoamCubeBehaviour::Describe(Schema<FoamCubeBehaviour>& type) {
    type.Base<Throwable>()
        .Field("damaged", &FoamCubeBehaviour::damaged)
        .Field("trailCol", &FoamCubeBehaviour::trailCol);
}

void FoamCubeBehaviour::OnCreate() {
    anim_ = Owner().Find<Animator>(Include::Inactive);
    trailColor = trailCol;
    Throwable::OnCreate();
    shownLayer_ = Owner().Layer();
}

void FoamCubeBehaviour::Init(ThrowableManager& control) {
    // A repeated call in mid-flight must not advance the flight number, or a return meant for this
    // flight would no longer match.
    if (IsThrown()) return;
    Throwable::Init(control);
    ++flight_;
    // In flight it is one of the cubes that the pits count and a finger may bounce.
    Owner().SetLayer(LayerIndex("Ball"));
    if (anim_) anim_->SetEnabled(true);
}

void FoamCubeBehaviour::ReturnThrowable() {
    if (anim_) anim_->SetEnabled(false);
    Owner().SetLayer(shownLayer_);
    Throwable::ReturnThrowable();
}

}  // namespace hoplark
