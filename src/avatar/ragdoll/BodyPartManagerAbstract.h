#pragma once

#include <string>
#include <vector>

#include "avatar/ragdoll/BodyPartAbstract.h"

namespace hoplark {

class Animator;
class RigidBody;

/// A bone of the figure as the ragdoll was laid out; kept for whoever builds it again.
struct BodySettings {
    Ref<Node> bone;
    BodyParts type = BodyParts::Chest;
    int depth = 0;

    static void Describe(Schema<BodySettings>& type);
};

/// Switches a whole figure between its animation and a limp ragdoll of its bones, pushes a bone that is hit, and
/// lets the figure get up again: it stands where its hip has come to lie, and its limbs ease from the pose they fell
/// in into the get-up animation. Others ask through `MakeRagdoll` and `MakeStatic`, which it serves once a frame.
/// A costume replaces the figure's model, bones and all; the manager then fits the new bones of the same names with
/// parts like those it started with.
class BodyPartManagerAbstract : public DebugBehaviour {
public:
    std::vector<BodySettings> bodySettingsList;
    std::vector<BodySettings> saveList;
    /// Entry 0 is the root bone: the ground is looked for below it, and the blend leaves it alone. All the parts
    /// below this node, in scene order, if left empty.
    std::vector<Ref<BodyPartAbstract>> bodyParts;
    Ref<Animator> bodyAnimation;
    Ref<Node> chunksHolder;
    float forceMultiplier = 1;  ///< scales the force of a shot
    float colliderScale = 1;
    /// The first when the world's up points along the hip's +x, the second when it points along its -x.
    std::vector<std::string> getUpAnimations;
    std::vector<std::string> flinchAnimations;  ///< one of them is played from its start when a part is shot
    float ragdollToAnimationBlendTime = 0.5f;   ///< seconds

    bool MakeRagdoll = false;  ///< asks to go limp
    bool MakeStatic = false;   ///< asks to get up; waits while the figure is not limp
    bool isRagdoll = false;
    Ref<Node> hipTransform;
    bool blendingToAnim = false;
    float ragdollBlendAmount = 1;  ///< 1 the pose it fell in, 0 the animation

    static void Describe(Schema<BodyPartManagerAbstract>& type);

    void ActivateRagdoll();
    void GetUpAfterRagdoll();
    void TriggerShot(BodyPartAbstract& part, float force, Vec3 direction, Vec3 hitPoint);
    /// Back to the animation at once, where the figure stands, with nothing asked.
    void Reset();

    /// The state that getting up from the pose as it lies now starts with; "" for none.
    std::string GetUpAnimation();
    /// The body of part 0, which a drag pulls.
    Ref<RigidBody> RootBody();

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void BackToAnimation(const std::string& animation, bool instant);
    void StandUnderHip();
    void BlendTowardsAnimation();
    Ref<Node> Hip();
    void KeepKit();
    void Refit();

    Ref<Node> kit_;  ///< inactive: a copy of each part's components, under the name of its bone
};

}  // namespace hoplark
