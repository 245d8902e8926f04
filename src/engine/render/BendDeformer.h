#pragma once

#include <vector>

#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Mesh;

/// Curls its node's model away towards +z, from a place on the x axis onwards. Several on one node work together.
class BendDeformer : public Component {
public:
    Vec3 Gizmo{0};           ///< where the bend begins, in the node's space
    float Radius = 1;        ///< of the curl; negative curls towards -z
    bool Leftwards = false;  ///< bends what lies on the -x side of the gizmo, rather than the +x side

    static void Describe(Schema<BendDeformer>& type);

    void OnLateFrame() override;

private:
    /// Leaves a point on the other side as it is.
    void Bend(Vec3& position, Vec3& normal) const;

    // Only the first one of a node holds these.
    Asset<Mesh> straight_;
    Asset<Mesh> bent_;
    std::vector<Vec4> bentFor_;
};

}  // namespace hoplark
