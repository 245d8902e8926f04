/*
 * Bends a model in three steps: find the nodes named as its bones, turn each into a matrix from
 * the mesh to the world, then move each vertex by its blend shapes and after that by its bones.
 * The found nodes are cached, and `BindIfStale` checks the cache whenever matrices are needed for
 * a skinned mesh. Both the bounds and the pose rest on `BoneMatrices`.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kFullWeight = 100;

// The sum of up to four matrices by weight: with 0.75 and 0.25 a vertex goes three quarters of the
// way with the first bone. The first is taken whatever its weight, to start the sum. The others
// are looked up only if they count, so an unused slot's index does not matter.
Mat4 Mix(const BoneWeights& skin, const std::vector<Mat4>& matrices) {
    Mat4 mixed = matrices.at(skin.Bones[0]) * skin.Weights[0];
    for (int i = 1; i < 4; ++i) {
        if (skin.Weights[i] > 0) mixed += matrices.at(skin.Bones[i]) * skin.Weights[i];
    }
    return mixed;
}

}  // namespace

void SkinnedMeshRenderer::Describe(Schema<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>()
        .Field("Skeleton", &SkinnedMeshRenderer::Skeleton)
        .Field("BlendWeights", &SkinnedMeshRenderer::BlendWeights)
        .Action("SetBlendWeight", &SkinnedMeshRenderer::SetBlendWeight);
}

float SkinnedMeshRenderer::BlendWeight(int index) const {
    return index >= 0 && index < kMaxBlendShapes ? BlendWeights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendWeight(int index, float weight) {
    if (index >= 0 && index < kMaxBlendShapes) BlendWeights[index] = weight;
}

Ref<Node> SkinnedMeshRenderer::FindBone(const std::string& name) const {
    if (Skeleton) return Skeleton->FindNamed(name, Include::Inactive);
    // A mesh may be named like a bone, as a head is.
    const auto isBone = [&](Node& node) { return node.Name() == name && !node.Get<SkinnedMeshRenderer>(); };
    // Each step up searches a wider part of the tree, so the nearest match is met first.
    for (Ref<Node> top = Owner(); top; top = top->Parent()) {
        if (const Ref<Node> bone = top->FindWhere(isBone, Include::Inactive)) return bone;
    }
    return {};
}

void SkinnedMeshRenderer::BindIfStale() const {
    // A destroyed bone's reference turns empty, so the count falls, say from 20 to 19, and the
    // bones are sought again. Bones that were never found are not in the count, and so do not
    // cause a search on every call.
    const auto countFound = [&] { return std::ranges::count_if(bones_, [](const auto& bone) { return !!bone; }); };
    const Ref<Node> under = Skeleton ? Skeleton : Owner().Parent();
    if (boundVersion_ == Model->Version() && boundUnder_ == under && bonesFound_ == countFound()) return;

    bones_.clear();
    for (const Bone& bone : Model->Bones) bones_.push_back(FindBone(bone.Name));
    boundVersion_ = Model->Version();
    boundUnder_ = under;
    bonesFound_ = countFound();
}

std::vector<Mat4> SkinnedMeshRenderer::BoneMatrices(const Mesh& model) const {
    if (model.Skin.empty() || model.Bones.empty()) return {Owner().WorldMatrix()};
    BindIfStale();
    const auto nodeOf = [&](size_t index) -> const Ref<Node>& {
        // The cache follows the bones of `Model`, and another mesh may list them in another order.
        // The same index is tried first, then all are searched by name.
        const std::string& name = model.Bones[index].Name;
        if (index < bones_.size() && Model->Bones[index].Name == name) return bones_[index];
        for (size_t i = 0; i < bones_.size(); ++i) {
            if (Model->Bones[i].Name == name) return bones_[i];
        }
        // The lambda returns a reference, so the empty result has to outlive the call.
        static const Ref<Node> kNone;
        return kNone;
    };
    std::vector<Mat4> matrices;
    for (size_t i = 0; i < model.Bones.size(); ++i) {
        const Ref<Node>& bone = nodeOf(i);
        // A missing bone takes the node's matrix without a bind pose, which leaves its vertices
        // where the mesh has them.
        matrices.push_back(bone ? bone->WorldMatrix() * model.Bones[i].BindPose : Owner().WorldMatrix());
    }
    return matrices;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds bounds;
    if (!Model) return bounds;
    // The whole model's box is carried along by each bone. The result is roomy, but needs no
    // vertex to be worked out.
    for (const Mat4& matrix : BoneMatrices(*Model)) bounds.Add(Model->LocalBounds().Transformed(matrix));
    return bounds;
}

SkinnedMeshRenderer::Pose SkinnedMeshRenderer::CurrentPose() const {
    if (!Model) return {};
    return CurrentPose(*Model);
}

SkinnedMeshRenderer::Pose SkinnedMeshRenderer::CurrentPose(const Mesh& model) const {
    if (!Model) return {};
    const std::vector<Mat4> matrices = BoneMatrices(model);
    // A negative determinant means that the first matrix turns left into right, as a scale of -1
    // along one axis does. There is always a first matrix, even without bones.
    Pose pose{model.Positions, model.Normals, glm::determinant(glm::mat3(matrices[0])) < 0};

    for (int index = 0; const BlendShape& shape : model.BlendShapes) {
        // The index moves on for each shape, also for those skipped below, to stay in step with
        // the weights. A weight of 50 gives 0.5, so an offset of 0.2 moves its vertex by 0.1.
        const float weight = BlendWeight(index++) / kFullWeight;
        if (weight == 0) continue;
        for (size_t i = 0; i < shape.Vertices.size(); ++i) {
            // Offsets are in the mesh's space and have to be added before the bones are applied,
            // or they would not turn with them.
            pose.Positions.at(shape.Vertices[i]) += shape.Offsets[i] * weight;
        }
    }

    for (size_t i = 0; i < pose.Positions.size(); ++i) {
        const Mat4 matrix = i < model.Skin.size() ? Mix(model.Skin[i], matrices) : matrices[0];
        pose.Positions[i] = Vec3(matrix * Vec4(pose.Positions[i], 1));
        // The 3 by 3 part leaves out the translation, which must not shift a direction.
        if (i < pose.Normals.size()) pose.Normals[i] = glm::mat3(matrix) * pose.Normals[i];
    }
    return pose;
}

}  // namespace hoplark
