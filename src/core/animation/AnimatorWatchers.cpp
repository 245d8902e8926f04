/*
 * Two routines tie objects to state machines: one looks at the current state every few frames and
 * switches a target by it, the other disables a group of animators and enables them after a delay.
 */
#include "core/animation/AnimatorWatchers.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void EnableAtAnimation::Describe(Schema<EnableAtAnimation>& type) {
    type.Field("TargetObject", &EnableAtAnimation::TargetObject)
        .Field("TraceAnimator", &EnableAtAnimation::TraceAnimator)
        .Field("EnableAtAnimations", &EnableAtAnimation::EnableAtAnimations)
        .Field("DisableAtAnimations", &EnableAtAnimation::DisableAtAnimations)
        .Field("UpdateFrame", &EnableAtAnimation::UpdateFrame)
        .Field("Force", &EnableAtAnimation::Force)
        .Action("ForceObject", &EnableAtAnimation::ForceObject);
}

void EnableAtAnimation::ForceObject(bool Active) {
    TargetObject->SetActive(Active);
    // Watch sees this at its next check, cuts its wait short and begins a new one.
    Force = true;
}

Routine EnableAtAnimation::Watch() {
    for (;;) {
        // At least one frame, or the watch would never let the frame end.
        for (int waited = 0; waited < std::max(UpdateFrame, 1) && !Force; ++waited) co_await NextFrame();
        // Reading the flag also clears it. A forced round skips the look, so the forced setting
        // outlasts one full wait.
        if (!std::exchange(Force, false)) Look();
    }
}

void EnableAtAnimation::Look() {
    const AnimatorStateInfo state = TraceAnimator->CurrentState();
    const auto isCurrent = [&](const std::string& name) { return state.IsName(name); };
    const bool enable = std::ranges::any_of(EnableAtAnimations, isCurrent);
    const bool disable = std::ranges::any_of(DisableAtAnimations, isCurrent);
    // A state in neither list leaves the target as it is, and one in both switches it off.
    if (enable || disable) TargetObject->SetActive(!disable);
}

void SyncAnimation::Describe(Schema<SyncAnimation>& type) {
    type.Field("delay", &SyncAnimation::delay).Field("animators", &SyncAnimation::animators);
}

Routine SyncAnimation::HoldBack() {
    EnableAll(false);
    co_await Seconds(delay);
    EnableAll(true);
}

void SyncAnimation::EnableAll(bool enabled) {
    for (const Ref<Animator>& animator : animators) {
        // Empty entries in the list are passed over.
        if (animator) animator->SetEnabled(enabled);
    }
}

}  // namespace hoplark
