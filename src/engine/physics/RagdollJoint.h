#pragma once

#include <optional>

#include "engine/physics/RigidBody.h"

namespace hoplark {

/// Pins the body on its node to another, as a shoulder pins an arm to the chest. The limits count from the pose in
/// which the two were created. Bodies that are joined pass through each other.
class RagdollJoint : public Component {
public:
    /// Where the joint sits on the connected body, in that body's own space.
    struct Socket {
        Vec3 Position{0};
        Quat Rotation = kNoRotation;
    };

    Ref<RigidBody> Connected;  ///< the nearest body above, if left out
    Vec3 Anchor{0};            ///< the pivot, in this node's space
    Vec3 Low{-40, -20, -40};   ///< degrees about this node's own axes; y stays within 80 either way
    Vec3 High{40, 20, 40};

    static void Describe(Schema<RagdollJoint>& type);

    /// Nothing while there is no body to hang on.
    const std::optional<Socket>& RestSocket();

    void OnCreate() override { RestSocket(); }

private:
    std::optional<Socket> socket_;
};

}  // namespace hoplark
