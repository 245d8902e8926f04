#pragma once

#include "minigame/throwing/ThrowableManager.h"

namespace hoplark {

/// The basketball game's hand: it serves the balls for the passes, and shows a ball of its own where they wait, so
/// that the player sees the same ball until it is thrown.
class BallControl : public ThrowableManager {
public:
    Ref<Node> throwPos;     ///< where balls are readied; the template's place without it
    Ref<Node> showBall;     ///< the ball that stands on show
    Ref<Node> showBallPos;  ///< where it stands

    static void Describe(Schema<BallControl>& type);

    void ThrowObject(Vec3 velocity, float timePercentage) override;

    void OnStart() override;

protected:
    Routine ShowThrowable(Ref<Node> newObject) override;

private:
    /// The served ball stays where the finger picks it, but only the ball on show is drawn.
    static void SetDrawn(Node& ball, bool drawn);
};

}  // namespace hoplark
