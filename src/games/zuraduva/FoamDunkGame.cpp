#include "games/zuraduva/FoamDunkGame.h"

#include <cmath>

#include "avatar/ragdoll/RagdollFollow.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr int kNoFinger = -1;
/// Units per second: the speeds a fling is held between.
constexpr float kSlowestFling = 2;
constexpr float kFastestFling = 10;
/// A fling slower than this towards the pit would never get there; the figure goes back to its place instead.
constexpr float kLeastForwardSpeed = 0.5f;
/// Seconds after the dunk: the figure is put back between the first two, the camera comes back between the last two.
constexpr float kPutBackFrom = 1, kPutBackBy = 2;
constexpr float kCameraFrom = 3, kCameraBy = 3.5f;
/// Of the way to the figure that the camera closes each step while it watches the flight.
constexpr float kCameraFollow = 0.05f;

}  // namespace

void FoamDunkGame::Describe(Schema<FoamDunkGame>& type) {
    type.Base<DebugBehaviour>()
        .Field("heightSpeed", &FoamDunkGame::heightSpeed)
        .Field("height", &FoamDunkGame::height)
        .Field("lowPoint", &FoamDunkGame::lowPoint)
        .Field("minZ", &FoamDunkGame::minZ)
        .Field("maxZ", &FoamDunkGame::maxZ)
        .Field("foamline", &FoamDunkGame::foamline)
        .Field("endLine", &FoamDunkGame::endLine)
        .Field("blocks", &FoamDunkGame::blocks)
        .Field("pause", &FoamDunkGame::pause)
        .Field("grabLayers", &FoamDunkGame::grabLayers)
        .Field("dragLayers", &FoamDunkGame::dragLayers)
        .Field("onGrab", &FoamDunkGame::onGrab)
        .Field("onRelease", &FoamDunkGame::onRelease)
        .Field("onHop", &FoamDunkGame::onHop)
        .Field("onDunk", &FoamDunkGame::onDunk)
        .Field("onMiss", &FoamDunkGame::onMiss);
}

void FoamDunkGame::OnStart() {
    cam = Camera::Main();
    if (cam) {
        cameraObject = cam->Owner();
        cameraPos = cameraObject->Position();
    }
}

void FoamDunkGame::OnPhysicsStep() {
    if (pause) return;
    const float step = Time::Delta();
    if (dunked) return AfterDunk(step);
    if (flying) return Fly(step);
    Handle();
}

void FoamDunkGame::AfterDunk(float step) {
    tick += step;
    if (tick > kPutBackFrom && tick < kPutBackBy) {
        if (const Ref<RagdollFollow> follower = Follower()) follower->Start(follower->Reset());
        tick = kPutBackBy;
    }
    if (tick > kCameraFrom) ReturnCamera(Clamp01((tick - (kCameraFrom + kCameraBy) / 2) * 4));
    if (tick > kCameraBy) {
        if (blocks) blocks->Stop();
        dunked = false;
    }
}

void FoamDunkGame::ReturnCamera(float share) {
    if (cameraObject) cameraObject->SetPosition(Lerp(cameraObject->Position(), cameraPos, share));
}

void FoamDunkGame::Fly(float step) {
    if (!holding) {
        flying = false;
        return;
    }
    const Vec3 p = holding->Position();
    float x = p.x;
    if (p.x > endLine) {
        x = endLine;
        velocity = Vec3(0);
    }
    // Flung back out of the foam before it could dive, it would hop away from the pit for good.
    if (WouldNeverReachThePit()) return Miss();
    const bool beforeFoam = p.x <= foamline;
    const float phase = tick + step * heightSpeed;
    tick = beforeFoam ? std::fmod(phase, kPi) : phase;
    if (beforeFoam && tick < phase - kPi / 2) onHop.Invoke();

    const Vec3 next = Vec3(x, p.y, p.z) + velocity * step;
    if ((next.z > maxZ && velocity.z > 0) || (next.z < minZ && velocity.z < 0)) velocity.z = -velocity.z;
    const float y = lowPoint + std::sin(tick) * height;
    holding->SetPosition({next.x, y, next.z});

    if (!beforeFoam) {
        if (y >= lowPoint - 0.5f * height) return;
        if (blocks) {
            Node& spray = blocks->Owner();
            spray.SetPosition({next.x, spray.Position().y, next.z});
            blocks->Play();
        }
        dunked = true;
        flying = false;
        tick = 0;
        onDunk.Invoke();
    } else if (cameraObject && followObject) {
        cameraObject->SetPosition(Lerp(cameraObject->Position(), followObject->Position(), kCameraFollow));
    }
}

void FoamDunkGame::Handle() {
    for (const Touch& touch : Input::Touches()) {
        if (fingerId == kNoFinger) {
            if (TryGrab(touch)) return;
            continue;
        }
        if (touch.FingerId != fingerId) continue;
        if (touch.IsOver()) return Release();
        return Drag(touch);
    }
    if (fingerId != kNoFinger) Release();
}

bool FoamDunkGame::TryGrab(const Touch& touch) {
    if (touch.IsOver()) return false;
    if (!cam) cam = Camera::Main();
    if (!cam) return false;
    const auto hit = Physics::CastRay(cam->ScreenRay(touch.Position), Physics::kUnlimited, grabLayers);
    if (!hit) return false;
    holding = hit->Other->Owner();
    offset = holding->Position() - hit->Point;
    if (const Ref<RagdollFollow> follower = Follower()) root = follower->MakeRagdoll();
    lastPos = hit->Point;
    fingerId = touch.FingerId;
    followObject = holding->ChildCount() > 0 ? holding->Child(0) : nullptr;
    onGrab.Invoke();
    return true;
}

void FoamDunkGame::Drag(const Touch& touch) {
    const auto hit =
        cam ? Physics::CastRay(cam->ScreenRay(touch.Position), Physics::kUnlimited, dragLayers) : std::nullopt;
    if (!hit || !holding) return Release();
    lastPos = holding->Position();
    holding->SetPosition(hit->Point + offset);
}

void FoamDunkGame::Release() {
    fingerId = kNoFinger;
    if (!holding) return;
    const float step = Time::Delta();
    const Vec3 moved = step > 0 ? (holding->Position() - lastPos) / step : Vec3(0);
    const float speed = Length(moved);
    velocity = speed > 0 ? moved / speed * std::clamp(speed, kSlowestFling, kFastestFling) : Vec3(0);
    onRelease.Invoke();
    // Before the foam a figure let go at rest, or flung away from the pit, would hop where it is for good. Over the
    // foam it dives wherever it is headed.
    if (WouldNeverReachThePit()) return Miss();
    const float rise = height != 0 ? (holding->Position().y - lowPoint) / height : 0;
    tick = std::asin(std::clamp(rise, -1.f, 1.f));
    flying = true;
}

bool FoamDunkGame::WouldNeverReachThePit() const {
    return holding->Position().x <= foamline && velocity.x < kLeastForwardSpeed;
}

void FoamDunkGame::Miss() {
    velocity = Vec3(0);
    flying = false;
    dunked = true;
    tick = kPutBackFrom;
    onMiss.Invoke();
}

Ref<RagdollFollow> FoamDunkGame::Follower() const {
    if (!holding) return nullptr;
    if (const Ref<RagdollFollow> own = holding->Get<RagdollFollow>()) return own;
    return holding->FindAbove<RagdollFollow>();
}

}  // namespace hoplark
