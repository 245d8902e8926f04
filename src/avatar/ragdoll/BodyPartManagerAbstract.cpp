/*
 * Runs the cycle from animation to limp figure and back. Requests raised as flags are served in
 * OnFrame, which switches the bones to physics or starts the get-up; OnLateFrame then blends the
 * bones from the fallen pose into the animation. Both phases share `blendingToAnim` and
 * `ragdollBlendAmount`. Copies of the bones' components are kept from creation, so that a replaced
 * model can be fitted again before a frame or a drag uses its bones.
 */
#include "avatar/ragdoll/BodyPartManagerAbstract.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/scene/types/TypeInfo.h"

namespace hoplark {
namespace {

/// Units below the hip within which a figure that gets up looks for the floor.
constexpr float kGroundSearch = 10;
/// The floor is on the default layer, below the figure's own bones.
constexpr LayerMask kGround{1u << 0};

}  // namespace

void BodySettings::Describe(Schema<BodySettings>& type) {
    type.Field("bone", &BodySettings::bone).Field("type", &BodySettings::type).Field("depth", &BodySettings::depth);
}

void BodyPartManagerAbstract::Describe(Schema<BodyPartManagerAbstract>& type) {
    type.Base<DebugBehaviour>()
        .Field("bodySettingsList", &BodyPartManagerAbstract::bodySettingsList)
        .Field("saveList", &BodyPartManagerAbstract::saveList)
        .Field("bodyParts", &BodyPartManagerAbstract::bodyParts)
        .Field("bodyAnimation", &BodyPartManagerAbstract::bodyAnimation)
        .Field("chunksHolder", &BodyPartManagerAbstract::chunksHolder)
        .Field("forceMultiplier", &BodyPartManagerAbstract::forceMultiplier)
        .Field("colliderScale", &BodyPartManagerAbstract::colliderScale)
        .Field("getUpAnimations", &BodyPartManagerAbstract::getUpAnimations)
        .Field("flinchAnimations", &BodyPartManagerAbstract::flinchAnimations)
        .Field("ragdollToAnimationBlendTime", &BodyPartManagerAbstract::ragdollToAnimationBlendTime)
        .Field("MakeRagdoll", &BodyPartManagerAbstract::MakeRagdoll)
        .Field("MakeStatic", &BodyPartManagerAbstract::MakeStatic)
        .Action("ActivateRagdoll", &BodyPartManagerAbstract::ActivateRagdoll)
        .Action("GetUpAfterRagdoll", &BodyPartManagerAbstract::GetUpAfterRagdoll)
        .Action("Reset", &BodyPartManagerAbstract::Reset);
}

void BodyPartManagerAbstract::OnCreate() {
    if (bodyParts.empty()) bodyParts = Owner().FindAll<BodyPartAbstract>(Include::Inactive);
    // A manager set in content is kept; only parts without one are claimed, as they need it to
    // report hits.
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (part && !part->myManager) part->myManager = *this;
    }
    KeepKit();
}

// Has to run while the first model's parts still exist, since Refit has nothing else to copy from.
// The kit is switched off so that its spare bodies and colliders take no part in the scene.
void BodyPartManagerAbstract::KeepKit() {
    kit_ = Node::Create("RagdollKit", Owner());
    kit_->SetActive(false);
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (!part) continue;
        const Ref<Node> spare = Node::Create(part->Owner().Name(), kit_);
        for (const Ref<Component>& original : part->Owner().GetAll()) {
            spare->Attach(original->Info(),
                          [&](Component& copy) { original->Info().CopyFields(AsObject(*original), AsObject(copy)); });
        }
    }
}

