/*
 * Pushes a body upwards each time this node's trigger enters a court cell, with a force that
 * shrinks from bounce to bounce. WakeUp must come first, as entries are ignored until then; it
 * refills the energy and turns the collider on, and GotoSleep turns it off again.
 */
#include "avatar/ragdoll/RagdollBounceBall.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void RagdollBounceBall::Describe(Schema<RagdollBounceBall>& type) {
    type.Base<DebugBehaviour>()
        .Field("TargetRigidBody", &RagdollBounceBall::TargetRigidBody)
        .Field("KineticEnergy", &RagdollBounceBall::KineticEnergy)
        .Field("Friction", &RagdollBounceBall::Friction)
        .Field("CollideName", &RagdollBounceBall::CollideName)
        .Field("SplitSymbol", &RagdollBounceBall::SplitSymbol)
        .Action("WakeUp", &RagdollBounceBall::WakeUp)
        .Action("GotoSleep", &RagdollBounceBall::GotoSleep);
}

void RagdollBounceBall::OnStart() {
    _intKineticEnergy = KineticEnergy;
}

void RagdollBounceBall::WakeUp() {
    isEnabled = true;
    _intKineticEnergy = KineticEnergy;
    SwitchCollider(true);
}

void RagdollBounceBall::GotoSleep() {
    isEnabled = false;
    _intKineticEnergy = KineticEnergy;
    SwitchCollider(false);
}

void RagdollBounceBall::SwitchCollider(bool on) {
    if (const Ref<Collider> own = Owner().Get<Collider>()) own->SetEnabled(on);
}

bool RagdollBounceBall::IsCell(const std::string& name) const {
    // "Cell_x2_y0" is cut at 4 and leaves "Cell", while "Cellar_1" leaves "Cellar" and fails. Only
    // the first character of `SplitSymbol` counts; without one the whole name is compared.
    const size_t cut = SplitSymbol.empty() ? std::string::npos : name.find(SplitSymbol[0]);
    return name.substr(0, cut) == CollideName;
}

void RagdollBounceBall::OnTriggerEnter(Collider& other) {
    if (!isEnabled || !IsCell(other.Owner().Name())) return;
    LastCell = other.Owner();
    // The cell is noted above even when no energy is left. With an energy of 100 and a friction of
    // 40 the pushes are 100, 60 and 20; then -20 ends the bouncing.
    if (_intKineticEnergy <= 0) return;
    if (TargetRigidBody) TargetRigidBody->AddForce(kUp * _intKineticEnergy);
    _intKineticEnergy -= Friction;
}

}  // namespace hoplark
