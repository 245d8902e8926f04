/*
 * Moves a computer-driven character over a waypoint graph, one step per frame. OnFrame first
 * freezes or thaws the animation, then lets the state pick a target waypoint and step toward it,
 * then turns the character, and last has AnimationObserver set the speed and feed the animator. A
 * step therefore uses the speed left by the previous frame. `currentWaypoint_` and
 * `targetWaypoint_` tie the parts together: FindInteractable and CalculatePathDirection write the
 * target, while walking, turning and speed read it. Subclasses change the behaviour through
 * AnimationObserver, CalculateSpeed and DoAction.
 */
#include "minigame/crowd/BaseCharacter.h"

#include <cmath>

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/game/MiniGame.h"
#include "minigame/spawning/Waypoint.h"

namespace hoplark {
namespace {

/// Within this of its target, horizontally, a character has arrived (units).
constexpr float kArrived = 0.03f;
/// Slower than this on a turn sharper than it (degrees) a character slows down.
constexpr float kSharpTurn = 45;

// Height is left out, so a goal above or below the character does not count as distance still to
// walk.
float FlatDistance(Vec3 a, Vec3 b) {
    return Length(Vec2(a.x - b.x, a.z - b.z));
}

/// `from` turned toward `to` by at most `maxRadians`, keeping its length.
Vec3 TurnTowards(Vec3 from, Vec3 to, float maxRadians) {
    const float length = Length(from);
    // A zero vector has no direction to turn from or to, so `to` is handed back unchanged, with
    // its own length.
    if (length <= 0 || Length(to) <= 0) return to;
    const Vec3 a = from / length;
    const Vec3 b = Normalized(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float angle = std::acos(Clamp(Dot(a, b), -1.f, 1.f));
    if (angle <= maxRadians) return b * length;
    Vec3 axis = Cross(a, b);
    // Opposite vectors have no usable cross product to turn about, so the vertical stands in; it
    // is square to both as long as they are horizontal.
    if (Length(axis) < 1e-6f) axis = kUp;
    return (AngleAxis(Degrees(maxRadians), Normalized(axis)) * a) * length;
}

}  // namespace

void BaseCharacter::cCharacterInfo::Describe(Schema<cCharacterInfo>& type) {
    type.Field("Height", &cCharacterInfo::Height)
        .Field("MaxSpeed", &cCharacterInfo::MaxSpeed)
        .Field("MinSpeed", &cCharacterInfo::MinSpeed)
        .Field("Accelerate", &cCharacterInfo::Accelerate)
        .Field("Decelerate", &cCharacterInfo::Decelerate)
        .Field("TargetDecelerateRange", &cCharacterInfo::TargetDecelerateRange)
        .Field("RotationSpeed", &cCharacterInfo::RotationSpeed);
}

void BaseCharacter::Describe(Schema<BaseCharacter>& type) {
    type.Base<DebugBehaviour>()
        .Field("UseWaypointSystem", &BaseCharacter::UseWaypointSystem)
        .Field("Avatar", &BaseCharacter::Avatar)
        .Field("Animation", &BaseCharacter::Animation)
        .Field("CharacterInfo", &BaseCharacter::CharacterInfo)
        .Field("State", &BaseCharacter::State)
        .Field("LookMode", &BaseCharacter::LookMode)
        .Field("StayAtPlace", &BaseCharacter::StayAtPlace)
        .Field("isBusy", &BaseCharacter::isBusy)
        .Field("isForcedStoped", &BaseCharacter::isForcedStoped)
        .Field("useInteractableAsWaypoint", &BaseCharacter::useInteractableAsWaypoint)
        .Field("hasAutoLookMode", &BaseCharacter::hasAutoLookMode);
}

Ref<MiniGame> BaseCharacter::miniGame() {
    if (!game_) game_ = MiniGame::GetInstance();
    return game_;
}

Ref<SoundPoolManager> BaseCharacter::Manager() {
    if (!manager_) manager_ = SoundPoolManager::GetInstance();
    return manager_;
}

// A node already in `Avatar` wins; otherwise the game is asked again on each call until it has an
// avatar, so the result can be empty.
Ref<Node> BaseCharacter::AvatarNode() {
    if (!Avatar) {
        if (const Ref<MiniGame> game = miniGame()) {
            if (MiniGameAvatar* avatar = game->Avatar()) Avatar = avatar->AvatarRoot();
        }
    }
    return Avatar;
}

Vec3 BaseCharacter::WaypointLocation(const Node& node) const {
    return node.Position() + Vec3(0, CharacterInfo.Height / 2, 0);
}

float BaseCharacter::GetTracedHeight(const Node& node) {
    const std::optional<RayHit> hit = Physics::CastRay(Ray{node.Position(), -node.Up()});
    return hit ? hit->Point.y : node.Position().y;
}

void BaseCharacter::OnCreate() {
    if (!Animation) Animation = Owner().Find<Animator>(Include::Inactive);
    currentWaypoint_ = targetWaypoint_ = UseWaypointSystem;
    AvatarNode();
    if (StayAtPlace) {
        Vec3 position = Owner().Position();
        position.y = GetTracedHeight(Owner());
        Owner().SetPosition(position);
    } else if (UseWaypointSystem) {
        Owner().SetPosition(WaypointLocation(UseWaypointSystem->Owner()));
        FindInteractable();
    }
    prevLocation = Owner().Position();
}

void BaseCharacter::FreezeAnimation(bool frozen) {
    // A second freeze in a row would save the speed 0 set by the first, and the thaw would then
    // leave the animation standing.
    if (frozen == intPause) return;
    intPause = frozen;
    if (!Animation) return;
    if (frozen) {
        currentAnimationSpeed = Animation->Speed;
        Animation->Speed = 0;
    } else {
        Animation->Speed = currentAnimationSpeed;
    }
}

void BaseCharacter::OnFrame() {
    const Ref<MiniGame> game = miniGame();
    const bool frozen = game && (game->IsPaused() || game->IsFrozen());
    FreezeAnimation(frozen);
    if (frozen) return;
    AvatarNode();
    if (!isForcedStoped && !StayAtPlace) {
        switch (State) {
            case eState::interact:
                // Searched each frame until one is found; the walk state clears the flag, so
                // coming back to interact searches afresh.
                if (!hasFoundInteractable) FindInteractable();
                if (hasAutoLookMode) LookMode = eLookMode::waypoint;
                WalkTowardsTarget();
                break;
            case eState::walk:
                hasFoundInteractable = false;
                CalculatePathDirection();
                if (!isBusy) WalkTowardsTarget();
                break;
            case eState::idle: break;
        }
    }
    CalculateRotation();
    AnimationObserver();
}

void BaseCharacter::WalkTowardsTarget() {
    if (!targetWaypoint_) return;
    const Vec3 goal = WaypointLocation(targetWaypoint_->Owner());
    Owner().SetPosition(MoveTowards(Owner().Position(), goal, internalSpeed * Time::Delta()));
}

// Looks among the interactable waypoints under the current waypoint's parent. A lone one is taken
// wherever the avatar is; of several, the one nearest the avatar wins, but only if it is nearer
// than the current waypoint. With the current one 5 units from the avatar and candidates at 6 and
// 3, the one at 3 is taken; with 6 and 7 the target stays.
void BaseCharacter::FindInteractable() {
    if (!currentWaypoint_) return;
    const Ref<Node> parent = currentWaypoint_->Owner().Parent();
    if (!parent) return;
    std::vector<Ref<Waypoint>> candidates;
    for (const Ref<Waypoint>& waypoint : parent->FindAll<Waypoint>(Include::Inactive))
        if (waypoint->IsInteractable()) candidates.push_back(waypoint);
    if (candidates.size() == 1) {
        targetWaypoint_ = candidates.front();
        hasFoundInteractable = true;
        return;
    }
    const Ref<Node> avatar = AvatarNode();
    if (!avatar || candidates.empty()) return;
    float nearest = Distance(currentWaypoint_->Owner().Position(), avatar->Position());
    for (const Ref<Waypoint>& candidate : candidates) {
        const float distance = Distance(candidate->Owner().Position(), avatar->Position());
        if (distance < nearest) {
            nearest = distance;
            targetWaypoint_ = candidate;
            hasFoundInteractable = true;
        }
    }
}

// Takes the neighbour nearest the avatar, provided it beats the current waypoint. With the current
// one 6 units away and neighbours at 7 and 4, the one at 4 becomes the target; with 7 and 8 the
// earlier target stays. Only direct connections are compared, so a route that first leads away
// from the avatar is not taken.
void BaseCharacter::CalculatePathDirection() {
    if (hasAutoLookMode) LookMode = eLookMode::target;
    const Ref<Node> avatar = AvatarNode();
    if (!avatar || !currentWaypoint_) return;
    float nearest = Distance(currentWaypoint_->Owner().Position(), avatar->Position());
    for (const Ref<Waypoint>& next : currentWaypoint_->Connections) {
        if (!next || (next->IsInteractable() && !useInteractableAsWaypoint)) continue;
        const float distance = Distance(next->Owner().Position(), avatar->Position());
        if (distance < nearest) {
            nearest = distance;
            targetWaypoint_ = next;
        }
    }
    // Past halfway the character counts as being at the node it walks to, and chooses on from there.
    const Vec3 here = Owner().Position();
    if (targetWaypoint_ && Distance(here, WaypointLocation(targetWaypoint_->Owner())) <
                               Distance(here, WaypointLocation(currentWaypoint_->Owner())))
        currentWaypoint_ = targetWaypoint_;
}

void BaseCharacter::CalculateRotation() {
    Vec3 look{0};
    float rate = CharacterInfo.RotationSpeed;
    const Vec3 here = Owner().Position();
    if (LookMode == eLookMode::waypoint) {
        if (StayAtPlace) {
            LookMode = eLookMode::target;
            changeAngle = 0;
            return;
        }
        if (!targetWaypoint_) return;
        const Node& node = targetWaypoint_->Owner();
        if (isInteractableReached) {
            look = node.Position() + node.Forward();
            // At the interactable it lines up with the node's forward direction, three times as
            // fast: 2.5 becomes 7.5 radians a second.
            rate *= 3;
        } else {
            look = WaypointLocation(node);
        }
    } else {
        const Ref<Node> avatar = Avatar;
        if (!avatar) return;
        look = {avatar->Position().x, here.y, avatar->Position().z};
    }
    // A character turns about the vertical only: the node under its feet or a path that climbs would tip it over.
    const Vec3 wanted{look.x - here.x, 0, look.z - here.z};
    // Right above or below the point to look at there is no horizontal direction, so the rotation
    // is kept.
    if (Length(wanted) > 1e-5f) {
        const Vec3 facing = TurnTowards(Owner().Forward(), wanted, rate * Time::Delta());
        if (Length(facing) > 1e-5f) Owner().SetRotation(LookRotation(facing));
    }
    changeAngle = (Length(here) > 0 && Length(look) > 0) ? Angle(here, look) : 0;
}

void BaseCharacter::CalculateSpeed() {
    if (isForcedStoped) {
        internalSpeed = 0;
        return;
    }
    if (!targetWaypoint_) return;
    const cCharacterInfo& info = CharacterInfo;
    const Vec3 goal = WaypointLocation(targetWaypoint_->Owner());
    const Vec3 here = Owner().Position();
    const float distance = FlatDistance(here, goal);
    if (distance <= info.TargetDecelerateRange || changeAngle > kSharpTurn) {
        if (distance > kArrived && here != goal) {
            // Steps are per frame, not per second: with the defaults, 5 falls by 0.25 to 1 in 16
            // frames and then holds at MinSpeed, so the character keeps creeping until it arrives.
            internalSpeed = internalSpeed > info.MinSpeed ? internalSpeed - info.Decelerate : info.MinSpeed;
        } else {
            internalSpeed = 0;
            DoAction();
        }
    } else {
        internalSpeed = internalSpeed < info.MaxSpeed ? internalSpeed + info.Accelerate : info.MaxSpeed;
    }
}

void BaseCharacter::AnimationObserver() {
    if (Animation) Animation->SetBool("isStrafe", LookMode == eLookMode::target);
    if (!isForcedStoped && !StayAtPlace) CalculateSpeed();
    if (isForcedStoped) internalSpeed = 0;
    // Given as a share of MaxSpeed, 2.5 of 5 being 0.5; a MaxSpeed of 0 gives 0 instead of a
    // division by zero.
    if (Animation)
        Animation->SetFloat("Speed", CharacterInfo.MaxSpeed > 0 ? internalSpeed / CharacterInfo.MaxSpeed : 0);
    prevLocation = Owner().Position();
}

}  // namespace hoplark