void BodyPartManagerAbstract::Refit() {
    // One vanished part is enough to fit all of them again. An empty list counts as complete, so a
    // figure without parts is left alone.
    if (!kit_ || std::ranges::all_of(bodyParts, [](const auto& part) { return static_cast<bool>(part); })) return;
    DebugLog("The model was replaced: fitting its bones again");
    bodyParts.clear();
    // The cached hip belonged to the replaced model; cleared, it is looked up again among the new
    // bones.
    hipTransform = {};
    // The spares were made in the order of `bodyParts`, so going through them in turn keeps the
    // root bone at entry 0 if the new model has it.
    for (const Ref<Node>& spare : kit_->Children()) {
        // The kit hangs below this node and its spares carry the bones' names, so without the
        // IsUnder test a spare could be taken for the bone.
        const Ref<Node> bone = Owner().FindWhere(
            [&](Node& node) { return node.Name() == spare->Name() && !node.IsUnder(*kit_); }, Include::Inactive);
        if (!bone) continue;
        for (const Ref<Component>& kept : spare->GetAll()) {
            bone->Attach(kept->Info(), [&](Component& copy) {
                kept->Info().CopyFields(AsObject(*kept), AsObject(copy));
                if (auto* part = copy.As<BodyPartAbstract>()) {
                    // The copied references belong to the bone that the kit was taken from.
                    // Emptied, they make FindOwnParts look on the new bone instead.
                    part->myRigidBody = {};
                    part->myCharacterJoint = {};
                    part->myCollider = {};
                    part->myManager = *this;
                }
                if (auto* joint = copy.As<RagdollJoint>()) joint->Connected = {};
            });
        }
        if (const Ref<BodyPartAbstract> part = bone->Get<BodyPartAbstract>()) bodyParts.push_back(part);
    }
}

Ref<RigidBody> BodyPartManagerAbstract::RootBody() {
    // A caller may ask between the swap of a model and the next frame, so the bones are fitted
    // before entry 0 is read.
    Refit();
    return !bodyParts.empty() && bodyParts[0] ? bodyParts[0]->Owner().Get<RigidBody>() : nullptr;
}

void BodyPartManagerAbstract::OnFrame() {
    Refit();
    // Going limp wins when both flags are raised: `MakeStatic` stays up and is served on the next
    // frame. It also stays up while the figure is not limp.
    if (MakeRagdoll) {
        ActivateRagdoll();
        MakeRagdoll = false;
    } else if (MakeStatic && isRagdoll) {
        BackToAnimation(GetUpAnimation(), false);
        MakeStatic = false;
    }
    // What the animation does not key is left where the blend last put it, so each frame starts from the rest pose.
    if (blendingToAnim) {
        for (const Ref<BodyPartAbstract>& part : bodyParts) {
            if (part) part->RestoreRestPose();
        }
    }
}

void BodyPartManagerAbstract::OnLateFrame() {
    if (!blendingToAnim) {
        // Rearmed whenever no blend is running, so that the next one starts wholly from the fallen
        // pose.
        ragdollBlendAmount = 1;
        return;
    }
    BlendTowardsAnimation();
}

void BodyPartManagerAbstract::ActivateRagdoll() {
    isRagdoll = true;
    // A fall in the middle of getting up starts from the pose it has reached.
    blendingToAnim = false;
    // An animator left on would keep writing the poses of bones that the physics is now moving.
    if (bodyAnimation) bodyAnimation->SetEnabled(false);
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (part) part->ActivatePhysics(true);
    }
}

void BodyPartManagerAbstract::GetUpAfterRagdoll() {
    BackToAnimation(GetUpAnimation(), false);
}

void BodyPartManagerAbstract::TriggerShot(BodyPartAbstract& part, float force, Vec3 direction, Vec3) {
    // With a force of 20 and a `forceMultiplier` of 1.5, a direction of length 1 gives a push of
    // 30. A longer direction pushes harder.
    if (part.myRigidBody) part.myRigidBody->AddForce(direction * force * forceMultiplier);
    if (flinchAnimations.empty() || !bodyAnimation) return;
    const int drawn = Dice().Range(0, static_cast<int>(flinchAnimations.size()));
    bodyAnimation->Play(flinchAnimations[drawn], 0, 0.f);
}

