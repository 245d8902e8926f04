#include "minigame/items/CoinBomb.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {

void CoinBomb::Describe(Schema<CoinBomb>& type) {
    type.Base<CoinBase>()
        .Field("currentRadius", &CoinBomb::currentRadius)
        .Field("BlastSpeed", &CoinBomb::BlastSpeed)
        .Field("BlastRadius", &CoinBomb::BlastRadius);
}

Routine CoinBomb::Pickup() {
    MarkAndReport();
    HideItem(false);
    StopIdle();
    PlayPickUpEffects();
    ShowPoints(GameMultiplier());
    // The bomb stays on the court's list while it blasts, so that the court is not cleared under it.
    for (;;) {
        const Ref<CourtPlacer> placer = Placer();
        if (currentRadius >= BlastRadius - 0.01f || !placer || placer->CurrentItems.size() <= 1) break;
        Explode();
        DisplayScore();
        co_await NextFrame();
    }
    RemoveFromPlacer();
    DestroyParent();
}

void CoinBomb::Explode() {
    currentRadius += (BlastRadius - currentRadius) * std::min(1.f, BlastSpeed * Time::Delta());
    const Ref<CourtPlacer> placer = Placer();
    if (!placer) return;
    const Node& centre = Parent ? *Parent : Owner();
    // Over a copy: each item collected takes its own record off the list.
    for (const cCurrentItems& record : std::vector<cCurrentItems>(placer->CurrentItems)) {
        if (!record.item || record.item.Is(&centre)) continue;
        const Ref<CoinBase>& coin = record.coinBase;
        if (!coin || coin->isPickedUp) continue;
        if (glm::distance(record.item->Position(), centre.Position()) <= currentRadius) coin->ForcePickup();
    }
}

}  // namespace hoplark
