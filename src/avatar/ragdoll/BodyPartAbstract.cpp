/*
 * Holds one bone's side of the switch between animation and physics. The rest pose is recorded at
 * creation, the physics parts are looked up when first needed, and the bone starts out kinematic.
 * The manager then switches the bone, has it snapshot its world pose before getting up, and puts
 * it back to rest. A hit travels the other way, from the bone to the manager.
 */
#include "avatar/ragdoll/BodyPartAbstract.h"

#include "avatar/ragdoll/BodyPartManagerAbstract.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void BodyPartAbstract::Describe(Schema<BodyPartAbstract>& type) {
    type.Base<DebugBehaviour>()
        .Field("bodyPart", &BodyPartAbstract::bodyPart)
        .Field("damageMultiplier", &BodyPartAbstract::damageMultiplier)
        .Field("myManager", &BodyPartAbstract::myManager)
        .Field("myRigidBody", &BodyPartAbstract::myRigidBody)
        .Field("myCharacterJoint", &BodyPartAbstract::myCharacterJoint)
        .Field("myCollider", &BodyPartAbstract::myCollider)
        .Field("connectedBodyPart", &BodyPartAbstract::connectedBodyPart)
        .Field("isParentBone", &BodyPartAbstract::isParentBone)
        .Field("showColliders", &BodyPartAbstract::showColliders)
        .Field("scaleMultiplierCollider", &BodyPartAbstract::scaleMultiplierCollider)
        .Field("colliderType", &BodyPartAbstract::colliderType)
        .Field("lastType", &BodyPartAbstract::lastType)
        .Field("createElements", &BodyPartAbstract::createElements)
        .Action("ActivatePhysics", &BodyPartAbstract::ActivatePhysics)
        .Action("ToggleCollider", &BodyPartAbstract::ToggleCollider)
        .Action("MakeTransformSnapShot", &BodyPartAbstract::MakeTransformSnapShot)
        .Action("isShot", &BodyPartAbstract::isShot);
}

// Taken at creation, before the bone is switched to physics, because RestoreRestPose relies on it.
// The values are local, so they still fit after the figure's root has moved.
void BodyPartAbstract::OnCreate() {
    restPosition_ = Owner().LocalPosition();
    restRotation_ = Owner().LocalRotation();
}

void BodyPartAbstract::OnStart() {
    FindOwnParts();
    Owner().SetLayer(LayerIndex("BodyPart"));
    ActivatePhysics(false);
}

// Fills only what is empty: references set in content win, and repeated calls are harmless.
void BodyPartAbstract::FindOwnParts() {
    if (!myRigidBody) myRigidBody = Owner().Get<RigidBody>();
    if (!myCharacterJoint) myCharacterJoint = Owner().Get<RagdollJoint>();
    if (!myCollider) myCollider = Owner().Get<Collider>();
}

void BodyPartAbstract::ActivatePhysics(bool enabled) {
    // The manager may switch a bone before its OnStart has run, so the parts are looked up here as
    // well.
    FindOwnParts();
    if (!myRigidBody) return;
    RigidBody& body = *myRigidBody;
    body.UseGravity = false;
    body.IsKinematic = !enabled;
    if (enabled) {
        body.WakeUp();
    } else {
        body.Sleep();
    }
}

void BodyPartAbstract::ToggleCollider(bool enabled) {
    if (myCollider) myCollider->SetEnabled(enabled);
}

// World space keeps the fallen pose valid while the manager moves the root and resets the bones
// under it.
void BodyPartAbstract::MakeTransformSnapShot() {
    savedPosition = Owner().Position();
    savedRotation = Owner().Rotation();
}

void BodyPartAbstract::isShot(float force, Vec3 direction, Vec3 hitPoint) {
    // The bone passes itself along so that the manager knows which body to push. Without a manager
    // the hit has no effect.
    if (myManager) myManager->TriggerShot(*this, force, direction, hitPoint);
}

void BodyPartAbstract::RestoreRestPose() {
    Owner().SetLocalPosition(restPosition_);
    Owner().SetLocalRotation(restRotation_);
}

}  // namespace hoplark