void BodyPartManagerAbstract::Reset() {
    MakeRagdoll = MakeStatic = blendingToAnim = isRagdoll = false;
    // `isRagdoll` is already cleared here, so only the instant flag gets this call past the guard
    // in BackToAnimation.
    BackToAnimation("", true);
}

// Prefers the part marked as hip and falls back to entry 0. The result is cached in `hipTransform`
// until Refit clears it.
Ref<Node> BodyPartManagerAbstract::Hip() {
    if (hipTransform) return hipTransform;
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (part && part->bodyPart == BodyParts::Hip) return hipTransform = part->Owner();
    }
    if (!bodyParts.empty() && bodyParts[0]) hipTransform = bodyParts[0]->Owner();
    return hipTransform;
}

std::string BodyPartManagerAbstract::GetUpAnimation() {
    const Ref<Node> hip = Hip();
    if (!hip) return "";
    // An x of 0.8 picks the first animation and -0.8 the second; exactly 0 counts as the first.
    // With a single animation, a negative side gives "".
    const float side = hip->DirectionToLocal(kUp).x;
    if (side >= 0 && !getUpAnimations.empty()) return getUpAnimations[0];
    if (side < 0 && getUpAnimations.size() > 1) return getUpAnimations[1];
    return "";
}

// The order matters. Callers choose the animation while the bones still lie as they fell. Physics
// stops and the world pose is saved before the root moves, because moving it carries the bones
// along. Only then do the bones return to rest and the animator take over.
void BodyPartManagerAbstract::BackToAnimation(const std::string& animation, bool instant) {
    if (!isRagdoll && !instant) return;
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (!part) continue;
        part->ActivatePhysics(false);
        part->MakeTransformSnapShot();
    }
    if (!instant) StandUnderHip();
    for (const Ref<BodyPartAbstract>& part : bodyParts) {
        if (part) part->RestoreRestPose();
    }
    if (bodyAnimation) {
        bodyAnimation->SetEnabled(true);
        bodyAnimation->Play(animation);
    }
    if (!instant) blendingToAnim = true;
    isRagdoll = false;
}

/// The figure's root goes to the floor under where its first bone lies, upright and facing as it did.
void BodyPartManagerAbstract::StandUnderHip() {
    if (bodyParts.empty() || !bodyParts[0]) return;
    // For a hip at height 1.2 over a floor at 0.2 the drop is 1.0, which puts the root at 0.2. If
    // the ray finds no floor, the drop is 0 and the root goes to the hip's own height.
    const Vec3 hip = bodyParts[0]->Owner().Position();
    const auto ground = Physics::CastRay({hip, -kUp}, kGroundSearch, kGround);
    const float drop = ground ? hip.y - ground->Point.y : 0;
    Owner().SetPosition({hip.x, hip.y - drop, hip.z});
    Owner().SetEuler({0, Owner().Euler().y, 0});
}

void BodyPartManagerAbstract::BlendTowardsAnimation() {
    // With a blend time of 0.5 and a frame of 0.1 seconds the step is 0.2, so the amount runs 0.8,
    // 0.6 and so on down to 0. A time of zero or less finishes in one frame.
    const float step = ragdollToAnimationBlendTime > 0 ? Time::Delta() / ragdollToAnimationBlendTime : 1;
    ragdollBlendAmount = Clamp01(ragdollBlendAmount - step);
    for (size_t i = 1; i < bodyParts.size(); ++i) {
        BodyPartAbstract* part = bodyParts[i].Get();
        // A part on the manager's own node is skipped, since turning it would turn the whole
        // figure that StandUnderHip has just set upright.
        if (!part || &part->Owner() == &Owner()) continue;
        Node& bone = part->Owner();
        // The bone holds the animation's rotation for this frame, so an amount of 0.8 stays close
        // to the fallen pose. Only rotations are blended.
        bone.SetRotation(Lerp(bone.Rotation(), part->savedRotation, ragdollBlendAmount));
    }
    if (ragdollBlendAmount <= 0) blendingToAnim = false;
}

}  // namespace hoplark
