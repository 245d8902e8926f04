#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Animator;
class MiniGame;
class OrbitTarget;
class PlayerController;

/// Knocks the avatar off its feet when a dodge ball hits it: notes where it was hit, flings it one cell the way the
/// ball flew with one of the hit clips, and ends the game once it has landed. It sits beside the jump controller.
class AvatarHitCalculator : public DebugBehaviour {
public:
    Vec2 BallDirection{0};  ///< the grid step of the knock-back, each part -1, 0 or 1
    float endAngle = 0;     ///< the heading, in degrees, that the avatar turns to as it flies
    bool useOrbitCamera = true;
    Ref<OrbitTarget> orbitTarget;  ///< the camera that circles the avatar while it flies, if any
    Ref<Node> LandPoof;            ///< a template copied where the avatar lands

    static void Describe(Schema<AvatarHitCalculator>& type);

    /// `bodyPart` is the avatar's shape that the ball touched; `Angle` the ball's heading on the level in degrees,
    /// from +x towards +z. The knock-back takes it on a court whose columns run along +z and rows along -x, so that
    /// the avatar flies on the way the ball went; it turns side-on to the ball, to the heading -`Angle`. A hit while
    /// the avatar is still flying from the last one is ignored.
    void Hit(const Ref<Node>& bodyPart, float Angle);
    /// The grid step of a knock-back by a ball flying at `angle` degrees.
    static Vec2 KnockBack(float angle);

    bool IsTriggered() const { return isTriggered; }
    int HitPart() const { return hitPart; }
    int HitDirection() const { return hitDirection; }

    void OnCreate() override;

private:
    Ref<MiniGame> GameController();
    Ref<PlayerController> Controller();
    Routine WatchLanding();

    Ref<MiniGame> game_;
    Ref<PlayerController> controller_;
    Ref<Animator> avatarAnimation_;
    bool isTriggered = false;
    int hitPart = 0;       ///< which of the hit clips: "HitRandom"
    int hitDirection = 0;  ///< and which way it twists: "HitRandom2"
};

}  // namespace hoplark
