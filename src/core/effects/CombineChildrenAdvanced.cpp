#include "core/effects/CombineChildrenAdvanced.h"

#include "engine/mesh/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

using Group = std::pair<Asset<Material>, std::vector<Mesh::Piece>>;

void Show(Node& node, const Group& group) {
    Ref<MeshRenderer> renderer = node.Get<MeshRenderer>();
    if (!renderer) renderer = node.Attach<MeshRenderer>();
    renderer->Model = std::make_shared<Mesh>(Mesh::Combine(group.second, true));
    renderer->Materials = {group.first};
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

    const Mat4 toOwn = glm::inverse(Owner().WorldMatrix());
    std::vector<Group> groups;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!renderer->IsEnabled() || !renderer->Model) continue;
        const int lastSubMesh = static_cast<int>(renderer->Model->SubMeshes.size()) - 1;
        for (int i = 0; i < renderer->MaterialCount(); ++i) {
            auto group = std::ranges::find(groups, renderer->SharedMaterial(i), &Group::first);
            if (group == groups.end()) group = groups.insert(group, {renderer->SharedMaterial(i), {}});
            group->second.push_back(
                {renderer->Model.get(), toOwn * renderer->Owner().WorldMatrix(), std::min(i, lastSubMesh)});
        }
        renderer->SetEnabled(false);
    }
    for (const Group& group : groups)
        Show(groups.size() == 1 ? Owner() : *Node::Create("Combined mesh", Owner()), group);
    isCombined = true;
}

}  // namespace hoplark
