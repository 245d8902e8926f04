/*
 * Turns a destination or a steering direction into one frame's movement. `Plan` fills the corners
 * ahead; `Advance` then derives a desired velocity from them or from the steering, eases the real
 * velocity towards it, and slides the node along the ground. Corners take precedence over
 * steering, so `Steer` clears the corners and `SetDestination` clears the steering. `Place`
 * remembers where the node was put, which is how the next frame notices that other code has moved
 * it.
 */
#include "engine/navigation/NavigationAgent.h"

#include <cmath>

#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kReplanSeconds = 0.5f;  ///< dodging takes it off its path
// A corner counts as passed from this far away, or from one frame's walk if that is longer.
constexpr float kCornerReach = 0.15f;
constexpr float kArrived = 0.01f;
// The gap, beyond touching, at which it starts to swerve.
constexpr float kLookAhead = 1.5f;
// Others further above or below than this are ignored.
constexpr float kSameFloor = 1.5f;
/// It brakes for a point this share of the stopping distance from the end, and so is sure to get within that distance.
constexpr float kBrakingShare = 0.5f;

Vec3 Level(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void NavigationObstacle::Describe(Schema<NavigationObstacle>& type) {
    type.Field("Radius", &NavigationObstacle::Radius);
}

void NavigationAgent::Describe(Schema<NavigationAgent>& type) {
    type.Field("Speed", &NavigationAgent::Speed)
        .Field("Acceleration", &NavigationAgent::Acceleration)
        .Field("TurnSpeed", &NavigationAgent::TurnSpeed)
        .Field("StoppingDistance", &NavigationAgent::StoppingDistance)
        .Field("Radius", &NavigationAgent::Radius)
        .Field("UpdateRotation", &NavigationAgent::UpdateRotation)
        .Action("Stop", &NavigationAgent::Stop);
}

bool NavigationAgent::SetDestination(Vec3 destination) {
    // Asking for the same destination every frame costs no new search.
    if (HasPath() && destination == destination_) return true;
    if (!Plan(destination)) return false;
    steering_ = Vec3(0);
    return true;
}

bool NavigationAgent::Plan(Vec3 destination) {
    // Reset even when planning fails, so that a walk under way keeps its old corners and waits
    // before it tries again.
    sincePlan_ = 0;
    const auto path = Navigation::FindPath(Owner().Position(), destination);
    if (!path) return false;
    destination_ = destination;
    // The first corner is the start itself. A path of one corner keeps it, so that `HasPath` still
    // holds.
    corners_.assign(path->Corners.begin() + (path->Corners.size() > 1 ? 1 : 0), path->Corners.end());
    return true;
}

void NavigationAgent::Steer(Vec3 direction) {
    corners_.clear();
    steering_ = ClampLength(Level(direction), 1);
}

void NavigationAgent::Stop() {
    corners_.clear();
    steering_ = velocity_ = desired_ = Vec3(0);
}

bool NavigationAgent::Warp(Vec3 point) {
    const auto ground = Navigation::NearestPoint(point);
    if (!ground) return false;
    Stop();
    Place(*ground);
    return true;
}

void NavigationAgent::SlideTo(Vec3 point) {
    if (const auto reached = Navigation::Slide(Owner().Position(), point)) Place(*reached);
}

void NavigationAgent::Place(Vec3 position) {
    Owner().SetPosition(position);
    // Read back rather than copied from `position`: `Advance` compares exactly, and any rounding
    // in the node would pass for a move by someone else.
    placedAt_ = Owner().Position();
}

bool NavigationAgent::IsOnSurface() const {
    return IsLive() && Navigation::NearestPoint(Owner().Position());
}

float NavigationAgent::RemainingDistance() const {
    float distance = 0;
    Vec3 from = Owner().Position();
    // `std::exchange` hands over the previous corner while storing this one. From x = 0 with
    // corners at 3 and 7 it adds 3 and 4.
    for (const Vec3& corner : corners_) distance += Length(Level(corner - std::exchange(from, corner)));
    return distance;
}

void NavigationAgent::Advance(float seconds, std::span<const Footprint> others) {
    Node& node = Owner();
    // `placedAt_` is empty at first, so the first frame also counts as displaced and sets the node
    // on the ground.
    const bool displaced = placedAt_ != node.Position();
    if (displaced) {
        const auto ground = Navigation::NearestPoint(node.Position());
        if (!ground) return;
        Place(*ground);
    }
    sincePlan_ += seconds;
    // `desired_` is still last frame's here. It is zero once the agent has arrived, which spares a
    // resting agent the regular replanning.
    if (HasPath() && (displaced || (sincePlan_ > kReplanSeconds && desired_ != Vec3(0)))) Plan(destination_);

    desired_ = HasPath() ? Dodge(FollowPath(seconds), others) : steering_ * Speed;
    velocity_ = MoveTowards(velocity_, desired_, Acceleration * seconds);
    // Standing still ends here, before `KeepClear`, so others do not push a resting agent about.
    if (velocity_ == Vec3(0)) return;

    const Vec3 from = node.Position();
    SlideTo(KeepClear(from + velocity_ * seconds, Speed * seconds, others));
    // Takes the speed from the ground really covered, so a wall slows it down. The cap stops a
    // push from `KeepClear` adding speed.
    velocity_ = ClampLength(Level(node.Position() - from) / seconds, Length(velocity_));
    if (UpdateRotation && desired_ != Vec3(0)) {
        node.SetRotation(RotateTowards(node.Rotation(), LookRotation(desired_), TurnSpeed * seconds));
    }
}

Vec3 NavigationAgent::FollowPath(float seconds) {
    const auto toCorner = [&] { return Level(corners_.front() - Owner().Position()); };
    // The last corner is kept, so `HasPath` stays true after arrival. At speed 3.5 and 0.1 seconds
    // a corner is passed from 0.35 away.
    while (corners_.size() > 1 && Length(toCorner()) < std::max(kCornerReach, Speed * seconds)) {
        corners_.erase(corners_.begin());
    }
    // With the default stopping distance of 0.2 it aims 0.1 short of the end. At acceleration 12
    // and 0.75 left, the speed is held to the root of 9, which is 3; `left / seconds` prevents
    // stepping past the point within one frame.
    const float left = RemainingDistance() - StoppingDistance * kBrakingShare;
    if (left < kArrived) return Vec3(0);
    // Planning to brake with half of what it can leaves enough to spare for turning.
    return Normalized(toCorner()) * std::min({Speed, std::sqrt(Acceleration * left), left / seconds});
}

Vec3 NavigationAgent::Dodge(Vec3 velocity, std::span<const Footprint> others) const {
    if (Radius <= 0) return velocity;
    const Vec3 forward = Normalized(velocity), right = Cross(kUp, forward);
    const float remaining = RemainingDistance();
    float swerve = 0;
    for (const Footprint& other : others) {
        const Vec3 offset = other.Centre - Owner().Position();
        const float room = Radius + other.Radius, ahead = Dot(offset, forward), aside = Dot(offset, right);
        // Someone beyond the end of the path, or far enough to the side to be passed, needs no
        // swerve.
        const bool inTheWay = ahead > 0 && ahead < remaining && std::abs(aside) < room;
        // For two agents of radius 0.4 the room is 0.8. Another one 1.55 straight ahead adds 1 -
        // 0.75 / 1.5 = 0.5 to the swerve, and from 2.3 away it adds nothing.
        if (other.Of == &Owner() || !inTheWay || std::abs(offset.y) > kSameFloor) continue;
        // Two that meet head on both keep right.
        swerve += (aside > kArrived ? -1.f : 1.f) * Clamp01(1 - (ahead - room) / kLookAhead);
    }
    // Swerving changes the direction but keeps the speed.
    return Normalized(forward + right * swerve) * Length(velocity);
}

Vec3 NavigationAgent::KeepClear(Vec3 position, float mostPush, std::span<const Footprint> others) const {
    if (Radius <= 0) return position;
    // Near the end of its path it squeezes in, or someone standing on its destination would hold it up for ever.
    const float remaining = HasPath() ? RemainingDistance() : std::numeric_limits<float>::max();
    for (const Footprint& other : others) {
        const Vec3 offset = position - other.Centre;
        const float room = Radius + other.Radius, depth = room - Length(Level(offset));
        // With a room of 0.8 the squeezing in starts 1.6 before the end.
        if (other.Of == &Owner() || depth <= 0 || std::abs(offset.y) > kSameFloor || remaining < 2 * room) continue;
        // Each push starts from the position left by the one before. The result is still a wish,
        // which `SlideTo` then holds to the ground.
        position += Normalized(Level(offset)) * std::min(depth, mostPush);
    }
    return position;
}

}  // namespace hoplark
