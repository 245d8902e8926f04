/*
 * Runs the life of a collectible item on the court, from its appearance to its destruction.
 * StartHook lays the shadow, starts Appear and sets the bob; after that a touch by the player or a
 * call to ForcePickup starts Pickup. Pickup marks the item, reports it, hides it, takes it off the
 * court's list, shows the points and destroys it last. isPickedUp and Disabled guard the way in,
 * and derived items put their own Pickup together from the same protected steps.
 */
#include "minigame/items/CoinBase.h"

#include <charconv>

#include "core/audio/SoundPoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/WorldText.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/items/CourtItemPose.h"

namespace hoplark {

std::string PointsText(float points) {
    char buffer[32];
    // Seven significant digits: 1234567 is written in full, while 12345678 comes out with an
    // exponent, as 1.234568e+07.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, points, std::chars_format::general, 7);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // The general form keeps trailing zeros of its fraction ("25.50000"); the shortest form does not.
    if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
        // Reached only for text with a point and no exponent. Without the test for a point, 100
        // would shrink to 1; without the test for an exponent, the zeros that end one would be
        // cut.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

void CoinBase::Describe(Schema<CoinBase>& type) {
    type.Field("Parent", &CoinBase::Parent)
        .Field("Id", &CoinBase::Id)
        .Field("ScoreIncrease", &CoinBase::ScoreIncrease)
        .Field("IsHandledByMiniGameClass", &CoinBase::IsHandledByMiniGameClass)
        .Field("SoundSpawn", &CoinBase::SoundSpawn)
        .Field("SoundPickUp", &CoinBase::SoundPickUp)
        .Field("IdleParticle", &CoinBase::IdleParticle)
        .Field("PickUpParticle", &CoinBase::PickUpParticle)
        .Field("HidePickupRenderers", &CoinBase::HidePickupRenderers)
        .Field("ShadowBlob", &CoinBase::ShadowBlob)
        .Field("TextObject", &CoinBase::TextObject)
        .Field("TextSpeed", &CoinBase::TextSpeed)
        .Field("TextFadeSpeed", &CoinBase::TextFadeSpeed)
        .Field("isPickedUp", &CoinBase::isPickedUp)
        .Field("isAlive", &CoinBase::isAlive)
        .Field("Snapping", &CoinBase::Snapping)
        .Field("Disabled", &CoinBase::Disabled)
        .Action("ForcePickup", &CoinBase::ForcePickup);
}

// Looked up on first use and kept. While the lookup gives nothing, the next call tries again, so
// callers test the result each time.
Ref<SoundPoolManager> CoinBase::Manager() {
    if (!_manager) _manager = SoundPoolManager::GetInstance();
    return _manager;
}

Ref<CourtPlacer> CoinBase::Placer() {
    if (!_placer) _placer = CourtPlacer::GetInstance();
    return _placer;
}

void CoinBase::StartHook() {
    LayShadowOnCourt(ShadowBlob, Placer());
    Start(Appear());
    BobOffset();
}

Routine CoinBase::Appear() {
    if (const Ref<SoundPoolManager> manager = Manager()) manager->PlaySoundPushed(SoundSpawn);
    if (IdleParticle) {
        IdleParticle->Owner().SetActive(true);
        IdleParticle->Play();
    }
    // An item that was collected before this ran must not come back to life.
    isAlive = !isPickedUp;
    co_await NextFrame();
}

void CoinBase::BobOffset() {
    PhaseBobFromCentre(Owner(), Placer());
}

void CoinBase::OnTriggerEnter(Collider& other) {
    // Without the isPickedUp test, a second touch during the fading of the points would report and
    // score the item again.
    if (isPickedUp || Disabled || other.Owner().Tag() != "Player") return;
    Start(Pickup());
}

void CoinBase::ForcePickup() {
    if (!Disabled) Start(Pickup());
}

// Sets the flags before telling the game, so that the item already counts as collected while
// PlayerHitObject runs.
void CoinBase::MarkAndReport() {
    isPickedUp = true;
    isAlive = false;
    if (!IsHandledByMiniGameClass) return;
    if (const Ref<MiniGame> game = MiniGame::GetInstance()) game->PlayerHitObject(Ref<Node>(&Owner()));
}

// Switches off renderers and leaves the item's own node active, since the pickup routine goes on
// working with it until DestroyParent.
void CoinBase::HideItem(bool all) {
    if (const Ref<MeshRenderer> own = Owner().Get<MeshRenderer>()) own->SetEnabled(false);
    if (ShadowBlob) {
        for (const Ref<Component>& part : ShadowBlob->GetAll()) {
            if (part->As<MeshRenderer>()) part->SetEnabled(false);
        }
        ShadowBlob->SetActive(false);
    }
    if (!all) return;
    for (const Ref<MeshRenderer>& renderer : HidePickupRenderers) {
        if (renderer) renderer->SetEnabled(false);
    }
}

void CoinBase::StopIdle() {
    if (!IdleParticle) return;
    IdleParticle->Stop();
    IdleParticle->Owner().SetActive(false);
}

void CoinBase::PlayPickUpEffects() {
    if (const Ref<SoundPoolManager> manager = Manager()) manager->PlaySoundPushed(SoundPickUp);
    if (PickUpParticle) {
        PickUpParticle->Owner().SetActive(true);
        PickUpParticle->Play();
    }
}

float CoinBase::GameMultiplier() const {
    const Ref<MiniGame> game = MiniGame::GetInstance();
    const float multiplier = game ? game->CurrentMultiplier() : 1;
    // Before the game first sets its multiplier the store holds 0, which the scoring counts as 1: the points shown
    // are the points gained.
    return multiplier == 0 ? 1 : multiplier;
}

void CoinBase::ShowPoints(float multiplier) {
    if (!TextObject) return;
    // With a multiplier of 1.5, the default 20 points read 30, and 17 points read 25.5.
    TextObject->Text = PointsText(multiplier * static_cast<float>(ScoreIncrease));
    TextObject->Owner().SetActive(true);
}

void CoinBase::DestroyParent() {
    if (Parent) {
        Parent->Destroy();
    } else {
        Owner().Destroy();
    }
}

Routine CoinBase::Pickup() {
    MarkAndReport();
    HideItem(true);
    StopIdle();
    // Off the list before the points start to rise, so that a blast or a magnet walking the list
    // no longer meets this item.
    RemoveFromPlacer();
    PlayPickUpEffects();
    ShowPoints(GameMultiplier());
    while (DisplayScore()) co_await NextFrame();
    // Has to be last, as it destroys the node that this component sits on. Without a text,
    // DisplayScore is false at once and the item goes without waiting a frame.
    DestroyParent();
}

void CoinBase::ForEachOtherItem(const std::function<void(const cCurrentItems& record, const Node& centre)>& visit) {
    const Ref<CourtPlacer> placer = Placer();
    if (!placer) return;
    // The court's records hold the placed item, which is Parent when there is one. Comparing with
    // it keeps the item from visiting itself.
    const Node& centre = Parent ? *Parent : Owner();
    for (const cCurrentItems& record : std::vector<cCurrentItems>(placer->CurrentItems)) {
        if (!record.item || record.item.Is(&centre)) continue;
        // One already collected (a bomb still blasting, or one taken earlier in this walk) is left alone.
        if (record.coinBase && record.coinBase->isPickedUp) continue;
        // A record may have no coinBase, so the visitor has to test for it before collecting.
        visit(record, centre);
    }
}

void CoinBase::RemoveFromPlacer() {
    const Ref<CourtPlacer> placer = Placer();
    if (!placer) return;
    placer->RemoveItem(Parent ? *Parent : Owner());
}

bool CoinBase::DisplayScore() {
    if (!TextObject) return false;
    Node& text = TextObject->Owner();
    text.Move({0, TextSpeed * Time::Delta(), 0});
    const Ref<CourtPlacer> placer = Placer();
    if (placer && text.Position().y > placer->Dimensions.CourtCieling) return false;
    Color tint = TextObject->Tint;
    // With the default 1.5 seconds and frames of 0.02 seconds, the alpha drops by about 0.013 a
    // frame and takes about 75 frames from 1 to 0, in which the text rises 4.5 metres. A fade time
    // of 0 or less takes the whole alpha in one frame, which also avoids a division by zero.
    tint.a = MoveTowards(tint.a, 0, TextFadeSpeed > 0 ? Time::Delta() / TextFadeSpeed : 1);
    TextObject->Tint = tint;
    return tint.a > 0;
}

// Disabled turns away both the player's touch and ForcePickup. The item itself stays visible and
// on the list.
void CoinBase::DisableForPushUp() {
    Disabled = true;
    if (ShadowBlob) ShadowBlob->SetActive(false);
}

// Leaves without a report, sound, burst or points. The flags go first, so that a touch in the
// meantime starts no pickup.
void CoinBase::RemoveFromField() {
    isPickedUp = true;
    isAlive = false;
    RemoveFromPlacer();
    DestroyParent();
}

}  // namespace hoplark
