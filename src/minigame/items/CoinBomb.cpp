/*
 * Turns a pickup into a blast that spreads over several frames. Pickup calls Explode once a frame,
 * which widens currentRadius and force-collects the items inside it. The loop ends at full reach,
 * or once the bomb alone is left on the list.
 */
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
        // The radius closes in on BlastRadius by shares, so it needs the centimetre of tolerance
        // to finish. At the defaults and 0.02 second frames it goes 0.8, 1.568 and so on.
        if (currentRadius >= BlastRadius - 0.01f || !placer || placer->CurrentItems.size() <= 1) break;
        Explode();
        DisplayScore();
        co_await NextFrame();
    }
    RemoveFromPlacer();
    DestroyParent();
}

void CoinBomb::Explode() {
    // The cap at 1 keeps a long frame from overshooting the reach.
    currentRadius += (BlastRadius - currentRadius) * std::min(1.f, BlastSpeed * Time::Delta());
    ForEachOtherItem([this](const cCurrentItems& record, const Node& centre) {
        if (record.coinBase && glm::distance(record.item->Position(), centre.Position()) <= currentRadius) {
            record.coinBase->ForcePickup();
        }
    });
}

}  // namespace hoplark
