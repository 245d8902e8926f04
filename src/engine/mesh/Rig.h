#pragma once

#include <map>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/ModelPart.h"

namespace hoplark {

/// Hangs the parts of a model on a skeleton. The skeleton is a template, so the nodes that a clip moves and the rest
/// pose that the mesh was modelled in are written only once.
class Rig {
public:
    /// `skeleton` names the template. Its top node rests in the mesh's own space.
    explicit Rig(const Value& skeleton);

    /// Adds the weights of the part's vertices to the mesh, and any bones that it is the first to use.
    void Skin(const ModelPart& part, Mesh& mesh) const;

private:
    void AddJoint(const Value& node, const Mat4& parent);
    uint8_t BoneIndex(const Value& name, bool swapSides, Mesh& mesh) const;

    Value skeleton_;
    std::map<std::string, Mat4> restPoses_;
};

}  // namespace hoplark
