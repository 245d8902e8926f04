/*
 * Moves the showroom's player by joystick, with footsteps, hops and bounces on beds, and gives
 * balls their sound and their toss. A bounce lifts only the figure, while the owner stays with its
 * navigation agent on the ground. The routine handle bounce_ is shared by Jump and OnTriggerStay,
 * so one bounce runs at a time, and wantsHeight_ carries a jump pressed in the air to the next
 * bed.
 */
#include "app/showroom/ShowroomVisitor.h"

#include <cmath>

#include "core/audio/SoundPoolManager.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

constexpr float kBounceGravity = 24;
constexpr float kHopHeight = 0.8f;
constexpr float kBedHeight = 1.7f;
constexpr float kHighBedHeight = 3.4f;

void PlayAt(const Node& node, const std::string& sound, float volume) {
    // Without a sound pool the call does nothing. The last argument varies a little at random, so
    // that repeated sounds are not identical.
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) {
        pool->PlaySoundAtPosition(sound, node.Position(), volume, Dice().Range(0.92f, 1.1f));
    }
}

}  // namespace

void ShowroomVisitor::Describe(Schema<ShowroomVisitor>& type) {
    type.Field("Joystick", &ShowroomVisitor::Joystick)
        .Field("Figure", &ShowroomVisitor::Figure)
        .Field("Dust", &ShowroomVisitor::Dust)
        .Action("Jump", &ShowroomVisitor::Jump);
}

void ShowroomVisitor::OnStart() {
    agent_ = Owner().Get<NavigationAgent>();
}

void ShowroomVisitor::OnFrame() {
    const Vec2 stick = Joystick->Direction();
    // The stick's second axis becomes depth, and the height stays 0.
    agent_->Steer({stick.x, 0, stick.y});
    const float speed = Length(agent_->Velocity());
    Figure->SetFloat("Forward", speed);
    if (Input::ButtonPressed("Jump")) Jump();
    if (!bounce_.IsRunning()) MakeFootsteps(speed);
}

void ShowroomVisitor::MakeFootsteps(float speed) {
    constexpr float kStride = 1.1f;
    // Counts distance, not time, so steps come faster at a higher speed and stop when the visitor
    // stands still.
    sinceFootstep_ += speed * Time::Delta();
    if (sinceFootstep_ < kStride) return;
    sinceFootstep_ = 0;
    PlayAt(Owner(), "Footstep", 0.6f);
}

void ShowroomVisitor::Jump() {
    // A press during a bounce starts nothing, but makes the next bed bounce a high one. A press on
    // the ground clears the wish and hops.
    wantsHeight_ = bounce_.IsRunning();
    if (!wantsHeight_) bounce_ = Start(Bounce(kHopHeight, "Strafe"));
}

void ShowroomVisitor::OnTriggerStay(Collider& other) {
    // As the owner never leaves the bed's trigger while the figure is in the air, the next bounce
    // begins once the last has ended.
    if (other.Owner().Tag() != "Bed" || bounce_.IsRunning()) return;
    bounce_ = Start(Bounce(std::exchange(wantsHeight_, false) ? kHighBedHeight : kBedHeight, "Trampoline"));
}

Routine ShowroomVisitor::Bounce(float height, const char* sound) {
    // The time to rise to `height` and fall back under kBounceGravity. A bed bounce of 1.7 takes
    // the root of 13.6 / 24, about 0.75 seconds; a hop of 0.8 takes about 0.52.
    const float seconds = std::sqrt(8 * height / kBounceGravity);
    Figure->Play("Bounce", 0, 0);
    // Stretches or squeezes the clip to last exactly as long as the flight. CurrentState is read
    // after Play, so that it is the bounce's length.
    Figure->Speed = Figure->CurrentState().Length / seconds;
    Dust->Play();
    PlayAt(Owner(), sound, 1);
    for (float t = 0; t < 1; t += Time::Delta() / seconds) {
        // A parabola that is 0 at both ends and reaches `height` at t = 0.5, where 4 * 0.5 * 0.5
        // is 1.
        Figure->Owner().SetLocalPosition(kUp * (4 * height * t * (1 - t)));
        co_await NextFrame();
    }
    // The loop stops once t reaches 1 without placing the figure there, so it would otherwise hang
    // slightly above the ground.
    Figure->Owner().SetLocalPosition(Vec3(0));
    Figure->Speed = 1;
}

void BounceSound::OnCollisionEnter(const Collision& collision) {
    constexpr float kSoftest = 1;
    constexpr float kHardest = 12;
    // The volume grows with the speed of impact: 6.5 lies halfway from 1 to 12 and gives 0.5,
    // while 1 or less is silent.
    const float hardness = InverseLerp(kSoftest, kHardest, collision.RelativeSpeed());
    if (hardness > 0) PlayAt(Owner(), "BallBounce", hardness);
}

void BallTosser::OnStart() {
    constexpr float kSeconds = 2;
    CallEvery(kSeconds, kSeconds, [this] { due_ = true; });
}

void BallTosser::OnTriggerStay(Collider& other) {
    constexpr float kAtRest = 1.5f;
    constexpr float kUpwardSpeed = 9;
    constexpr float kHoming = 0.3f;  // of the way to the middle, per second
    const Ref<RigidBody> body = other.Body();
    // The turn stays due until a free ball lies nearly still in the trigger, and then goes to that
    // one ball alone.
    if (!due_ || !body || !body->IsFree() || Length(body->Velocity()) > kAtRest) return;
    due_ = false;
    // The pull to the middle is level, so the height between the two does not alter the upward
    // speed of 9. A ball 2 units off drifts inwards at 0.6 units a second.
    body->SetVelocity(ProjectOnPlane(Owner().Position() - body->Owner().Position(), kUp) * kHoming +
                      kUp * kUpwardSpeed);
    body->SetAngularVelocity(Dice().OnUnitSphere() * 200.f);
}

}  // namespace hoplark
