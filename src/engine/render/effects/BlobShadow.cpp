/*
 * Draws one soft dot lying level at the floor under the node, smaller and fainter the higher the
 * node is, and nothing from `FadeHeight` upwards.
 */
#include "engine/render/effects/BlobShadow.h"

#include "engine/render/effects/SoftDot.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr int kBeforeOtherSeeThrough = -100;
constexpr float kLift = 0.02f;  ///< keeps it from flickering in the floor
constexpr float kSmallestScale = 0.5f;

}  // namespace

void BlobShadow::Describe(Schema<BlobShadow>& type) {
    type.Field("Radius", &BlobShadow::Radius)
        .Field("Tint", &BlobShadow::Tint)
        .Field("Floor", &BlobShadow::Floor)
        .Field("FadeHeight", &BlobShadow::FadeHeight);
}

void BlobShadow::Draw(CameraQueue& queue) {
    const Vec3 place = Owner().Position();
    // Without a `Floor` the height above it is 0, so the shadow follows the node and does not
    // fade.
    const float floor = Floor.value_or(place.y);
    const float fade = InverseLerp(0, FadeHeight, place.y - floor);
    if (fade >= 1) return;

    // With the default values, a node of scale 1 that is 4 above the floor has a fade of 0.5,
    // which gives a radius of 0.6 * 0.75 = 0.45 and an alpha of 0.18.
    const float radius = Radius * std::abs(Owner().WorldScale().x) * Lerp(1, kSmallestScale, fade);
    TriangleBatch batch{SoftDot()};
    batch.AddRect({-1, -1, 2, 2}, {0, 0, 1, 1}, Tint.WithAlpha(Tint.a * (1 - fade)));
    queue.AddToWorld(batch, Compose({place.x, floor + kLift, place.z}, FromEuler({90, 0, 0}), Vec3(radius)),
                     Owner().Layer(), kBeforeOtherSeeThrough);
}

}  // namespace hoplark
