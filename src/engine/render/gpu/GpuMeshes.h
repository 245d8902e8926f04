#pragma once

#include <unordered_map>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gpu/GlName.h"

namespace hoplark {

/// The graphics chip's copies of the meshes that have been drawn.
class GpuMeshes {
public:
    /// Draws a sub-mesh with the program in use. A pose takes the place of the mesh's positions and normals.
    void Draw(const Asset<Mesh>& mesh, int subMesh, const SkinnedMeshRenderer::Pose* pose);
    /// Frees the copies of meshes that no longer exist.
    void Sweep();

private:
    struct Copy {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GlName layout, positions, normals, paint, indices;
        std::vector<size_t> starts;  ///< of each sub-mesh among the indices, and then their end
        bool posed = false;
    };

    static Copy Send(const Asset<Mesh>& mesh);
    static void SendShape(const Copy& copy, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals);

    std::unordered_map<const Mesh*, Copy> copies_;
};

}  // namespace hoplark
