/*
 * Serves objects one at a time and turns a finger's swipe on the one on show into a throw.
 * StartThrowing leads through PrepareThrowable to ShowThrowable, which sets currentObject; from
 * then on the physics step tries touches on it, or follows the finger that took it. Once that
 * finger is gone, CalculateTrajectory works out a velocity, and ThrowObject moves the object to
 * activeObjects and books the next serving. ReturnThrowable ends a flight by putting the object
 * into passiveObjects, from where it is served again.
 */
#include "minigame/throwing/ThrowableManager.h"

#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/throwing/Throwable.h"

namespace hoplark {
namespace {

/// The objects that a finger may pick stand on this layer.
LayerMask PickLayers() {
    return LayerMask::Of({"Throwable"});
}

// Looks through all the hits, so something in front does not block the pick, and accepts a
// collider on a node further down in the object.
bool Touches(const std::vector<RayHit>& hits, const Node& object) {
    return std::ranges::any_of(hits,
                               [&](const RayHit& hit) { return hit.Other && hit.Other->Owner().IsUnder(object); });
}

}  // namespace

void ThrowableManager::Describe(Schema<ThrowableManager>& type) {
    type.Field("cam", &ThrowableManager::cam)
        .Field("throwableObject", &ThrowableManager::throwableObject)
        .Field("throwDirection", &ThrowableManager::throwDirection)
        .Field("slowDirection", &ThrowableManager::slowDirection)
        .Field("fastDirection", &ThrowableManager::fastDirection)
        .Field("speed", &ThrowableManager::speed)
        .Field("swipeDeadzone", &ThrowableManager::swipeDeadzone)
        .Field("swipeTime", &ThrowableManager::swipeTime)
        .Field("swipeTimeOffset", &ThrowableManager::swipeTimeOffset)
        .Field("swipeMaxTime", &ThrowableManager::swipeMaxTime)
        .Field("classicThrow", &ThrowableManager::classicThrow)
        .Field("swipePercentage", &ThrowableManager::swipePercentage)
        .Field("minimumYOffset", &ThrowableManager::minimumYOffset)
        .Field("leftXOffset", &ThrowableManager::leftXOffset)
        .Field("rightXOffset", &ThrowableManager::rightXOffset)
        .Field("speedBoost", &ThrowableManager::speedBoost)
        .Field("throwSound", &ThrowableManager::throwSound)
        .Field("throwInterval", &ThrowableManager::throwInterval)
        .Action("StartThrowing", &ThrowableManager::StartThrowing)
        .Action("StopThrowing", &ThrowableManager::StopThrowing)
        .Action("Pause", &ThrowableManager::Pause);
}

void ThrowableManager::OnStart() {
    if (throwableObject) {
        // Served objects are put at this place; the template itself stays hidden and only its
        // copies are thrown.
        throwablePos = throwableObject->Position();
        throwableObject->SetActive(false);
    }
    fingerTrailNode = Owner().FindNamed("FingerTrail", Include::Inactive);
    if (fingerTrailNode) fingerTrail = fingerTrailNode->Find<TrailRenderer>(Include::Inactive);
    if (fingerTrail) {
        fingerTrail->Emitting = false;  // until a finger picks the object on show
        fingerTrail->Clear();
    }
    soundPool = SoundPoolManager::GetInstance();
}

void ThrowableManager::OnPhysicsStep() {
    if (pause) return;
    for (const Touch& touch : Input::Touches()) {
        if (fingerId != kNoFinger) {
            if (touch.FingerId != fingerId) continue;
            FollowFinger(Vec3(touch.Position, 0));
            return;
        }
        // Any touch is tried, not just one that has begun in this step, so a finger that slides
        // onto the object takes it too.
        if (CheckHit(touch)) return;
    }
    // The finger it followed is no longer on the screen.
    if (fingerId != kNoFinger) CalculateTrajectory();
}

bool ThrowableManager::CheckHit(const Touch& touch) {
    return CheckHit(Vec3(touch.Position, 0), touch.FingerId);
}

bool ThrowableManager::CheckHit(Vec3 position, int id) {
    // The camera found here is kept, and FollowFinger relies on it to place the trail.
    if (!cam) cam = Camera::Main();
    if (!cam || !currentObject) return false;
    // Objects in flight may keep the layer of the one on show; a touch on one of them picks nothing.
    const std::vector<RayHit> hits =
        Physics::CastRayThrough(cam->ScreenRay(Vec2(position)), Physics::kUnlimited, PickLayers());
    if (!Touches(hits, *currentObject)) return false;
    startPos = lastPos = position;
    startTime = Time::Now();
    fingerId = id;
    return true;
}

void ThrowableManager::FollowFinger(Vec3 position) {
    lastPos = position;
    if (!fingerTrailNode || !cam) return;
    fingerTrailNode->SetPosition(cam->ScreenToWorld(Vec3(Vec2(position), cam->Near + kTrailBeyondNear)));
    // Switched on only after the node has moved, or the trail would streak in from where the last
    // swipe left it.
    if (fingerTrail) fingerTrail->Emitting = true;
}

void ThrowableManager::CalculateTrajectory() {
    // Cleared before the early returns below, so that a swipe that throws nothing still leaves the
    // hand free for the next touch.
    fingerId = kNoFinger;
    if (fingerTrail) fingerTrail->Emitting = false;
    if (!currentObject) return;
    // Across, the swipe counts from the screen's centre line, so that where the finger ends aims the throw; up, it
    // counts from where the finger came down.
    const int halfWidth = Screen::Width() / 2;
    const float height = Screen::Size().y;
    if (halfWidth <= 0 || height <= 0) return;
    // On a screen 1080 wide, a finger that ends at x = 810 gives s.x = (810 - 540) / 540 = 0.5,
    // wherever it came down.
    startPos.x = static_cast<float>(halfWidth);
    const Vec3 delta = lastPos - startPos;
    const Vec2 s(delta.x / static_cast<float>(halfWidth), delta.y / height);
    const float seconds = Time::Now() - startTime;
    // With the default times, a swipe of 0.1 s or less gives 0, one of 0.35 s gives 0.5, and one
    // of 0.6 s or more gives 1.
    const float slowness = std::clamp((seconds - swipeTimeOffset) / swipeTime, 0.f, 1.f);
    // The object stays on show after a swipe this short and can be picked again.
    if (Length(s) < swipeDeadzone) return;
    Vec3 velocity = ThrowVelocity(s, 1 - slowness);
    if (seconds > swipeMaxTime) velocity *= kFumble;
    ThrowObject(velocity, 1 - slowness);
}

Vec3 ThrowableManager::ThrowVelocity(Vec2 s, float t) const {
    const auto forward = [](const Ref<Node>& node) { return node ? node->Forward() : kForward; };
    // The direction is not normalised, so a longer swipe also throws faster. With speed 20 and
    // swipePercentage 0.25, the factor before it runs from 15 at t = 0 to 20 at t = 1.
    if (classicThrow) {
        const Vec3 direction = forward(throwDirection) + s.y * kUp + s.x * kRight;
        return speed * (t * swipePercentage + (1 - swipePercentage)) * direction;
    }
    const float across = s.x >= 0 ? rightXOffset : leftXOffset;
    const Vec3 right = slowDirection ? slowDirection->Right() : kRight;
    // Blends the two axes by quickness and damps a slow swipe's offsets: with minimumYOffset 0.4,
    // the height counts 0.4 at t = 0, 0.7 at t = 0.5 and in full at t = 1.
    const Vec3 direction = t * forward(fastDirection) + (1 - t) * forward(slowDirection) +
                           s.y * (minimumYOffset + t * (1 - minimumYOffset)) * kUp +
                           s.x * (across + t * (1 - across)) * right;
    // The boost grows with the square of t, so it favours the quickest swipes: of a speedBoost of
    // 5, t = 0.5 gets only 1.25.
    return (speed + t * t * speedBoost) * direction;
}

void ThrowableManager::ThrowObject(Vec3 velocity, float /*timePercentage*/) {
    if (!currentObject) return;
    ++ballsThrown;
    Node& object = *currentObject;
    if (const Ref<Throwable> throwable = object.Get<Throwable>()) throwable->Init(*this);
    if (const Ref<RigidBody> body = object.Get<RigidBody>()) {
        // ShowThrowable made the body kinematic to hold it in place; it has to be released before
        // the velocity and spin can carry it.
        body->IsKinematic = false;
        body->WakeUp();
        body->SetVelocity(velocity);
        body->AddTorque(object.Right() * (kSpinPerSpeed * Length(velocity)));
    }
    activeObjects.push_back(currentObject);
    if (soundPool) {
        soundPool->PlaySoundAtPosition(throwSound, object.Position(), SoundPoolManager::kFromLibrary,
                                       SoundPoolManager::kFromLibrary, false, SoundPoolManager::kFromLibrary,
                                       currentObject);
    }
    // Emptied last, since the sound call still uses it. PrepareThrowable serves nothing while it
    // is set.
    currentObject = nullptr;
    CallAfter(throwInterval, [this] { PrepareThrowable(); });
}

void ThrowableManager::PrepareThrowable() {
    // One on show, or on its way there, is enough: a second would stand in the first one's place.
    if (!start || currentObject || showing_) return;
    Ref<Node> next;
    // Reuses the object that has waited longest, and copies the template only when the pool is
    // empty. Without a template, next stays empty and ShowThrowable ends at once.
    if (!passiveObjects.empty()) {
        next = passiveObjects.front();
        passiveObjects.erase(passiveObjects.begin());
    } else if (throwableObject) {
        next = throwableObject->Copy();
    }
    Start(ShowThrowable(next));
}

Routine ThrowableManager::ShowThrowable(Ref<Node> newObject) {
    if (!newObject) co_return;
    showing_ = true;
    // A returned object is put away at the end of this frame too; it comes out again after that.
    co_await EndOfFrame();
    // Cleared before the checks below, so that an object lost during the wait, or a stop, does not
    // block later servings.
    showing_ = false;
    if (!newObject) co_return;
    // StopThrowing may have run during the wait; the object then goes to the pool instead of on
    // show.
    if (!start) {
        passiveObjects.push_back(newObject);
        co_return;
    }
    newObject->SetPosition(throwablePos);
    if (const Ref<RigidBody> body = newObject->Get<RigidBody>()) body->IsKinematic = true;
    newObject->SetActive(true);
    currentObject = newObject;
}

// Does not look for duplicates in the pool: it counts on Throwable::ReturnThrowable, which passes
// on one call per flight. An object that is not in activeObjects is pooled all the same.
void ThrowableManager::ReturnThrowable(Node& oldObject) {
    const Ref<Node> returned(&oldObject);
    passiveObjects.push_back(returned);
    // Flights end in any order: a ball that scores may come back before one thrown ahead of it.
    const auto found = std::ranges::find(activeObjects, returned);
    if (found != activeObjects.end()) activeObjects.erase(found);
}

void ThrowableManager::Pause(bool newState) {
    // Flights are told only of a change, but the finger is dropped on every call. That ends the
    // swipe without a throw, and the object stays on show.
    if (newState != pause) {
        for (const Ref<Node>& object : activeObjects) {
            if (!object) continue;
            if (const Ref<Throwable> throwable = object->Get<Throwable>()) throwable->Pause(newState);
        }
    }
    fingerId = kNoFinger;
    if (fingerTrail) fingerTrail->Emitting = false;
    pause = newState;
}

void ThrowableManager::StartThrowing() {
    start = true;
    if (!currentObject) PrepareThrowable();
}

void ThrowableManager::StopThrowing() {
    start = false;
    if (currentObject) {
        currentObject->Destroy();
        currentObject = nullptr;
    } else {
        // Nothing is on show, so the next serving may be waiting out throwInterval. One already
        // past that, in ShowThrowable, sees start false and goes to the pool.
        CancelCalls();
    }
}

}  // namespace hoplark
