/*
 * Carries out a thrower's two kinds of order, each recorded first and begun later. ThrowPush notes
 * the ball, tests the way to the avatar and lights the aura; AnimationObserver then picks the
 * motion and starts Throw, which spawns the ball partway through. CannonPush switches the state to
 * interact, on which DoAction starts FireCannon. Both routines end by lowering isBusy, the flag by
 * which ZovezeGame finds a free thrower, and their timed phases stand still while the game is
 * paused.
 */
#include "games/zoveze/ThrowCharacter.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "games/zoveze/ZovezeGame.h"
#include "minigame/game/GameParticipants.h"
#include "minigame/spawning/SpawnerBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/spawning/Waypoint.h"

namespace hoplark {
namespace {

constexpr float kOverTheHead = 2;     // metres above the avatar's feet that the lines in front aim at
constexpr float kLineOffset = 0.25f;  // metres that the three lines lie apart
constexpr float kAuraTilt = -90;      // degrees about x: the aura lies flat round the thrower's feet
const Vec3 kAuraScale{2, 2, 1};

/// The ball from a ball holder, the avatar and the lines between them are no obstacle.
LayerMask ObstacleLayers() {
    LayerMask layers = Physics::UsualLayers();
    // Each shift turns a layer's index into its bit: an index of 3 clears the bit worth 8 and
    // leaves the others as they were.
    layers.Bits &= ~(1u << LayerIndex("Avatar")) & ~(1u << LayerIndex("Ball"));
    return layers;
}

}  // namespace

void ThrowCharacter::cAnimation::Describe(Schema<cAnimation>& type) {
    type.Field("AnimationBool", &cAnimation::AnimationBool)
        .Field("ReleaseSeconds", &cAnimation::ReleaseSeconds)
        .Field("RenewSeconds", &cAnimation::RenewSeconds)
        .Field("CompleteSeconds", &cAnimation::CompleteSeconds)
        .Field("RestSeconds", &cAnimation::RestSeconds);
}

void ThrowCharacter::cAnimationInfo::Describe(Schema<cAnimationInfo>& type) {
    type.Field("BallHolder", &cAnimationInfo::BallHolder)
        .Field("NormalAnimation", &cAnimationInfo::NormalAnimation)
        .Field("JumpAnimation", &cAnimationInfo::JumpAnimation)
        .Field("CannonAnimation", &cAnimationInfo::CannonAnimation);
}

void ThrowCharacter::Describe(Schema<ThrowCharacter>& type) {
    type.Base<BaseCharacter>()
        .Field("AnimationInfo", &ThrowCharacter::AnimationInfo)
        .Field("SoundIdTurretFire", &ThrowCharacter::SoundIdTurretFire)
        .Field("AuraObject", &ThrowCharacter::AuraObject)
        .Field("AuraColor", &ThrowCharacter::AuraColor)
        .Field("_canFireCannon", &ThrowCharacter::_canFireCannon);
}

// The base runs first, since hasFoundInteractable decides here whether this thrower can fire a
// cannon.
void ThrowCharacter::OnCreate() {
    BaseCharacter::OnCreate();
    if (!hasFoundInteractable) return;
    _canFireCannon = true;
    // The cannon waits for an order: until then the thrower keeps to its path.
    hasFoundInteractable = false;
    SetTargetWaypoint(CurrentWaypoint());
}

// The way to the avatar is tested now and not again at the throw, so the choice between normal and
// jump throw dates from the order.
void ThrowCharacter::ThrowPush(Ref<ZovezeGame> game, DodgeBall kind) {
    _controller = game;
    _ballKind = kind;
    _isDirectedToThrow = true;
    _isSomeThingInfront = CheckWhatsInFront();
    if (!AuraObject) return;
    // The aura stays where the thrower stood when ordered, until Throw destroys it as the ball is
    // released.
    tempAuraObject = AuraObject->Copy(Owner().Position(), FromEuler({kAuraTilt, 0, 0}));
    tempAuraObject->SetLocalScale(kAuraScale);
    tempAuraObject->SetActive(true);
    const size_t colour = static_cast<size_t>(kind);
    // The ball's enum value is the index into AuraColor; a value past its four entries leaves the
    // template's tint.
    if (const Ref<ParticleEffect> aura = tempAuraObject->Find<ParticleEffect>(); aura && colour < AuraColor.size()) {
        aura->Tint = AuraColor[colour];
    }
}

void ThrowCharacter::CannonPush(Ref<ZovezeGame> game) {
    // The shot needs its game to aim at the avatar, even when it is the thrower's first order.
    if (game) _controller = game;
    State = eState::interact;
    // Raised with the order and not on arrival, so the thrower gets no second order on its way;
    // FireCannon lowers it.
    isBusy = true;
}

// Casts three parallel lines and stops at the first hit. With no avatar the answer is false, which
// means a normal throw.
bool ThrowCharacter::CheckWhatsInFront() {
    const Ref<Node> avatar = AvatarNode();
    const Ref<Node>& holder = AnimationInfo.BallHolder;
    if (!avatar) return false;
    const Vec3 from = holder ? holder->Position() : Owner().Position();
    const Vec3 to = avatar->Position() + Vec3(0, kOverTheHead, 0);
    const Vec3 right = holder ? holder->Right() : Owner().Right();
    const Vec3 up = holder ? holder->Up() : Owner().Up();
    // One line runs 0.25 m lower; the other two run 0.25 m up and 0.25 m to either side along the
    // holder's axes, about 0.35 m from the middle.
    const Vec3 offsets[] = {Vec3(0, -kLineOffset, 0), (-right + up) * kLineOffset, (right + up) * kLineOffset};
    const LayerMask layers = ObstacleLayers();
    for (const Vec3& offset : offsets) {
        if (Physics::CastLine(from + offset, to + offset, layers)) return true;
    }
    return false;
}

// An order given while the thrower is busy or stopped stays pending, as _isDirectedToThrow is left
// set. The chosen bool is raised in the call that begins the throw and dropped by a later call
// through the first branch.
void ThrowCharacter::AnimationObserver() {
    if (!_isDirectedToThrow || isBusy || isForcedStoped) {
        if (Animation) {
            Animation->SetBool(AnimationInfo.NormalAnimation.AnimationBool, false);
            Animation->SetBool(AnimationInfo.JumpAnimation.AnimationBool, false);
        }
        BaseCharacter::AnimationObserver();
        return;
    }
    const cAnimation& chosen = _isSomeThingInfront ? AnimationInfo.JumpAnimation : AnimationInfo.NormalAnimation;
    // Throw reads these copies, so it need not know which motion was chosen.
    _animReleaseSeconds = chosen.ReleaseSeconds;
    _animRenewSeconds = chosen.RenewSeconds;
    _animCompleteSeconds = chosen.CompleteSeconds;
    _animRestSeconds = chosen.RestSeconds;
    if (Animation) {
        Animation->SetBool(chosen.AnimationBool, true);
        Animation->SetFloat("Speed", 0);
    }
    internalSpeed = 0;
    // Cleared as the throw begins, so that one order gives one throw.
    _isDirectedToThrow = false;
    Start(Throw());
}

void ThrowCharacter::SetBallHolderVisible(bool visible) {
    if (AnimationInfo.BallHolder) AnimationInfo.BallHolder->SetActive(visible);
}

// Counts whole frames, so it may overrun: 0.5 s at 0.2 s a frame ends after the third, at 0.6 s.
// Zero seconds end without waiting a frame.
Routine ThrowCharacter::PlaySeconds(float seconds) {
    for (float waited = 0; waited < seconds;) {
        co_await NextFrame();
        const Ref<MiniGame> game = miniGame();
        if (!game || !game->IsPaused()) waited += Time::Delta();
    }
}

// With the default normal motion the ball leaves at 0.4 s, a new one shows at 1.6 s, the motion
// ends at 3.61 s and the thrower is free at 4.11 s.
Routine ThrowCharacter::Throw() {
    isBusy = true;
    SetBallHolderVisible(true);
    co_await PlaySeconds(_animReleaseSeconds);
    if (_controller) {
        const Vec3 from = AnimationInfo.BallHolder ? AnimationInfo.BallHolder->Position() : Owner().Position();
        _controller->SpawnSpawner<SpawnerBall>(from, _ballKind);
    }
    if (tempAuraObject) tempAuraObject->Destroy();
    SetBallHolderVisible(false);
    co_await PlaySeconds(_animRenewSeconds);
    SetBallHolderVisible(true);
    co_await PlaySeconds(_animCompleteSeconds);
    co_await PlaySeconds(_animRestSeconds);
    isBusy = false;
}

// isInteractableReached works as a latch: repeated calls start FireCannon once, until that routine
// clears it.
void ThrowCharacter::DoAction() {
    BaseCharacter::DoAction();
    if (State != eState::interact || isInteractableReached) return;
    isInteractableReached = true;
    Start(FireCannon());
}

Routine ThrowCharacter::FireCannon() {
    const std::string& cannonBool = AnimationInfo.CannonAnimation.AnimationBool;
    if (Animation) Animation->SetBool(cannonBool, true);
    co_await PlaySeconds(AnimationInfo.CannonAnimation.ReleaseSeconds);

    // With no waypoint or no cannon there is no shot, but the remaining phases still run, so the
    // thrower is freed either way.
    const Ref<Waypoint> target = TargetWaypoint();
    const Ref<Node> cannon = target ? target->InteractableObject : Ref<Node>();
    if (cannon) {
        Ref<Animator> shot;
        // Climbs from the cannon through its parents to the nearest Animator.
        for (Ref<Node> node = cannon; node && !shot; node = node->Parent()) shot = node->Get<Animator>();
        if (shot) shot->SetBool("Shoot", true);
        if (const Ref<SoundPoolManager> sounds = Manager())
            sounds->PlaySoundAtPosition(SoundIdTurretFire, cannon->Position());
        if (Animation) Animation->SetBool(cannonBool, false);
        const Ref<SpawnersCollection> pool = cannon->Get<SpawnersCollection>();
        MiniGameAvatar* avatar = _controller ? _controller->Avatar() : nullptr;
        if (pool && avatar) pool->Spawn<SpawnerBall>(cannon->Position(), avatar->AvatarCentre(), DodgeBall::Cannon);
        // Keeps "Shoot" up for a frame; dropping it at once could let the animator miss it.
        co_await NextFrame();
        if (shot) shot->SetBool("Shoot", false);
    } else if (Animation) {
        Animation->SetBool(cannonBool, false);
    }
    co_await PlaySeconds(AnimationInfo.CannonAnimation.CompleteSeconds);
    co_await PlaySeconds(AnimationInfo.CannonAnimation.RestSeconds);
    isBusy = false;
    State = eState::walk;
    isInteractableReached = false;
}

}  // namespace hoplark
