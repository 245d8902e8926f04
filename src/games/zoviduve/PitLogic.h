#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class ParticleEffect;
class ZoviDuveGame;

/// The trigger of a pit in the foam-cube game: it tells the game which cube landed in it, and sends the cube back to
/// its thrower a moment later.
class PitLogic : public Component {
public:
    static constexpr float kReturnDelay = 0.5f;  ///< seconds from landing to going back to the thrower

    bool badBlockPit = false;  ///< the pit for damaged cubes, rather than the foam pit
    Ref<ZoviDuveGame> gameControl;
    int interactLayer = 0;  ///< the layer that flying cubes are on
    // What the player sees and hears of a cube landing: a burst where it lands, and one sound for a cube where it
    // belongs and another for one where it does not.
    Ref<ParticleEffect> landEffect;
    int landBurst = 12;  ///< particles of the burst
    std::string rightSound;
    std::string wrongSound;

    static void Describe(Schema<PitLogic>& type);

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Feedback(Vec3 where, bool right);
};

}  // namespace hoplark
