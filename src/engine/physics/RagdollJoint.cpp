/*
 * Works out where the joint sits on the connected body and keeps the first answer, so that later
 * movement does not shift the rest pose.
 */
#include "engine/physics/RagdollJoint.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void RagdollJoint::Describe(Schema<RagdollJoint>& type) {
    type.Field("Connected", &RagdollJoint::Connected)
        .Field("Anchor", &RagdollJoint::Anchor)
        .Field("Low", &RagdollJoint::Low)
        .Field("High", &RagdollJoint::High);
}

const std::optional<RagdollJoint::Socket>& RagdollJoint::RestSocket() {
    if (socket_) return socket_;
    // Starts at the parent, since a search from this node would find its own body.
    if (!Connected && Owner().Parent()) Connected = Owner().Parent()->FindAbove<RigidBody>();
    if (Connected) {
        const Node& other = Connected->Owner();
        socket_ = {other.PointToLocal(Owner().PointToWorld(Anchor)), Inverse(other.Rotation()) * Owner().Rotation()};
    }
    return socket_;
}

}  // namespace hoplark
