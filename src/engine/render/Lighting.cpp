/*
 * Chooses the light for a camera: an enabled one on its own node, else the first live one on a
 * node without a camera, else the defaults.
 */
#include "engine/render/Lighting.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Lighting::Describe(Schema<Lighting>& type) {
    type.Field("ToSun", &Lighting::ToSun)
        .Field("Sunlit", &Lighting::Sunlit)
        .Field("Shade", &Lighting::Shade)
        .Field("Rim", &Lighting::Rim)
        .Field("Fog", &Lighting::Fog)
        .Field("FogStart", &Lighting::FogStart)
        .Field("FogEnd", &Lighting::FogEnd);
}

LightSettings Lighting::For(const Camera& camera) {
    if (const auto own = camera.Owner().Get<Lighting>(); own && own->IsEnabled()) return *own;
    for (const Lighting* lighting : World::Current().Live<Lighting>()) {
        // A light beside a camera belongs to that camera alone and must not reach the others.
        if (!lighting->Owner().Get<Camera>()) return *lighting;
    }
    return {};
}

}  // namespace hoplark
