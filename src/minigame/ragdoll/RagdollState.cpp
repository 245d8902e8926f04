/*
 * Switches a prop between a standing set of nodes and a loose, simulated one. `State` is the
 * shared switch: `Apply` turns one set off and the other on according to it, and for Active also
 * fires the game's hit trigger and pushes one loose body. Changes arrive by two paths:
 * `ChangeRigidState` applies at once, while `InjectRagdollInformation` only stores the state and
 * the push, which the `ApplyChanges` routine started in `OnStart` picks up at the end of a frame.
 */
#include "minigame/ragdoll/RagdollState.h"

#include "avatar/ragdoll/RagdollBounceBall.h"
#include "core/events/FlumboEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {
namespace {

void SwitchCollider(Node& object, bool on) {
    if (const Ref<Collider> collider = object.Get<Collider>()) collider->SetEnabled(on);
}

}  // namespace

void cForceRagdoll::Describe(Schema<cForceRagdoll>& type) {
    type.Field("UseRandomItem", &cForceRagdoll::UseRandomItem)
        .Field("RagdollItem", &cForceRagdoll::RagdollItem)
        .Field("DirectionForce", &cForceRagdoll::DirectionForce)
        .Field("TorqueForce", &cForceRagdoll::TorqueForce)
        .Field("UpForce", &cForceRagdoll::UpForce)
        .Field("BounceBall", &cForceRagdoll::BounceBall);
}

void RagdollState::Describe(Schema<RagdollState>& type) {
    type.Base<DebugBehaviour>()
        .Field("State", &RagdollState::State)
        .Field("Static_SceneObjects", &RagdollState::Static_SceneObjects)
        .Field("Static_DisableAnimation", &RagdollState::Static_DisableAnimation)
        .Field("Ragdoll_SceneObjects", &RagdollState::Ragdoll_SceneObjects)
        .Field("HideWhenRagdoll", &RagdollState::HideWhenRagdoll)
        .Field("ForceRagdoll", &RagdollState::ForceRagdoll)
        .Action("ChangeRigidState", &RagdollState::ChangeRigidState)
        .Action("InjectRagdollInformation", &RagdollState::InjectRagdollInformation);
}

Ref<MiniGame> RagdollState::GameController() {
    // The flag is raised by the same call that tests it, so `GetInstance` is asked once only; a
    // null answer is kept too, and callers must check for it.
    if (!std::exchange(lookedForGame_, true)) _gameController = MiniGame::GetInstance();
    return _gameController;
}

void RagdollState::OnStart() {
    ChangeRigidState("");
    Start(ApplyChanges());
}

/// `_lastState` begins as Unused, so whatever state the prop starts in is applied once more after the first frame.
Routine RagdollState::ApplyChanges() {
    for (;;) {
        // Waiting comes before comparing, so several direct changes to `State` within one frame
        // collapse into the last one.
        co_await EndOfFrame();
        if (State == _lastState) continue;
        ChangeRigidState("");
        _lastState = State;
    }
}

void RagdollState::ChangeRigidState(const std::string& optionalState) {
    if (optionalState == "Sleep") State = RDState::Sleep;
    if (optionalState == "Active") State = RDState::Active;
    Apply();
}

void RagdollState::InjectRagdollInformation(Vec3 force, Vec3 torque) {
    State = RDState::Active;
    // With the default settings a `force` of (1, 0, 0) becomes 6000 along x plus 4500 along `kUp`.
    // The upward part is added even when `force` is zero.
    ForceDirection = force * ForceRagdoll.DirectionForce + kUp * ForceRagdoll.UpForce;
    InheritRotation = torque;
}

void RagdollState::Apply() {
    switch (State) {
        case RDState::Active:
            if (const Ref<MiniGame> game = GameController(); game && game->flumboEventTrigger) {
                game->flumboEventTrigger->ExecuteTrigger(FlumboEventTriggerType::RagdollHit, {});
            }
            SwitchStatic(false);
            SwitchRagdoll(true);
            // The push comes after the switch, since a body that is still kinematic does not
            // respond to forces.
            Push();
            if (ForceRagdoll.BounceBall) ForceRagdoll.BounceBall->WakeUp();
            break;
        case RDState::Sleep:
            SwitchStatic(true);
            SwitchRagdoll(false);
            break;
        case RDState::Unused: break;
    }
}

void RagdollState::Push() {
    const int count = static_cast<int>(Ragdoll_SceneObjects.size());
    // The drawn index overwrites the configured one, so `RagdollItem` afterwards tells which body
    // was picked.
    if (ForceRagdoll.UseRandomItem) ForceRagdoll.RagdollItem = Dice().Range(0, count - 1);
    // Covers an index out of range in the scene as well as an empty list, where `count` is 0 and
    // no index passes.
    if (ForceRagdoll.RagdollItem < 0 || ForceRagdoll.RagdollItem >= count) return;
    const Ref<Node>& item = Ragdoll_SceneObjects[ForceRagdoll.RagdollItem];
    const Ref<RigidBody> body = item ? item->Get<RigidBody>() : nullptr;
    if (!body) return;
    body->AddForce(ForceDirection);
    body->AddTorque(InheritRotation * ForceRagdoll.TorqueForce);
}

void RagdollState::SwitchStatic(bool enabled) {
    for (const Ref<Node>& object : Static_SceneObjects) {
        if (!object) continue;
        if (const Ref<RigidBody> body = object->Get<RigidBody>()) body->IsKinematic = enabled;
        SwitchCollider(*object, enabled);
    }
    if (Static_DisableAnimation) Static_DisableAnimation->SetEnabled(enabled);
}

void RagdollState::SwitchRagdoll(bool enabled) {
    for (const Ref<Node>& object : Ragdoll_SceneObjects) {
        if (!object) continue;
        SwitchCollider(*object, enabled);
        const Ref<RigidBody> body = object->Get<RigidBody>();
        if (!body) continue;
        // Loose bodies are handed to the simulation only once the prop falls; until then they are
        // kinematic, without gravity and asleep, with their colliders off.
        body->UseGravity = enabled;
        body->IsKinematic = !enabled;
        if (enabled) {
            body->WakeUp();
        } else {
            body->Sleep();
        }
    }
    for (const Ref<Node>& hidden : HideWhenRagdoll) {
        if (hidden) hidden->SetActive(!enabled);
    }
}

}  // namespace hoplark
