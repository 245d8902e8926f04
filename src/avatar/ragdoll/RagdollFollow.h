#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class BodyPartManagerAbstract;
class RigidBody;

/// Lets a finger drag a limp figure: while dragged, the ragdoll's root is pulled after `target` by its velocity, so
/// the limbs swing after it. A toy that grabs the figure asks `MakeRagdoll`, and `Reset` once the throw is over.
class RagdollFollow : public DebugBehaviour {
public:
    Vec3 position{0};         ///< where this node started
    Vec3 ragdollPosition{0};  ///< where the figure started
    Ref<Node> target;         ///< this node, if left out
    Ref<BodyPartManagerAbstract> ragdoll;
    Ref<RigidBody> ragdollRoot;
    float speed = 10;  ///< units per second by which the root's velocity may change in a frame
    bool dragged = false;

    static void Describe(Schema<RagdollFollow>& type);

    /// Starts a drag and gives the root that is pulled; none while a drag is on already.
    Ref<Node> MakeRagdoll();
    /// Ends the drag, has the figure get up, and shortly after puts both back where they started.
    Routine Reset();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace hoplark
