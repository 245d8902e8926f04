/*
 * Gathers the renderers below a node once, sorts their sub-meshes into chunks and combines each
 * chunk into one mesh in world space. Each later `Refresh` compares the members with what was
 * noted when they were gathered, drops those that differ and merges anew just the chunks that lost
 * a part. The `merged_` flag on a renderer marks it as taken, so two of these components never
 * hold the same one.
 */
#include "engine/render/MergedScenery.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

bool CanMerge(MeshRenderer& renderer) {
    if (!renderer.IsLive() || !renderer.Model || renderer.As<SkinnedMeshRenderer>()) return false;
    for (int i = 0; i < renderer.MaterialCount(); ++i) {
        if (renderer.SharedMaterial(i)->IsSeeThrough()) return false;
    }
    // A chunk carries a material and no tint, so a tinted renderer would lose its colour in it.
    return renderer.Tint == Color::White();
}

}  // namespace

void MergedScenery::Describe(Schema<MergedScenery>& type) {
    type.Field("ChunkSize", &MergedScenery::ChunkSize);
}

bool MergedScenery::Member::IsUnchanged() const {
    // The order matters: a destroyed renderer must be caught before it is looked at, and
    // `CanMerge` makes sure of a model before its version is read.
    if (!Renderer || !CanMerge(*Renderer) || Renderer->Model->Version() != ModelVersion) return false;
    for (int i = 0; i < std::ssize(Materials); ++i) {
        if (Renderer->SharedMaterial(i) != Materials[i]) return false;
    }
    return Renderer->Owner().PoseVersion() == PoseVersion && Renderer->Owner().Layer() == Layer;
}

const std::vector<MergedScenery::Chunk>& MergedScenery::Refresh() {
    if (!std::exchange(gathered_, true)) {
        Gather();
        for (Chunk& chunk : chunks_) Merge(chunk);
    } else if (DropChangedMembers()) {
        for (Chunk& chunk : chunks_) {
            // One member may have parts in several chunks, one for each sub-mesh, so every chunk
            // is searched.
            if (std::erase_if(chunk.Parts, [&](const auto& part) { return members_[part.first].Dropped; }))
                Merge(chunk);
        }
    }
    return chunks_;
}

void MergedScenery::OnDisable() {
    for (const Member& member : members_) {
        // A dropped renderer was already released and may since have been taken by another
        // `MergedScenery`, whose flag must stay.
        if (member.Renderer && !member.Dropped) member.Renderer->merged_ = false;
    }
    members_.clear();
    chunks_.clear();
    gathered_ = false;
}

void MergedScenery::Gather() {
    std::map<std::tuple<const Material*, int, int, int>, size_t> chunkOf;
    for (const Ref<MeshRenderer>& renderer : Owner().FindAll<MeshRenderer>()) {
        if (renderer->merged_ || !CanMerge(*renderer)) continue;
        renderer->merged_ = true;
        Member member{renderer, renderer->Owner().PoseVersion(), renderer->Model->Version(), renderer->Owner().Layer()};
        // Rounding puts the cells around multiples of the chunk size: at 16, a centre at x = 20
        // gives 1.25 and cell 1, and one at x = 30 gives 1.875 and cell 2. Height plays no part.
        // The floor of 1 keeps a size of zero from dividing.
        const Vec3 cell = renderer->WorldBounds().Centre() / std::max(ChunkSize, 1.f);

        for (int i = 0; i < std::ssize(renderer->Model->SubMeshes); ++i) {
            const Asset<Material>& look = member.Materials.emplace_back(renderer->SharedMaterial(i));
            const auto [entry, isNew] =
                chunkOf.try_emplace({look.get(), member.Layer, RoundToInt(cell.x), RoundToInt(cell.z)}, chunks_.size());
            if (isNew) chunks_.push_back({look, member.Layer});
            // The index that this member gets when it is pushed after the loop.
            chunks_[entry->second].Parts.emplace_back(members_.size(), i);
        }
        members_.push_back(std::move(member));
    }
}

bool MergedScenery::DropChangedMembers() {
    bool any = false;
    for (Member& member : members_) {
        if (member.Dropped || member.IsUnchanged()) continue;
        // Dropped members keep their place in the list, since the chunks' parts refer to them by
        // index. One that changes back is not taken in again until the component has been
        // disabled.
        member.Dropped = any = true;
        if (member.Renderer) member.Renderer->merged_ = false;
    }
    return any;
}

void MergedScenery::Merge(Chunk& chunk) const {
    std::vector<Mesh::Piece> pieces;
    for (const auto& [member, subMesh] : chunk.Parts) {
        // Destroyed renderers are gone from the parts by now, as `Refresh` drops them before it
        // merges.
        const MeshRenderer& renderer = *members_[member].Renderer;
        pieces.push_back({renderer.Model.get(), renderer.Owner().WorldMatrix(), subMesh});
    }
    chunk.Merged = std::make_shared<Mesh>(Mesh::Combine(pieces, true));
}

}  // namespace hoplark
