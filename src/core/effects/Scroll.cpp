/*
 * Each frame sets the node's two bends `gap` to either side of `pos` and moves the node to `wpos.x
 * + pos`, leaving its y and z alone.
 */
#include "core/effects/Scroll.h"

#include "engine/render/BendDeformer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Scroll::Describe(Schema<Scroll>& type) {
    type.Field("pos", &Scroll::pos).Field("gap", &Scroll::gap).Field("wpos", &Scroll::wpos);
}

void Scroll::OnFrame() {
    const std::vector<Ref<BendDeformer>> bends = Owner().GetAll<BendDeformer>();
    // With `pos` 2 and `gap` 0.5 the second bend goes to 1.5 and the first to 2.5; `at` throws if
    // either is absent.
    bends.at(1)->Gizmo.x = pos - gap;
    bends.at(0)->Gizmo.x = pos + gap;
    Vec3 position = Owner().Position();
    position.x = wpos.x + pos;
    Owner().SetPosition(position);
}

}  // namespace hoplark
