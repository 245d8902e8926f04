#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Camera;
class Node;
class SoundPoolManager;
class TrailRenderer;
struct Touch;

/// The hand of the throwing games: it puts a ball or a foam cube on show, follows a finger that lands on it, and when
/// the finger lifts turns the swipe into a throw, then serves the next object from its pool a moment later. A quick
/// swipe throws harder than a slow one, and one dawdled over for too long is a fumble. The games derive their own
/// controls from it.
class ThrowableManager : public Component {
public:
    static constexpr int kNoFinger = -1;
    static constexpr float kFumble = 0.25f;           ///< share of the velocity left to a swipe held too long
    static constexpr float kSpinPerSpeed = 50;        ///< torque about the object's right axis per metre a second
    static constexpr float kTrailBeyondNear = 0.01f;  ///< metres past the near plane that the finger trail is drawn at

    Ref<Camera> cam;               ///< picks and draws the finger trail; the main camera when unset
    Ref<Node> throwableObject;     ///< the template of the thrown objects, standing where they are shown
    Ref<Node> throwDirection;      ///< forward axis of a classic throw
    Ref<Node> slowDirection;       ///< forward axis of a slow swipe, and right axis of any swipe (not classic)
    Ref<Node> fastDirection;       ///< forward axis of a fast swipe (not classic)
    float speed = 20;              ///< metres a second
    float swipeDeadzone = 0.1f;    ///< shortest swipe that throws, in shares of the screen
    float swipeTime = 0.5f;        ///< seconds over which a swipe goes from the quickest to the slowest
    float swipeTimeOffset = 0.1f;  ///< seconds that still count as the quickest
    float swipeMaxTime = 2;        ///< seconds after which a swipe is a fumble
    bool classicThrow = true;
    float swipePercentage = 0.25f;  ///< 0 to 1: share of a classic throw's speed that the swipe's quickness sets
    float minimumYOffset = 0.4f;    ///< 0 to 1: share of the height of a swipe that the slowest keeps (not classic)
    float leftXOffset = 0.5f;       ///< 0 to 1: share of a leftward swipe that the slowest keeps (not classic)
    float rightXOffset = 0.5f;      ///< 0 to 1: share of a rightward swipe that the slowest keeps (not classic)
    float speedBoost = 5;           ///< metres a second that the quickest swipe adds (not classic)
    std::string throwSound = "BasketBallThrow";
    float throwInterval = 0.5f;  ///< seconds from a throw to the next object on show

    static void Describe(Schema<ThrowableManager>& type);

    /// Starts serving, and shows an object at once when none is on show.
    void StartThrowing();
    /// Stops serving: the object on show is thrown away, and the next one is not served.
    void StopThrowing();
    /// Holds the flights, and lets go of the finger.
    void Pause(bool newState);

    /// Takes up a touch that lands on the object on show.
    bool CheckHit(const Touch& touch);
    bool CheckHit(Vec3 position, int id);
    void FollowFinger(Vec3 position);
    /// Throws the object on show along the swipe that has just ended, unless it was too short.
    void CalculateTrajectory();

    /// `timePercentage`: 1 for the quickest swipe down to 0 for the slowest.
    virtual void ThrowObject(Vec3 velocity, float timePercentage);
    virtual void PrepareThrowable();
    virtual void ReturnThrowable(Node& oldObject);

    int BallsThrown() const { return ballsThrown; }
    Ref<Node> CurrentObject() const { return currentObject; }
    const std::vector<Ref<Node>>& ActiveObjects() const { return activeObjects; }
    const std::vector<Ref<Node>>& PassiveObjects() const { return passiveObjects; }
    bool IsServing() const { return start; }
    bool IsPaused() const { return pause; }
    int FingerId() const { return fingerId; }

    void OnStart() override;
    void OnPhysicsStep() override;

protected:
    virtual Routine ShowThrowable(Ref<Node> newObject);
    /// An object is on its way to the show position: a game that serves its own objects waits for it too.
    bool IsShowing() const { return showing_; }

    int fingerId = kNoFinger;
    Vec3 startPos{0};  ///< screen pixels from the bottom left
    float startTime = 0;
    Vec3 lastPos{0};
    Ref<Node> fingerTrailNode;
    Ref<TrailRenderer> fingerTrail;
    Vec3 throwablePos{0};
    Ref<Node> currentObject;
    std::vector<Ref<Node>> passiveObjects;
    std::vector<Ref<Node>> activeObjects;
    Ref<SoundPoolManager> soundPool;
    bool start = false;
    bool pause = false;
    int ballsThrown = 0;

private:
    /// The speed and direction of a throw from a swipe `s` in shares of the screen, `t` its quickness.
    Vec3 ThrowVelocity(Vec2 s, float t) const;

    bool showing_ = false;  ///< an object is on its way to the show position
};

}  // namespace hoplark
