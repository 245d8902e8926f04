/*
 * Serves good and damaged cubes from two pools and pushes up flying cubes that are tapped. The
 * start fills the pools with copies of the templates; each serve rolls for the kind, then takes a
 * pooled cube or copies a template when the pool is empty. A returning damaged cube goes back to
 * its own pool, and the base class handles the others.
 */
#include "games/zoviduve/FoamCubeControl.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "games/zoviduve/FoamCubeBehaviour.h"

namespace hoplark {
namespace {

/// Cubes in flight: a tap bounces only them.
LayerMask FlyingCubes() {
    return LayerMask::Of({"Ball"});
}

}  // namespace

void FoamCubeControl::Describe(Schema<FoamCubeControl>& type) {
    type.Base<ThrowableManager>()
        .Field("throwPoint", &FoamCubeControl::throwPoint)
        .Field("goodBlocks", &FoamCubeControl::goodBlocks)
        .Field("badBlocks", &FoamCubeControl::badBlocks)
        .Field("damagedBlocks", &FoamCubeControl::damagedBlocks)
        .Field("badPercentage", &FoamCubeControl::badPercentage)
        .Field("server", &FoamCubeControl::server);
}

void FoamCubeControl::OnStart() {
    for (const Ref<Node>& cube : goodBlocks) {
        if (!cube) continue;
        cube->SetActive(false);
        passiveObjects.push_back(cube->Copy());
    }
    for (const Ref<Node>& cube : badBlocks) {
        if (!cube) continue;
        cube->SetActive(false);
        damagedBlocks.push_back(cube->Copy());
    }
    throwableObject = throwPoint;
    ThrowableManager::OnStart();
}

void FoamCubeControl::OnFrame() {
    if (currentObject && throwPoint) currentObject->SetRotation(throwPoint->Rotation());
}

void FoamCubeControl::OnPhysicsStep() {
    // A pause stops the base class's step and the tapping alike.
    if (pause) return;
    ThrowableManager::OnPhysicsStep();
    BounceTappedCubes();
}

void FoamCubeControl::BounceTappedCubes() {
    if (!cam) cam = Camera::Main();
    if (!cam) return;
    for (const Touch& touch : Input::Touches()) {
        if (touch.FingerId == fingerId) continue;
        const auto hit = Physics::CastRay(cam->ScreenRay(touch.Position), Physics::kUnlimited, FlyingCubes());
        if (!hit || !hit->Other) continue;
        const Ref<RigidBody> body = hit->Other->Owner().FindAbove<RigidBody>();
        // The cube in hand is left alone even if the ray meets it.
        if (!body || (currentObject && &body->Owner() == currentObject.Get())) continue;
        body->SetVelocity(body->Velocity() + Vec3(0, kTapBounce, 0));
    }
}

void FoamCubeControl::PrepareThrowable() {
    // One cube at a time: nothing is served while another is in hand or being shown.
    if (!start || currentObject || IsShowing()) return;
    // The roll has 101 outcomes, so a badPercentage of 10 passes for 0 to 9, just under 10%, and
    // 100 still leaves one roll for a good cube.
    const bool damaged = Dice().Range(0, 101) < badPercentage;
    const Ref<Node> next = damaged ? TakeCube(damagedBlocks, badBlocks) : TakeCube(passiveObjects, goodBlocks);
    if (!next) return;
    if (server) server->SetTrigger("Serve");
    Start(ShowThrowable(next));
}

// A taken cube leaves the pool, so it can't be served twice before it returns. The result is empty
// when neither pool nor templates hold a live cube.
Ref<Node> FoamCubeControl::TakeCube(std::vector<Ref<Node>>& pool, const std::vector<Ref<Node>>& templates) {
    // Destroyed cubes are dropped first, so the draw can't land on one.
    std::erase_if(pool, [](const Ref<Node>& cube) { return !cube; });
    if (!pool.empty()) {
        const auto at = static_cast<size_t>(Dice().Range(0, static_cast<int>(pool.size())));
        Ref<Node> taken = pool[at];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        return taken;
    }
    std::vector<Ref<Node>> live;
    std::ranges::copy_if(templates, std::back_inserter(live), [](const Ref<Node>& cube) { return bool(cube); });
    if (live.empty()) return {};
    return live[static_cast<size_t>(Dice().Range(0, static_cast<int>(live.size())))]->Copy();
}

void FoamCubeControl::ReturnThrowable(Node& oldObject) {
    const Ref<FoamCubeBehaviour> cube = oldObject.Get<FoamCubeBehaviour>();
    if (cube && cube->damaged) {
        damagedBlocks.push_back(Ref<Node>(&oldObject));
        std::erase(activeObjects, Ref<Node>(&oldObject));
        return;
    }
    ThrowableManager::ReturnThrowable(oldObject);
}

}  // namespace hoplark
