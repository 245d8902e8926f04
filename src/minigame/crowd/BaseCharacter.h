#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class Animator;
class MiniGame;
class SoundPoolManager;
class Waypoint;

/// A character by the court that the computer moves: a spectator who cheers, a thrower who walks to its ball pool. It
/// walks a small graph of waypoints toward the avatar or to an interactable waypoint, keeps turned to the avatar or to
/// its path, drives its walking animation, and stands frozen while the game is paused or frozen.
class BaseCharacter : public DebugBehaviour {
public:
    enum class eState { idle, walk, interact };
    enum class eLookMode { target, waypoint };

    struct cCharacterInfo {
        float Height = 0;    ///< units; a waypoint is stood on at half of it above the node
        float MaxSpeed = 5;  ///< units a second
        float MinSpeed = 1;
        float Accelerate = 0.1f;  ///< units a second, gained each frame
        float Decelerate = 0.25f;
        float TargetDecelerateRange = 0.5f;  ///< units from the target at which it slows down
        float RotationSpeed = 2.5f;          ///< radians a second

        static void Describe(Schema<cCharacterInfo>& type);
    };

    Ref<Waypoint> UseWaypointSystem;  ///< where its graph starts
    Ref<Node> Avatar;                 ///< what it faces and walks to; the game's avatar when left empty
    Ref<Animator> Animation;          ///< the first one on or under its node when left empty
    cCharacterInfo CharacterInfo;
    eState State = eState::idle;
    eLookMode LookMode = eLookMode::target;
    bool StayAtPlace = false;  ///< never walks

    // Set by the kinds of character and by the game.
    bool isBusy = false;          ///< an action runs; walking waits
    bool isForcedStoped = false;  ///< stopped by the game
    bool hasFoundInteractable = false;
    bool isInteractableReached = false;
    bool useInteractableAsWaypoint = true;
    bool hasAutoLookMode = true;  ///< the state chooses the look mode
    float internalSpeed = 0;      ///< units a second
    float changeAngle = 0;        ///< degrees

    static void Describe(Schema<BaseCharacter>& type);

    Ref<Waypoint> CurrentWaypoint() const { return currentWaypoint_; }
    Ref<Waypoint> TargetWaypoint() const { return targetWaypoint_; }

    /// Where the character's centre stands on a node.
    Vec3 WaypointLocation(const Node& node) const;
    /// The height of the first surface under the node, along its own down axis; its own height without one.
    static float GetTracedHeight(const Node& node);

    void FindInteractable();
    void CalculatePathDirection();
    void CalculateRotation();
    virtual void AnimationObserver();
    virtual void CalculateSpeed();
    /// Called in each frame in which the character stands at its target node.
    virtual void DoAction() {}

    void OnCreate() override;
    void OnFrame() override;

protected:
    Ref<MiniGame> miniGame();
    Ref<SoundPoolManager> Manager();
    /// The avatar's node, sought again until one is known.
    Ref<Node> AvatarNode();
    void WalkTowardsTarget();
    /// Sends the character on to `waypoint` instead of the target it chose.
    void SetTargetWaypoint(Ref<Waypoint> waypoint) { targetWaypoint_ = std::move(waypoint); }

    Vec3 prevLocation{0};

private:
    void FreezeAnimation(bool frozen);

    Ref<MiniGame> game_;
    Ref<SoundPoolManager> manager_;
    Ref<Waypoint> currentWaypoint_;
    Ref<Waypoint> targetWaypoint_;
    bool intPause = false;
    float currentAnimationSpeed = 1;
};

}  // namespace hoplark
