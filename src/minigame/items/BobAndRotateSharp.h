#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class MiniGame;

/// Spins an item in place and bobs it up and down by the game's clock, so that a pause or a freeze halts it and it
/// then carries on from where the clock has got to.
class BobAndRotateSharp : public Component {
public:
    Ref<MiniGame> game;
    bool relativePosition = false;
    Vec3 origpos{0};
    Vec3 rotationAxis = kUp;
    float angleOffset = 0;          ///< degrees
    float angleRotationSpeed = 20;  ///< degrees a second
    float bobAmplitude = 0.5f;      ///< metres
    float bobSpeed = 2;             ///< radians of the bob a second
    float timeHeightOffset = 0;     ///< set by the item, from its distance to the court's centre

    static void Describe(Schema<BobAndRotateSharp>& type);

    void OnStart() override;
    void OnLateFrame() override;

private:
    Ref<MiniGame> Game();
};

}  // namespace hoplark
