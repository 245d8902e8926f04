/*
 * Rolls a mesh's points around upright axes into a copy that the renderer shows instead. The first
 * bend on a node works for all of them, and rebuilds only when the model or the enabled settings
 * change. Each rebuild starts from the straight mesh, so bending never piles up over frames.
 */
#include "engine/render/BendDeformer.h"

#include "engine/mesh/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void BendDeformer::Describe(Schema<BendDeformer>& type) {
    type.Field("Gizmo", &BendDeformer::Gizmo)
        .Field("Radius", &BendDeformer::Radius)
        .Field("Leftwards", &BendDeformer::Leftwards);
}

void BendDeformer::Bend(Vec3& position, Vec3& normal) const {
    const float along = position.x - Gizmo.x;
    if (Radius == 0 || (along < 0) != Leftwards) return;
    // Distance along x becomes arc length: at radius 2, a point 3.14 along turns by about 90
    // degrees.
    const Quat turn = AngleAxis(-Degrees(along / Radius), kUp);
    const Vec3 axis(Gizmo.x, position.y, Gizmo.z + Radius);
    position = axis + turn * Vec3(0, 0, position.z - axis.z);
    normal = turn * normal;
}

void BendDeformer::OnLateFrame() {
    const std::vector<Ref<BendDeformer>> bends = Owner().GetAll<BendDeformer>();
    const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    if (!bends.front().Is(this) || !renderer || !renderer->Model) return;

    std::vector<Vec4> settings;
    for (const Ref<BendDeformer>& bend : bends) {
        if (bend->IsEnabled()) settings.emplace_back(bend->Gizmo.x, bend->Gizmo.z, bend->Radius, bend->Leftwards);
    }
    // A model other than the copy was assigned from outside, so it becomes the new straight mesh.
    if (renderer->Model != bent_) {
        straight_ = renderer->Model;
        renderer->Model = bent_ = std::make_shared<Mesh>(*straight_);
    } else if (settings == bentFor_) {
        return;
    }
    bentFor_ = std::move(settings);

    bent_->Normals.resize(bent_->Positions.size());
    for (size_t i = 0; i < bent_->Positions.size(); ++i) {
        const Vec3 atRest = straight_->Positions[i];
        Vec3& position = bent_->Positions[i] = atRest;
        Vec3& normal = bent_->Normals[i] = straight_->Normals.empty() ? -kForward : straight_->Normals[i];
        // Each point belongs to one bend, or a curl would be caught by the bend that it curls back past.
        for (const Ref<BendDeformer>& bend : bends) {
            // A point still at rest has not been moved by an earlier bend.
            if (bend->IsEnabled() && position == atRest) bend->Bend(position, normal);
        }
    }
    bent_->Changed();
}

}  // namespace hoplark
