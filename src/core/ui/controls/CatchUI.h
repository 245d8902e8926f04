#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Wanders about inside its parent's rectangle, for the player to catch.
class CatchUI : public Component {
public:
    float minSpeed = 200;  ///< canvas units per second
    float maxSpeed = 500;
    float maxTimeStepBoost = 0.5f;  ///< how much sooner it may tire of a direction

    static void Describe(Schema<CatchUI>& type);

    void Tapped();

    void OnStart() override;
    void OnFrame() override;

private:
    static constexpr float changeDirectionTime = 3;

    void Head(Vec2 newDirection);
    void Bounce();

    Vec2 direction{0};
    float speed = 0;
    float tick = 0;
    Rect parentRect;
    int radius = 0;
};

}  // namespace hoplark
