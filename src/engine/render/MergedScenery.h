#pragma once

#include "engine/render/MeshRenderer.h"

namespace hoplark {

/// Draws the solid models on and below its node as a few large meshes, one for each material, layer and part of the
/// floor plan. A model that later moves, changes, hides or is destroyed drops out and is drawn by itself from then on.
class MergedScenery : public Component {
public:
    /// Metres. Smaller chunks leave out more of what is off screen, and take more draws.
    float ChunkSize = 16;

    struct Chunk {
        Asset<Material> Look;
        int Layer = 0;
        Asset<Mesh> Merged;                         ///< in the world's space
        std::vector<std::pair<size_t, int>> Parts;  ///< members, each with one of its sub-meshes
    };

    static void Describe(Schema<MergedScenery>& type);

    /// Merges on first use, and notices what has changed since.
    const std::vector<Chunk>& Refresh();

    void OnDisable() override;

private:
    /// A renderer as it was when it was merged.
    struct Member {
        Ref<MeshRenderer> Renderer;
        uint32_t PoseVersion = 0;
        uint64_t ModelVersion = 0;
        int Layer = 0;
        std::vector<Asset<Material>> Materials;
        bool Dropped = false;

        bool IsUnchanged() const;
    };

    void Gather();
    bool DropChangedMembers();
    void Merge(Chunk& chunk) const;

    std::vector<Member> members_;
    std::vector<Chunk> chunks_;
    bool gathered_ = false;
};

}  // namespace hoplark
