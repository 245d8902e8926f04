#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Camera;

/// The light of a scene. The defaults are the park's, and hold where a scene has no `Lighting`.
struct LightSettings {
    Vec3 ToSun{-0.45f, 0.8f, -0.4f};
    Color Sunlit{1, 0.995f, 0.985f};    ///< multiplies what faces the sun
    Color Shade{0.89f, 0.83f, 0.97f};   ///< multiplies the rest
    Color Rim{1, 0.98f, 0.92f, 0.38f};  ///< alpha is its strength
    Color Fog = Color::Clear();         ///< alpha is how much it hides at its thickest
    float FogStart = 30;
    float FogEnd = 120;
};

/// Sets the light for all cameras or, on a camera's own node, for that one alone.
class Lighting : public Component, public LightSettings {
public:
    static void Describe(Schema<Lighting>& type);

    static LightSettings For(const Camera& camera);
};

}  // namespace hoplark
