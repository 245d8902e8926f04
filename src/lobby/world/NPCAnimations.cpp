/*
 * Turns a lobby character along the course its NavigationAgent wants and feeds the matching pace
 * to its Animator. OnCreate finds both components, and OnFrame reads DesiredVelocity, turns the
 * node and sets the "Forward" value.
 */
#include "lobby/world/NPCAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void NPCAnimations::Describe(Schema<NPCAnimations>& type) {
    type.Base<DebugBehaviour>().Field("AngleLerpFactor", &NPCAnimations::AngleLerpFactor);
}

void NPCAnimations::OnCreate() {
    agent_ = Owner().Get<NavigationAgent>();
    animator_ = Owner().Find<Animator>(Include::Inactive);
    if (agent_ && animator_) {
        // The agent must leave the rotation alone, since OnFrame turns the node itself.
        agent_->UpdateRotation = false;
        return;
    }
    std::string missing;
    if (!agent_) missing += "NavigationAgent ";
    if (!animator_) missing += "Animator ";
    DebugLogError("Not all components are available: " + missing);
    // An empty agent_ makes OnFrame return at once, whichever component was missing.
    agent_ = {};
}

void NPCAnimations::OnFrame() {
    if (!agent_ || !animator_) return;
    const Vec3 desired = agent_->DesiredVelocity();
    // Measured before this frame's turn: 2 units a second wanted at 60 degrees off the facing
    // gives 1.
    const float forward = Dot(desired, Owner().Forward());
    if (Length(desired) > 0) {
        Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(desired), AngleLerpFactor));
    }
    animator_->SetFloat("Forward", forward);
}

}  // namespace hoplark
