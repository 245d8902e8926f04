#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class CanvasJoystick;
class NavigationAgent;
class ParticleEffect;

/// The player in the showroom: walks by the stick, hops at the action button, and bounces on whatever is tagged "Bed".
class ShowroomVisitor : public Component {
public:
    Ref<CanvasJoystick> Joystick;
    Ref<Animator> Figure;  ///< its node is lifted in a bounce
    Ref<ParticleEffect> Dust;

    static void Describe(Schema<ShowroomVisitor>& type);

    /// On a bed, makes the next bounce a high one.
    void Jump();

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerStay(Collider& other) override;

private:
    Routine Bounce(float height, const char* sound);
    void MakeFootsteps(float speed);

    Ref<NavigationAgent> agent_;
    Running bounce_;
    float sinceFootstep_ = 0;  ///< distance
    bool wantsHeight_ = false;
};

/// Gives a ball its sound, as loud as the knock was hard.
class BounceSound : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override;
};

/// Throws the loose bodies in its trigger into the air every so often.
class BallTosser : public Component {
public:
    void OnStart() override;
    void OnTriggerStay(Collider& other) override;

private:
    bool due_ = false;
};

}  // namespace hoplark
