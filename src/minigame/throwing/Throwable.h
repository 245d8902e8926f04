#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class RigidBody;
class ThrowableManager;
class TrailRenderer;

/// A ball or a foam cube that the player flicks from a `ThrowableManager`: it streaks its trail while it flies, holds
/// still while the game is paused, and goes back to the manager's pool when the game is done with it, or by itself
/// after a while. The games derive their own objects from it.
class Throwable : public Component {
public:
    static constexpr float kTimeOut = 6;  ///< seconds of unpaused flight after which it comes back by itself

    Color trailColor{1, 1, 1, 1};

    static void Describe(Schema<Throwable>& type);

    /// Readies it for a throw by `control`; only the first call after a return counts.
    virtual void Init(ThrowableManager& control);
    /// Holds the flight where it is, or lets it go on with the velocity it had.
    virtual void Pause(bool newState);
    /// Clears it away at the end of the frame and gives it back to its manager. Once per flight.
    virtual void ReturnThrowable();

    bool IsThrown() const { return init; }
    bool IsPaused() const { return pause; }
    float FlightSeconds() const { return timeOutTick; }
    Ref<ThrowableManager> Manager() const { return myManager; }
    Ref<RigidBody> Body() const { return body; }

    void OnCreate() override;
    void OnFrame() override;

protected:
    virtual Routine DeInit();

    Ref<RigidBody> body;
    bool init = false;
    Ref<TrailRenderer> trail;
    float timeOutTick = 0;
    Ref<ThrowableManager> myManager;
    bool pause = false;
    Vec3 pauseVelocity{0};

private:
    bool returning_ = false;  ///< handed back, waiting for the end of the frame
};

}  // namespace hoplark
