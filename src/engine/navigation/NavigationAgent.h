#pragma once

#include <span>

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Something that agents walk round although it is not baked into the ground, such as the player.
class NavigationObstacle : public Component {
public:
    float Radius = 0.5f;

    static void Describe(Schema<NavigationObstacle>& type);
};

/// Walks its node over the walkable ground: to a destination, or wherever it is steered. Code may still place the
/// node, and the walk goes on from there. Disabling the agent ends its walk and leaves the node alone.
class NavigationAgent : public Component {
public:
    /// The room that an obstacle or an agent takes up.
    struct Footprint {
        const Node* Of = nullptr;
        Vec3 Centre{0};
        float Radius = 0;
    };

    float Speed = 3.5f;
    float Acceleration = 12;
    float TurnSpeed = 480;          ///< degrees per second
    float StoppingDistance = 0.2f;  ///< it comes to rest nearer to its destination than this
    float Radius = 0.4f;            ///< at 0 it neither gives way nor is in anyone's way
    bool UpdateRotation = true;     ///< faces where it is going

    static void Describe(Schema<NavigationAgent>& type);

    /// Says whether there is a way, if only to somewhere near. If not, it walks on as before.
    bool SetDestination(Vec3 destination);
    /// Walks this way until told otherwise, at full speed for a length of 1. Ends a walk to a destination.
    void Steer(Vec3 direction);
    /// Stands still at once, and forgets where it was going.
    void Stop();
    /// Jumps to the ground nearest to a point, if there is any in reach.
    bool Warp(Vec3 point);
    /// Moves towards a point close by at once, as far as the ground allows.
    void SlideTo(Vec3 point);

    bool IsOnSurface() const;
    bool HasPath() const { return !corners_.empty(); }
    /// Along the path; 0 without one.
    float RemainingDistance() const;
    Vec3 Velocity() const { return velocity_; }
    /// The velocity that it is trying to reach.
    Vec3 DesiredVelocity() const { return desired_; }

    /// For the navigation system: one frame's walk.
    void Advance(float seconds, std::span<const Footprint> others);

    bool WakesFirst() const override { return true; }
    void OnDisable() override { Stop(); }

private:
    bool Plan(Vec3 destination);
    Vec3 FollowPath(float seconds);
    Vec3 Dodge(Vec3 velocity, std::span<const Footprint> others) const;
    Vec3 KeepClear(Vec3 position, float mostPush, std::span<const Footprint> others) const;
    void Place(Vec3 position);

    Vec3 destination_{0};
    std::vector<Vec3> corners_;  ///< those still ahead
    Vec3 steering_{0};
    Vec3 velocity_{0};
    Vec3 desired_{0};
    std::optional<Vec3> placedAt_;  ///< where it last put its node
    float sincePlan_ = 0;
};

}  // namespace hoplark
