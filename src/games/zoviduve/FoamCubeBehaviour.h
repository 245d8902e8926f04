#pragma once

#include "minigame/throwing/Throwable.h"

namespace hoplark {

class Animator;

/// One foam cube of the foam-cube game, good or damaged. It flies on the layer that the pits and a tapping finger
/// look for, and wobbles through its own animation while it is in the air.
class FoamCubeBehaviour : public Throwable {
public:
    bool damaged = false;  ///< set on the template: this one belongs in the bad-block pit
    Color trailCol{1, 1, 1, 1};

    static void Describe(Schema<FoamCubeBehaviour>& type);

    void Init(ThrowableManager& control) override;
    void ReturnThrowable() override;
    /// Counts the cube's throws, so that what was meant for one flight can tell it from the next.
    int Flight() const { return flight_; }

    void OnCreate() override;

private:
    Ref<Animator> anim_;
    int shownLayer_ = 0;  ///< the layer it waits on at the throw point, where only a finger picks it
    int flight_ = 0;
};

}  // namespace hoplark
