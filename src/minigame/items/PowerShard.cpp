/*
 * Runs a shard from its appearance to its removal, with one Pickup routine for both ways out. A
 * touch by the player or ForcePickup calls it with byPlayer true, and RemoveFromField with false,
 * which leaves out the report to the game and the sound. The particle effects are played from
 * copies, and the idle copy is kept so that Pickup can destroy it.
 */
#include "minigame/items/PowerShard.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/items/CourtItemPose.h"

namespace hoplark {
namespace {

constexpr float kBurstSeconds = 3;  // long enough for a pickup burst to have played out

}  // namespace

void PowerShard::Describe(Schema<PowerShard>& type) {
    type.Field("Parent", &PowerShard::Parent)
        .Field("ShardType", &PowerShard::ShardType)
        .Field("IsHandledByMiniGameClass", &PowerShard::IsHandledByMiniGameClass)
        .Field("SoundSpawn", &PowerShard::SoundSpawn)
        .Field("SoundPickUp", &PowerShard::SoundPickUp)
        .Field("IdleParticle", &PowerShard::IdleParticle)
        .Field("PickUpParticle", &PowerShard::PickUpParticle)
        .Field("ShadowBlob", &PowerShard::ShadowBlob)
        .Field("isPickedUp", &PowerShard::isPickedUp)
        .Field("Disabled", &PowerShard::Disabled)
        .Action("ForcePickup", &PowerShard::ForcePickup)
        .Action("RemoveFromField", &PowerShard::RemoveFromField);
}

Ref<SoundPoolManager> PowerShard::Manager() {
    if (!_manager) _manager = SoundPoolManager::GetInstance();
    return _manager;
}

Ref<CourtPlacer> PowerShard::Placer() {
    if (!_placer) _placer = CourtPlacer::GetInstance();
    return _placer;
}

void PowerShard::OnStart() {
    LayShadowOnCourt(ShadowBlob, Placer());
    Start(Appear());
    BobOffset();
}

Routine PowerShard::Appear() {
    if (const Ref<SoundPoolManager> manager = Manager()) manager->PlaySoundPushed(SoundSpawn);
    if (IdleParticle) {
        // Attached to the shard's own node, so that it moves along with it.
        idleParticleHolder = IdleParticle->Copy(Owner().Position(), kNoRotation, Ref<Node>(&Owner()));
        idleParticleHolder->SetActive(true);
        for (const Ref<ParticleEffect>& effect : idleParticleHolder->FindAll<ParticleEffect>()) effect->Play();
    }
    co_await NextFrame();
}

void PowerShard::BobOffset() {
    PhaseBobFromCentre(Owner(), Placer());
}

void PowerShard::OnTriggerEnter(Collider& other) {
    // Pickup runs on into the next frame, and a second touch in that time must not report the
    // shard again.
    if (isPickedUp || Disabled || other.Owner().Tag() != "Player") return;
    Start(Pickup(true));
}

void PowerShard::ForcePickup() {
    if (!Disabled) Start(Pickup(true));
}

void PowerShard::RemoveFromField() {
    // Disabled is not tested here, so a shard switched off by DisableForPushUp can still be
    // cleared from the court.
    if (!isPickedUp) Start(Pickup(false));
}

Routine PowerShard::Pickup(bool byPlayer) {
    // Set before the report and the removal from the list, so that a call to RemoveFromField
    // during either starts no second pickup.
    isPickedUp = true;
    if (IsHandledByMiniGameClass && byPlayer) {
        if (const Ref<MiniGame> game = MiniGame::GetInstance()) game->PlayerHitObject(Ref<Node>(&Owner()));
    }
    if (const Ref<MeshRenderer> own = Owner().Get<MeshRenderer>()) own->SetEnabled(false);
    if (ShadowBlob) ShadowBlob->SetActive(false);
    if (idleParticleHolder) idleParticleHolder->Destroy();
    RemoveFromPlacer();
    if (byPlayer) {
        if (const Ref<SoundPoolManager> manager = Manager()) manager->PlaySoundPushed(SoundPickUp);
    }
    // The copy is given no parent, so it outlives the shard, which goes a frame later, and
    // destroys itself after kBurstSeconds.
    if (PickUpParticle) PickUpParticle->Copy(Owner().Position(), kNoRotation)->Destroy(kBurstSeconds);
    co_await NextFrame();
    if (Parent) {
        Parent->Destroy();
    } else {
        Owner().Destroy();
    }
}

void PowerShard::RemoveFromPlacer() {
    // The placer is handed the placed item, which is Parent when there is one, and not the child
    // that carries this component.
    if (const Ref<CourtPlacer> placer = Placer()) placer->RemoveItem(Parent ? *Parent : Owner());
}

void PowerShard::DisableForPushUp() {
    // Stops touches and ForcePickup alike, while the shard itself stays visible.
    Disabled = true;
    if (ShadowBlob) ShadowBlob->SetActive(false);
}

}  // namespace hoplark
