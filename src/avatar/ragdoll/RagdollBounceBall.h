#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class RigidBody;

/// Bounces a ragdoll up off each court cell it lands on, a little less each time, until its energy is spent.
class RagdollBounceBall : public DebugBehaviour {
public:
    float _intKineticEnergy = 0;  ///< what is left for the next bounce
    Ref<Node> LastCell;
    bool isEnabled = false;
    Ref<RigidBody> TargetRigidBody;
    float KineticEnergy = 0;  ///< the push of the first bounce
    float Friction = 0;       ///< what each bounce takes from the next
    /// A cell is what is named this up to the first `SplitSymbol`, as court cells are ("Cell_x2_y0").
    std::string CollideName = "Cell";
    std::string SplitSymbol = "_";

    static void Describe(Schema<RagdollBounceBall>& type);

    void WakeUp();
    void GotoSleep();

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void SwitchCollider(bool on);
    bool IsCell(const std::string& name) const;
};

}  // namespace hoplark
