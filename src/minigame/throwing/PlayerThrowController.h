#pragma once

#include <string>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "minigame/spawning/BounceBallPeers.h"

namespace hoplark {

class BallThrowingGame;
class PlayerController;
class SpawnersCollection;
struct Touch;

/// Lets the avatar of the dodge-ball game catch a ball lying on the court and throw it. A caught ball stops the
/// avatar's bouncing and shows in its hand while the camera swoops to the aiming pose; each swipe then throws a
/// bouncing ball the way it went, relative to the avatar: up the screen is ahead, across is to the side. The quicker
/// the swipe, the harder the ball. While the finger is down, a marker on the court shows where the ball will go.
class PlayerThrowController : public DebugBehaviour, public ImminentHitListener {
public:
    static constexpr int kNoFinger = -1;

    Ref<SpawnersCollection> spawnersCollection;  ///< makes the thrown balls
    Ref<Node> handBall;                          ///< shown in the avatar's hand while a ball is held
    Ref<Node> aimCamera;                         ///< the camera's pose for aiming
    Ref<Node> aimMarker;           ///< turned to where the swipe would throw, shown while it would throw; optional
    float swipeDeadzone = 0.1f;    ///< least swipe, in half screen widths across and screen heights up
    float swipeTime = 0.5f;        ///< seconds over which a throw goes from hard to normal
    float swipeTimeOffset = 0.1f;  ///< seconds of a swipe that do not count
    bool holdingBall = false;
    int fingerId = kNoFinger;
    Vec3 startPos{0}, lastPos{0};                ///< screen pixels from the bottom left, z 0
    float startTime = 0;                         ///< game seconds at the start of the swipe
    std::string catchSound = "ObjectPickup";     ///< played as a ball is caught
    std::string throwSound = "BasketBallThrow";  ///< played as a ball leaves the hand
    Ref<PlayerController> playerController;

    static void Describe(Schema<PlayerThrowController>& type);

    /// Catches a ball: false, and nothing changes, while one is held or after the game is over.
    bool PickupBall();
    /// Lets go of the held ball: the avatar bounces again. For the game, which decides when the throwing ends.
    void LetGo();
    void StartHit(const Touch& touch);
    void StartHit(Vec3 position, int id);
    void FollowFinger(Vec3 position);
    /// Ends the swipe, and throws unless it was too short.
    void CalculateTrajectory();
    void ImminentHit(const Ref<Node>& ball, float distance, float speed) override;

    /// How soft a swipe of so many seconds throws, from 0 (hard) to 1 (normal).
    float PowerFor(float seconds) const;
    /// The kind of ball of a throw so soft: hard below a third, medium below two thirds.
    static DodgeBall KindOfPower(float power);
    /// The swipe from `startPos` to `lastPos` as a share of the screen (half widths across, heights up), as the dead
    /// zone measures it, on a screen of this many pixels.
    static Vec2 NormalisedSwipe(Vec3 swipe, Vec2 screen);
    /// The level direction, of length 1, that a swipe throws in from the avatar's pose.
    Vec3 ThrowDirection(Vec3 swipe) const;
    /// The game it is played in, if that game takes throws.
    BallThrowingGame* Game() const;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    Ref<Node> AvatarNode() const;
    void PlaySound(const std::string& id) const;
    void ShowAim();
    void HideAim();

    Ref<Component> gameLogic_;
};

}  // namespace hoplark
