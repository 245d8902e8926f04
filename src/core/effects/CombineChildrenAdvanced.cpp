/*
 * Sorts the enabled, unskinned models of a subtree into groups that share a material and tint,
 * then builds one mesh from each group. The source renderers are switched off, not removed.
 * `Combine` fills the groups completely before `Show` builds the first mesh from them.
 */
#include "core/effects/CombineChildrenAdvanced.h"

#include "engine/mesh/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// A material and a renderer's tint, which must both agree for two models to be drawn as one.
using Look = std::pair<Asset<Material>, Color>;

struct Group {
    Look look;
    std::vector<Mesh::Piece> pieces;
};

void Show(Node& node, const Group& group) {
    Ref<MeshRenderer> renderer = node.Get<MeshRenderer>();
    if (!renderer) renderer = node.Attach<MeshRenderer>();
    renderer->Model = std::make_shared<Mesh>(Mesh::Combine(group.pieces, true));
    renderer->Materials = {group.look.first};
    renderer->Tint = group.look.second;
    renderer->SetEnabled(true);
}

}  // namespace

void CombineChildrenAdvanced::Describe(Schema<CombineChildrenAdvanced>& type) {
    type.Base<DebugBehaviour>()
        .Field("generateTriangleStrips", &CombineChildrenAdvanced::generateTriangleStrips)
        .Action("Combine", &CombineChildrenAdvanced::Combine);
}

void CombineChildrenAdvanced::Combine() {
    std::vector<Ref<MeshRenderer>> renderers = Owner().FindAll<MeshRenderer>();
    std::erase_if(renderers,
                  [](const Ref<MeshRenderer>& renderer) { return renderer.As<SkinnedMeshRenderer>().Get(); });
    if (renderers.size() < 2) return DebugLogWarning("Not enough meshes to combine!");

    // Takes each piece from its model's space through the world into the owner's, so the welded
    // mesh stays in place when it is drawn from there.
    const Mat4 toOwn = glm::inverse(Owner().WorldMatrix());
    std::vector<Group> groups;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!renderer->IsEnabled() || !renderer->Model) continue;
        const int lastSubMesh = static_cast<int>(renderer->Model->SubMeshes.size()) - 1;
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            const Look look{renderer->SharedMaterial(i), renderer->Tint};
            auto group = std::ranges::find(groups, look, &Group::look);
            if (group == groups.end()) group = groups.insert(group, {look, {}});
            // Materials beyond the number of submeshes draw the last submesh again: with 3
            // materials and 2 submeshes the pieces take 0, 1 and 1.
            group->pieces.push_back(
                {renderer->Model.get(), toOwn * renderer->Owner().WorldMatrix(), std::min(i, lastSubMesh)});
        }
        renderer->SetEnabled(false);
    }
    // Must follow the loop above: with a single group the result goes onto the owner, whose own
    // renderer may just have been switched off, and `Show` turns it on again.
    for (const Group& group : groups)
        Show(groups.size() == 1 ? Owner() : *Node::Create("Combined mesh", Owner()), group);
    isCombined = true;
}

}  // namespace hoplark
