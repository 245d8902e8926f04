/*
 * Turns physics contacts into a flag, bound events or an animator parameter. CollisionChecker
 * keeps its own list of touching nodes and serves triggers and solid collisions through the same
 * Enter and Exit. The two player triggers leave the decision to PlayerPresence: contact calls and
 * frames feed it, and the Change it returns says whether to act. Both copy their delay into it on
 * entry, so a changed delay reaches it with the next shape that enters.
 */
#include "core/objects/ContactRelays.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

bool IsPlayer(const Collider& collider) {
    return collider.Owner().Tag() == "Player";
}

}  // namespace

void CollisionChecker::Describe(Schema<CollisionChecker>& type) {
    type.Field("tagList", &CollisionChecker::tagList).Action("Reset", &CollisionChecker::Reset);
}

Ref<Collider> CollisionChecker::thisCollider() const {
    return Owner().Get<Collider>();
}

void CollisionChecker::Reset(bool isActivated) {
    colliding = false;
    contacts_.clear();
    if (const Ref<Collider> collider = thisCollider()) collider->SetEnabled(isActivated);
}

void CollisionChecker::Enter(const Ref<Node>& object) {
    // Only entry is filtered; Exit can do without, as a node that was refused here is not in the
    // list to be erased.
    if (!tagList.empty() && std::ranges::count(tagList, object->Tag()) == 0) return;
    if (std::ranges::count(contacts_, object) == 0) contacts_.push_back(object);
    colliding = true;
}

void CollisionChecker::Exit(const Ref<Node>& object) {
    // Empty references go too, so that they cannot keep colliding true after this exit.
    std::erase_if(contacts_, [&](const Ref<Node>& contact) { return !contact || contact == object; });
    colliding = !contacts_.empty();
}

void CollisionChecker::OnTriggerEnter(Collider& other) {
    Enter(other.Owner());
}

void CollisionChecker::OnTriggerExit(Collider& other) {
    Exit(other.Owner());
}

void CollisionChecker::OnCollisionEnter(const Collision& collision) {
    Enter(collision.Other->Owner());
}

void CollisionChecker::OnCollisionExit(const Collision& collision) {
    Exit(collision.Other->Owner());
}

void ExecuteEventOnTrigger::Describe(Schema<ExecuteEventOnTrigger>& type) {
    type.Field("events", &ExecuteEventOnTrigger::events)
        .Field("onExitEvents", &ExecuteEventOnTrigger::onExitEvents)
        .Field("LeaveDelay", &ExecuteEventOnTrigger::LeaveDelay);
}

void ExecuteEventOnTrigger::OnTriggerEnter(Collider& other) {
    if (LeaveDelay <= 0) {
        if (IsPlayer(other)) events.Invoke();
        return;
    }
    presence_.leaveDelay = LeaveDelay;
    Act(presence_.Enter(other));
}

void ExecuteEventOnTrigger::OnTriggerExit(Collider& other) {
    if (LeaveDelay <= 0) {
        if (IsPlayer(other)) onExitEvents.Invoke();
        return;
    }
    // Gives None here, as Exit restarts the count at 0 and the delay is above 0; the leaving is
    // reported from OnFrame.
    Act(presence_.Exit(other));
}

void ExecuteEventOnTrigger::OnFrame() {
    if (LeaveDelay > 0) Act(presence_.Advance(Time::Delta()));
}

void ExecuteEventOnTrigger::Act(PlayerPresence::Change change) {
    if (change == PlayerPresence::Change::Arrived) events.Invoke();
    if (change == PlayerPresence::Change::Left) onExitEvents.Invoke();
}

void MessageTrigger::Describe(Schema<MessageTrigger>& type) {
    type.Field("LeaveDelay", &MessageTrigger::LeaveDelay);
}

void MessageTrigger::OnTriggerEnter(Collider& other) {
    presence_.leaveDelay = LeaveDelay;
    Tell(presence_.Enter(other));
}

void MessageTrigger::OnTriggerExit(Collider& other) {
    Tell(presence_.Exit(other));
}

void MessageTrigger::OnFrame() {
    Tell(presence_.Advance(Time::Delta()));
}

void MessageTrigger::Tell(PlayerPresence::Change change) {
    // Without this return, each frame with no change would set Near to false, because only Arrived
    // gives true.
    if (change == PlayerPresence::Change::None) return;
    // The node needs a first child that carries an Animator.
    Owner().Child(0)->Get<Animator>()->SetBool("Near", change == PlayerPresence::Change::Arrived);
}

}  // namespace hoplark
