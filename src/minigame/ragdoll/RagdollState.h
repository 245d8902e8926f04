#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class Animator;
class MiniGame;
class RagdollBounceBall;

/// How a prop that falls apart is pushed when it does.
struct cForceRagdoll {
    bool UseRandomItem = true;  ///< a body drawn from all but the last, else `RagdollItem`
    int RagdollItem = 0;        ///< the body that takes the push
    float DirectionForce = 6000;
    float TorqueForce = 45;
    float UpForce = 4500;
    Ref<RagdollBounceBall> BounceBall;

    static void Describe(Schema<cForceRagdoll>& type);
};

/// A prop or a figure by the court that stands animated and solid until something knocks it over: then its static
/// set gives way to a set of loose bodies, one of which is pushed. Scenes switch it by `ChangeRigidState` or
/// `InjectRagdollInformation`.
class RagdollState : public DebugBehaviour {
public:
    enum class RDState { Sleep, Active, Unused };

    RDState _lastState = RDState::Unused;
    Vec3 ForceDirection{0};   ///< the push, as `InjectRagdollInformation` made it
    Vec3 InheritRotation{0};  ///< the axis of the twist
    RDState State = RDState::Sleep;
    std::vector<Ref<Node>> Static_SceneObjects;  ///< kinematic and solid while it stands
    Ref<Animator> Static_DisableAnimation;       ///< runs only while it stands
    std::vector<Ref<Node>> Ragdoll_SceneObjects;
    std::vector<Ref<Node>> HideWhenRagdoll;
    cForceRagdoll ForceRagdoll;

    static void Describe(Schema<RagdollState>& type);

    /// "Sleep" or "Active" sets the state first; any other text only applies the state it is in.
    void ChangeRigidState(const std::string& optionalState);
    /// Knocks it over with this push, scaled by the settings, and this twist, when the state is next applied.
    void InjectRagdollInformation(Vec3 force, Vec3 torque);
    Ref<MiniGame> GameController();

    void OnStart() override;

private:
    void Apply();
    void SwitchStatic(bool enabled);
    void SwitchRagdoll(bool enabled);
    void Push();
    Routine ApplyChanges();

    Ref<MiniGame> _gameController;
    bool lookedForGame_ = false;
};

}  // namespace hoplark
