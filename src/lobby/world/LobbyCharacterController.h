#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class Animator;
class Button;
class Camera;
class CanvasJoystick;
class CapsuleMover;
class NavigationAgent;
class NavigationObstacle;

/// The player's avatar in the lobby: walks by the stick relative to the camera, hands over to a scripted walk when
/// the lobby's flow takes it somewhere, giggles when tickled, and presses the nearest talk button on Submit.
class LobbyCharacterController : public DebugBehaviour {
public:
    float Speed = 4;                   ///< units a second at full stick
    float AngleLerpFactor = 10;        ///< the most it turns in one physics step, in degrees
    float VelocitySpeedupFactor = 10;  ///< per second, the rate at which the speed follows the stick
    Ref<Node> InteractableTargets;     ///< where the lobby's talk buttons lie
    Ref<Animator> AvatarAnimation;     ///< the figure's; the one on this node if left out

    static void Describe(Schema<LobbyCharacterController>& type);

    /// Nothing happens for no spot.
    void WalkTo(const Ref<Node>& spot, bool instant);
    void LoseControl();
    void RegainControl();
    bool HasArrived() const { return _arrived; }
    void SetHackTarget(const Ref<Node>& hack, bool first);
    void InteractNearest();
    float DistanceTravelled() const { return _distanceTravelled; }
    bool IsControllable() const { return _controllable; }

    static Vec3 ProjectOnXZNormalized(Vec3 v);

    /// Read by the flow logic each frame.
    bool _arrived = false;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnMoverHit(const MoverHit& hit) override;

private:
    static constexpr float kButtonDelay = 0.2f;  ///< seconds after control comes back before Submit counts
    static constexpr float kGiggleSeconds = 0.5f;

    void WalkFree(float dt);
    void Navigate();
    void WalkScripted(float dt);
    void CountDistance();
    void Giggle(float dt);
    void StopGiggle();
    void TurnTowards(Vec3 direction);
    bool TouchesMe(Vec2 screenPoint) const;

    Ref<NavigationAgent> agent_;
    Ref<NavigationObstacle> obstacle_;
    Ref<CapsuleMover> mover_;
    Ref<Node> cameraNode_;
    Ref<Camera> camera_;
    Ref<CanvasJoystick> joystick_;

    bool _controllable = true;
    Vec3 _direction{0};
    float _speedFactor = 0;
    Ref<Node> _destination;
    Ref<Node> _hackTarget;
    float _hackSpeed = 0;
    float _distanceTravelled = 0;
    Vec3 _lastCheck{0};
    float buttonTick = 0;
    bool giggleHit = false;
    int giggleFinger = -1;
    Vec2 gigglePos{0};
    float giggleTick = 0;
    std::vector<Ref<Button>> _interactableButtons;
    bool buttonsFound_ = false;
};

}  // namespace hoplark
