/*
 * Keeps a collected magnet working in two phases within one Pickup routine. AttractItems first
 * pulls the items in range and collects those that arrive, until EventTime has been played or the
 * game leaves Play. ResetPositions then moves the remaining items back to their initialPosition,
 * and the magnet is destroyed when nothing moves any more.
 */
#include "minigame/items/CoinMagnet.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/WorldText.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

void CoinMagnet::Describe(Schema<CoinMagnet>& type) {
    type.Base<CoinBase>()
        .Field("EventTime", &CoinMagnet::EventTime)
        .Field("MagnetRadius", &CoinMagnet::MagnetRadius)
        .Field("MagnetStrenght", &CoinMagnet::MagnetStrenght)
        .Field("ReturnStrength", &CoinMagnet::ReturnStrength)
        .Field("_intEventTime", &CoinMagnet::_intEventTime);
}

Routine CoinMagnet::Pickup() {
    isPickedUp = true;
    isAlive = false;
    Snapping = true;
    miniGame = MiniGame::GetInstance();
    if (IsHandledByMiniGameClass && miniGame) miniGame->PlayerHitObject(Ref<Node>(&Owner()));
    HideItem(true);
    StopIdle();
    RemoveFromPlacer();
    PlayPickUpEffects();
    ShowPoints(1);

    const auto paused = [this] { return miniGame && miniGame->IsPaused(); };
    const auto playing = [this] { return !miniGame || miniGame->GameState == MiniGame::eGameStates::Play; };
    bool textShown = true;
    while (_intEventTime < EventTime && playing()) {
        if (!paused()) {
            AttractItems();
            if (textShown) textShown = DisplayScore();
            // Counted only in frames without a pause, so a pause does not use up the pull.
            _intEventTime += Time::Delta();
        }
        co_await NextFrame();
    }
    Snapping = false;
    if (TextObject) TextObject->Owner().SetActive(false);

    for (;;) {
        const Ref<CourtPlacer> placer = Placer();
        // The pause is tested first, so no item drifts while it lasts. Otherwise the loop ends
        // when each item is home, or when the placer is gone or has RemoveFromField set.
        if (!paused() && (!ResetPositions() || !placer || placer->RemoveFromField)) break;
        co_await NextFrame();
    }
    DestroyParent();
}

void CoinMagnet::AttractItems() {
    ForEachOtherItem([this](const cCurrentItems& record, const Node& centre) {
        const Vec3 to = centre.Position(), from = record.item->Position();
        const float distance = glm::distance(from, to);
        if (distance > MagnetRadius) return;
        if (distance > 0.01f) {
            // The pull grows as the item nears: at strength 6 it moves 2 metres a second from 3
            // metres away and 12 from half a metre. The distance test above keeps the division
            // from zero.
            record.item->SetPosition(MoveTowards(from, to, Time::Delta() * MagnetStrenght / distance));
        }
        // Measured again after the move, so an item that arrives in this frame is collected in
        // this frame.
        if (glm::distance(record.item->Position(), to) <= 0.01f && record.coinBase) record.coinBase->ForcePickup();
    });
}

bool CoinMagnet::ResetPositions() {
    const Ref<CourtPlacer> placer = Placer();
    if (!placer) return false;
    bool moved = false;
    for (const cCurrentItems& record : std::vector<cCurrentItems>(placer->CurrentItems)) {
        if (!record.item) continue;
        const float distance = glm::distance(record.item->Position(), record.initialPosition);
        // Within a centimetre counts as home. This lets the drift end and keeps the division below
        // from zero.
        if (distance < 0.01f) continue;
        record.item->SetPosition(
            MoveTowards(record.item->Position(), record.initialPosition, Time::Delta() * ReturnStrength / distance));
        moved = true;
    }
    return moved;
}

}  // namespace hoplark
