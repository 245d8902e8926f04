/*
 * Steers a limp figure's root body towards a target through its velocity, frame by frame, while a
 * drag is on. Starting and ending a drag only raise flags on the manager, which acts on them in
 * its own frame.
 */
#include "avatar/ragdoll/RagdollFollow.h"

#include "avatar/ragdoll/BodyPartManagerAbstract.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Seconds from the end of a drag until figure and follower go back.
constexpr float kBackAfter = 0.1f;

}  // namespace

void RagdollFollow::Describe(Schema<RagdollFollow>& type) {
    type.Base<DebugBehaviour>()
        .Field("target", &RagdollFollow::target)
        .Field("ragdoll", &RagdollFollow::ragdoll)
        .Field("ragdollRoot", &RagdollFollow::ragdollRoot)
        .Field("speed", &RagdollFollow::speed)
        .Action("MakeRagdoll", &RagdollFollow::MakeRagdoll)
        .Action("Reset", &RagdollFollow::Reset);
}

void RagdollFollow::OnStart() {
    if (!target) target = Owner();
    position = Owner().Position();
    if (ragdoll) ragdollPosition = ragdoll->Owner().Position();
}

void RagdollFollow::OnFrame() {
    // A costume brings bones of its own.
    if (!ragdollRoot && ragdoll) ragdollRoot = ragdoll->RootBody();
    if (!dragged || !ragdollRoot || !target) return;
    RigidBody& root = *ragdollRoot;
    // The velocity that would close the gap in a single frame: if a frame took 0.02 seconds, a gap
    // of 0.1 units would ask for 5 units per second. The next line limits how fast the root gets
    // there.
    const Vec3 wanted = (target->Position() - root.Owner().Position()) / kFrameSeconds;
    root.SetVelocity(MoveTowards(root.Velocity(), wanted, speed));
}

Ref<Node> RagdollFollow::MakeRagdoll() {
    if (dragged) return nullptr;
    dragged = true;
    if (ragdoll) ragdoll->MakeRagdoll = true;
    if (!ragdollRoot && ragdoll) ragdollRoot = ragdoll->RootBody();
    return ragdollRoot ? Ref<Node>(ragdollRoot->Owner()) : nullptr;
}

Routine RagdollFollow::Reset() {
    dragged = false;
    if (ragdoll) ragdoll->MakeStatic = true;
    // The flag is served in the manager's frame, where getting up moves the root to the floor
    // under the hip. Positions restored without the wait would be overwritten by that.
    co_await Seconds(kBackAfter);
    Owner().SetPosition(position);
    if (ragdoll) ragdoll->Owner().SetPosition(ragdollPosition);
}

}  // namespace hoplark
