#pragma once

#include "engine/content/Content.h"
#include "engine/scene/Component.h"

namespace hoplark {

struct Material;

/// Scrolls, swings or pulses the picture of its node's material, on everything that shares that material.
class AnimateTexture : public Component {
public:
    bool isOn = false;
    bool doPanning = false;
    bool pong = false;      ///< swings rather than scrolls
    Vec2 panningSpeeds{0};  ///< hundredths per second: of the picture, or of a radian for the swing
    Vec2 panningRange{0};   ///< hundredths of the picture
    bool doScaling = false;
    float startScale = 0;
    float scaleTimeMultiplier = 0.5f;
    Vec2 scalingRange{0};  ///< hundredths

    static void Describe(Schema<AnimateTexture>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    Asset<Material> material_;
    Vec2 offset_{0};
};

}  // namespace hoplark
