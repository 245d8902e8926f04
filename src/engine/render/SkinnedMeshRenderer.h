#pragma once

#include "engine/render/MeshRenderer.h"

namespace hoplark {

/// Shows a model bent by the nodes that are named as its bones, and by its blend shapes. The bending is done only for a
/// picture that shows it.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static constexpr int kMaxBlendShapes = 32;

    /// Where the bones are. If empty, each is the nearest node of its name: below this one, or else below its parent,
    /// and so on up. A bone that is not found stays at rest.
    Ref<Node> Skeleton;
    /// From 0 to 100, in the order of the model's shapes. A clip keys `BlendWeights.3`.
    std::array<float, kMaxBlendShapes> BlendWeights{};

    static void Describe(Schema<SkinnedMeshRenderer>& type);

    /// An index that is out of range reads 0 and sets nothing.
    float BlendWeight(int index) const;
    void SetBlendWeight(int index, float weight);

    /// Looks for the bones again. A new model, skeleton or parent, or a destroyed bone, is noticed without this.
    void Rebind() { boundVersion_ = 0; }

    Bounds WorldBounds() const override;

    /// The model's vertices as they now stand in the world.
    struct Pose {
        std::vector<Vec3> Positions;
        std::vector<Vec3> Normals;
        bool Mirrored = false;
    };
    Pose CurrentPose() const;
    /// Another mesh on the same bones by name, such as the model's far version.
    Pose CurrentPose(const Mesh& model) const;

private:
    Ref<Node> FindBone(const std::string& name) const;
    void BindIfStale() const;
    /// From the mesh's space to the world, for each bone; the node's own matrix for a model without any.
    std::vector<Mat4> BoneMatrices(const Mesh& model) const;

    mutable std::vector<Ref<Node>> bones_;
    mutable Ref<Node> boundUnder_;
    mutable uint64_t boundVersion_ = 0;
    mutable std::ptrdiff_t bonesFound_ = 0;
};

}  // namespace hoplark
