#pragma once

#include "engine/math/Color.h"
#include "minigame/throwing/Throwable.h"

namespace hoplark {

class SoundPoolManager;

/// The ball that the player passes to a dunker: it stretches along its flight when fast, sounds off what it hits, and
/// can be caught only until it touches anything.
class BasketBallBehaviour : public Throwable {
public:
    static constexpr const char* kCatchableTag = "Basketball";

    float velocityMinMagnitude = 10;  ///< metres a second from which the ball stretches
    float velocityScaleFactor = 0.3f;
    Color slowColor{1, 1, 1, 1};  ///< trail of a slow swipe
    Color fastColor{1, 1, 1, 1};  ///< trail of a quick one
    Ref<Node> ballMesh;           ///< the child whose name holds "Sphere"

    static void Describe(Schema<BasketBallBehaviour>& type);

    /// `startSpeed`: the swipe's quickness, 1 for the quickest.
    void Init(float startSpeed, ThrowableManager& control);
    void ResetBall();
    void Setup();
    float Speed() const { return speed; }

    void ReturnThrowable() override;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void SetRim(Color colour);

    float speed = 0;
    int wallLayer = -1;
    int ignoreLayer = -1;
    Ref<SoundPoolManager> soundPoolManager;
};

}  // namespace hoplark
