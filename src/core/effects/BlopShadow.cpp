/*
 * Keeps a shadow with a chosen node, casting a ray down to find the ground if asked to, and
 * shrinks it as the node rises above it.
 */
#include "core/effects/BlopShadow.h"

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void BlopShadow::Describe(Schema<BlopShadow>& type) {
    type.Field("SnapToObject", &BlopShadow::SnapToObject)
        .Field("snapX", &BlopShadow::snapX)
        .Field("snapY", &BlopShadow::snapY)
        .Field("snapZ", &BlopShadow::snapZ)
        .Field("AddPosition", &BlopShadow::AddPosition)
        .Field("RayCastPosition", &BlopShadow::RayCastPosition)
        .Field("RayCastRotation", &BlopShadow::RayCastRotation)
        .Field("HideWhenNotColliding", &BlopShadow::HideWhenNotColliding)
        .Field("ScaleStrength", &BlopShadow::ScaleStrength);
}

void BlopShadow::OnStart() {
    InitialSize = Owner().LocalScale();
}

void BlopShadow::OnFrame() {
    constexpr float kNearest = 0.3f;
    if (!SnapToObject) return;
    const Vec3 caster = SnapToObject->Position();
    // Nothing is updated while the caster stands still, so changed settings show at its next move.
    if (std::exchange(LastPos, caster) == caster) return;

    const Vec3 position = Drop(caster) * Vec3(snapX, snapY, snapZ) + AddPosition;
    Owner().SetPosition(position);
    // The lower bound prevents a division by zero and limits growth to 1 / 0.3, about 3.3 times.
    // With strength 1, a height of 2 halves the size.
    Owner().SetLocalScale(InitialSize / std::max(ScaleStrength * (caster.y - position.y), kNearest));
}

Vec3 BlopShadow::Drop(Vec3 from) {
    if (!RayCastPosition && !RayCastRotation) return from;
    const auto hit = Physics::CastRay({from, -kUp}, Physics::kUnlimited, LayerMask::Of({"Walls"}));
    const Ref<MeshRenderer> renderer = Owner().Get<MeshRenderer>();
    // A hit switches the renderer on; a miss switches it off with `HideWhenNotColliding` and
    // otherwise leaves it as it is.
    if (renderer && (hit || HideWhenNotColliding)) renderer->SetEnabled(hit.has_value());
    if (hit && RayCastRotation) Owner().SetRotation(LookRotation(hit->Normal));
    return hit && RayCastPosition ? hit->Point : from;
}

}  // namespace hoplark
