#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "platform/EnumNames.h"

namespace hoplark {

class BodyPartManagerAbstract;
class Collider;
class RagdollJoint;
class RigidBody;

/// The kind of a ragdoll's bone. The numbers are part of saved content, so they never change.
enum class BodyParts {
    Root = 0,
    Tail = 4,
    Hand = 5,
    Foot = 6,
    LowerLeg = 7,
    LowerArm = 8,
    UpperLeg = 9,
    UpperArm = 10,
    Hip = 25,
    Chest = 30,
    Head = 100,
};

template <>
inline constexpr int kLastNamedValue<BodyParts> = 100;

/// The shape a ragdoll's bone was built with; kept with the bone for whoever builds it again.
enum class eColliders { Sphere, Capsule, Box };

/// One bone of a figure that can go limp: its body, joint and collider, switched between following the animation
/// (kinematic) and being thrown about by the physics. Its manager on the figure's root drives it.
class BodyPartAbstract : public DebugBehaviour {
public:
    BodyParts bodyPart = BodyParts::Chest;
    float damageMultiplier = 1;
    Ref<BodyPartManagerAbstract> myManager;
    Ref<RigidBody> myRigidBody;          ///< its own, if left out
    Ref<RagdollJoint> myCharacterJoint;  ///< its own, if left out; none on the root bone
    Ref<Collider> myCollider;            ///< its own, if left out

    // How the bone was built; nothing reads them while the game runs.
    Ref<BodyPartAbstract> connectedBodyPart;
    bool isParentBone = false;
    bool showColliders = false;
    float scaleMultiplierCollider = 1;
    eColliders colliderType = eColliders::Capsule;
    eColliders lastType = eColliders::Capsule;
    bool createElements = false;

    Vec3 savedPosition{0};  ///< world, at the last snapshot
    Quat savedRotation = kNoRotation;

    static void Describe(Schema<BodyPartAbstract>& type);

    /// Free under the physics, or kinematic and asleep. Gravity stays off either way: a limp figure moves by the
    /// pushes and drags it is given.
    void ActivatePhysics(bool enabled);
    void ToggleCollider(bool enabled);
    void MakeTransformSnapShot();
    void isShot(float force, Vec3 direction, Vec3 hitPoint);

    /// Puts the bone back where its model holds it, for the animation to take over from.
    void RestoreRestPose();

    void OnCreate() override;
    void OnStart() override;

private:
    void FindOwnParts();

    Vec3 restPosition_{0};  ///< local, as the model was built
    Quat restRotation_ = kNoRotation;
};

}  // namespace hoplark
