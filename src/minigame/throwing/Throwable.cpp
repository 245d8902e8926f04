#include "minigame/throwing/Throwable.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/throwing/ThrowableManager.h"

namespace hoplark {

void Throwable::Describe(Schema<Throwable>& type) {
    type.Field("trailColor", &Throwable::trailColor);
}

void Throwable::OnCreate() {
    // The trail is on a child, so that it can stream from behind the ball rather than from its middle.
    for (const Ref<Node>& child : Owner().Children()) {
        trail = child->Find<TrailRenderer>(Include::Inactive);
        if (trail) break;
    }
    if (trail) trail->SetColor(trailColor);
    body = Owner().Get<RigidBody>();
}

void Throwable::Init(ThrowableManager& control) {
    if (init) return;
    myManager = Ref<ThrowableManager>(&control);
    if (trail) {
        trail->SetColor(trailColor);
        trail->Emitting = true;
    }
    init = true;
    returning_ = false;
    timeOutTick = 0;
}

void Throwable::OnFrame() {
    if (!init || pause) return;
    timeOutTick += Time::Delta();
    if (timeOutTick > kTimeOut) ReturnThrowable();
}

void Throwable::Pause(bool newState) {
    if (body) {
        if (newState && !pause) {
            pauseVelocity = body->Velocity();
            body->Sleep();
        } else if (!newState && pause) {
            body->WakeUp();
            body->SetVelocity(pauseVelocity);
        }
    }
    if (trail) trail->Paused = newState;
    pause = newState;
}

void Throwable::ReturnThrowable() {
    // A game's own rule and the time-out may both end a flight in one frame: the pool takes the object once.
    if (returning_) return;
    returning_ = true;
    Start(DeInit());
    if (myManager) myManager->ReturnThrowable(Owner());
}

Routine Throwable::DeInit() {
    if (trail) {
        trail->Clear();
        trail->Emitting = false;
    }
    co_await EndOfFrame();
    init = false;
    returning_ = false;
    // One handed back in the middle of a pause comes out of the pool unpaused, with no velocity of its own to restore.
    pause = false;
    if (trail) trail->Paused = false;
    Owner().SetActive(false);
}

}  // namespace hoplark
