/*
 * Records the rest pose of each named joint in the mesh's space, then gives a part's vertices
 * their bones and weights. The constructor fills the table once by walking the skeleton from its
 * top node down. Skin looks names up through BoneIndex, which adds a bone to the mesh the first
 * time it is asked for, so parts skinned into one mesh share its bone list.
 */
#include "engine/mesh/Rig.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/types/Codec.h"

namespace hoplark {
namespace {

constexpr float kDefaultBlend = 0.08f;
constexpr size_t kLongestChain = 4;

std::string OtherSide(std::string name) {
    if (name.ends_with("_L") || name.ends_with("_R")) name.back() = name.back() == 'L' ? 'R' : 'L';
    return name;
}

}  // namespace

Rig::Rig(const Value& skeleton) : skeleton_(skeleton) {
    AddJoint(Content::Current().Resolve(skeleton, "templates", "skeleton"), Mat4(1));
}

void Rig::AddJoint(const Value& node, const Mat4& parent) {
    const Mat4 pose = parent * ReadPlacement(node);
    // An unnamed node still moves its children but cannot serve as a bone. Of two nodes with one
    // name, the first that the walk meets keeps its pose.
    if (node["name"]) restPoses_.emplace(node["name"].Text(), pose);
    for (const Value& child : node["children"].Items()) AddJoint(child, pose);
}

uint8_t Rig::BoneIndex(const Value& name, bool swapSides, Mesh& mesh) const {
    const std::string wanted = swapSides ? OtherSide(name.Text()) : name.Text();
    const auto rest = restPoses_.find(wanted);
    if (rest == restPoses_.end()) name.Fail(fmt::format("unknown bone '{}'", wanted));
    const auto index = std::ranges::find(mesh.Bones, wanted, &Bone::Name) - mesh.Bones.begin();
    // An index has to fit in a byte: with 256 bones in the mesh, one more would get index 256 and
    // fails here before it is added.
    if (index > UINT8_MAX) name.Fail("too many bones");
    if (index == std::ssize(mesh.Bones)) mesh.Bones.push_back({wanted, glm::inverse(rest->second)});
    return static_cast<uint8_t>(index);
}

void Rig::Skin(const ModelPart& part, Mesh& mesh) const {
    if (!part.Bone) skeleton_.Fail("every shape of a model with a skeleton needs a 'bone'");
    const std::vector<Value> chain = part.Bone.OneOrMany();
    if (chain.empty() || chain.size() > kLongestChain) part.Bone.Fail("a chain has 1 to 4 bones");

    BoneWeights rigid;
    std::vector<Vec3> joints;
    for (const Value& name : chain) {
        const uint8_t bone = rigid.Bones[joints.size()] = BoneIndex(name, part.SwapsSides, mesh);
        joints.emplace_back(restPoses_.at(mesh.Bones[bone].Name)[3]);
    }

    const float blend = Read<float>(part.Blend, kDefaultBlend);
    for (const Surface::Vertex& vertex : part.Faces.Vertices) {
        Vec4& weights = mesh.Skin.emplace_back(rigid).Weights;
        // Each bone hands the next what lies beyond their joint.
        for (int i = 1; i < std::ssize(joints); ++i) {
            const float beyond = Dot(vertex.Position - joints[i], Normalized(joints[i] - joints[i - 1]));
            // At a blend of 0.08, a vertex level with the joint passes on half of its weight, and
            // one 0.08 or more beyond passes on all. The next line takes away what was given, so
            // the sum stays the same.
            weights[i] = weights[i - 1] * SmoothStep(0, 1, InverseLerp(-blend, blend, beyond));
            weights[i - 1] -= weights[i];
        }
    }
}

}  // namespace hoplark
