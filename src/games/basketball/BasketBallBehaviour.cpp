/*
 * Gives a thrown ball its looks, its sounds and its time as a catchable pass. Init opens a throw
 * by setting the catchable tag; physics steps then stretch the mesh with the speed, and the first
 * touch outside the ignored layer takes the tag away. ResetBall puts looks and tag back to rest,
 * and ReturnThrowable runs it before the base takes the ball back.
 */
#include "games/basketball/BasketBallBehaviour.h"

#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/TrampolineBehaviour.h"

namespace hoplark {
namespace {

constexpr float kMostStretch = 2;  ///< in units of `velocityMinMagnitude`
constexpr float kRimAlpha = 0.5f;

struct HitSound {
    const char* id;
    float fromSpeed;  ///< metres a second of the impact below which it stays silent
};

constexpr HitSound kWallHit{"BasketBallBounce", 4};
constexpr HitSound kBedHit{"BasketBallTrampolineHit", 8};
constexpr HitSound kNetHit{"BasketBallNetHit", 10};

// Looks at the node itself first and then up through its parents, so a collider deep inside a
// tagged object counts too.
bool UnderTag(const Node& node, std::string_view tag) {
    for (Ref<Node> at(const_cast<Node*>(&node)); at; at = at->Parent()) {
        if (at->Tag() == tag) return true;
    }
    return false;
}

}  // namespace

void BasketBallBehaviour::Describe(Schema<BasketBallBehaviour>& type) {
    type.Base<Throwable>()
        .Field("velocityMinMagnitude", &BasketBallBehaviour::velocityMinMagnitude)
        .Field("velocityScaleFactor", &BasketBallBehaviour::velocityScaleFactor)
        .Field("slowColor", &BasketBallBehaviour::slowColor)
        .Field("fastColor", &BasketBallBehaviour::fastColor)
        .Field("ballMesh", &BasketBallBehaviour::ballMesh);
}

void BasketBallBehaviour::OnCreate() {
    Throwable::OnCreate();
    if (!ballMesh) Setup();
}

void BasketBallBehaviour::Setup() {
    for (const Ref<Node>& node : Owner().Subtree(Include::Inactive)) {
        // The search goes on after a match, so with several matching nodes the last one is kept.
        // The ball's own node is left out, because scaling and turning it would affect the whole
        // ball and not only its picture.
        if (node.Get() != &Owner() && node->Name().find("Sphere") != std::string::npos) ballMesh = node;
    }
    soundPoolManager = SoundPoolManager::GetInstance();
    wallLayer = LayerIndex("Walls");
    ignoreLayer = LayerIndex("Ignore Raycast");
}

void BasketBallBehaviour::SetRim(Color colour) {
    if (!ballMesh) return;
    if (const Ref<MeshRenderer> mesh = ballMesh->Get<MeshRenderer>()) mesh->OwnMaterial().RimColor = colour;
}

void BasketBallBehaviour::Init(float startSpeed, ThrowableManager& control) {
    speed = startSpeed;
    SetRim(Color{1, 1, 1, kRimAlpha});
    trailColor = Lerp(fastColor, slowColor, speed);
    Owner().SetTag(kCatchableTag);
    Throwable::Init(control);
}

void BasketBallBehaviour::OnPhysicsStep() {
    if (!init || !body || !ballMesh) return;
    const Vec3 velocity = body->Velocity();
    // At 15 metres a second with the default 10, k is 1.5 and the length becomes 1 + 0.5 * 0.3 =
    // 1.15. From 20 upwards k stays at 2, so the stretch ends at 1.3.
    const float k = std::clamp(Length(velocity) / velocityMinMagnitude, 0.f, kMostStretch);
    if (k > 1) {
        // The stretch is along the mesh's z axis, so the mesh must first be turned to face along
        // the flight.
        ballMesh->LookAt(ballMesh->Position() + velocity);
        ballMesh->SetLocalScale({1, 1, 1 + (k - 1) * velocityScaleFactor});
    } else {
        ballMesh->SetLocalScale(Vec3(1));
    }
}

void BasketBallBehaviour::OnCollisionEnter(const Collision& collision) {
    if (!collision.Other) return;
    const Node& other = collision.Other->Owner();
    const HitSound* sound = nullptr;
    // The order decides when several fit: a net that hangs below a trampoline component sounds as
    // a net, and a trampoline on the wall layer as a bed. Anything else is silent but still ends
    // the pass.
    if (UnderTag(other, "Net")) {
        sound = &kNetHit;
    } else if (other.FindAbove<TrampolineBehaviour>()) {
        sound = &kBedHit;
    } else if (other.Layer() == wallLayer) {
        sound = &kWallHit;
    }
    if (sound && collision.RelativeSpeed() > sound->fromSpeed && soundPoolManager) {
        soundPoolManager->PlaySoundAtPosition(sound->id, Owner().Position());
    }
    // A ball that has touched anything is no pass any more.
    if (other.Layer() != ignoreLayer) Owner().SetTag("Untagged");
}

void BasketBallBehaviour::ResetBall() {
    // A ball can be reset before its mesh was looked up, so the lookup is made here if needed. It
    // may find none, hence the second test below.
    if (!ballMesh) Setup();
    SetRim(Color{0, 0, 0, kRimAlpha});
    if (ballMesh) {
        ballMesh->SetLocalScale(Vec3(1));
        // Undoes the turn that LookAt gave the mesh in flight.
        ballMesh->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    Owner().SetTag("Untagged");
}

void BasketBallBehaviour::ReturnThrowable() {
    // The ball's sounds are stopped before the base takes it back.
    if (soundPoolManager) soundPoolManager->StopSoundAtTransform(Ref<Node>(&Owner()));
    ResetBall();
    Throwable::ReturnThrowable();
}

}  // namespace hoplark
