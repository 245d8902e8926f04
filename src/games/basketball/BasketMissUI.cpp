/*
 * Lays out and lights a row of ball toggles. Init fixes how many toggles stand in the row, where
 * each one stands and which carry the bonus mark; UpdateHealth then only switches toggles on or
 * off, so a new row length needs Init again.
 */
#include "games/basketball/BasketMissUI.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

void BasketMissUI::Describe(Schema<BasketMissUI>& type) {
    type.Field("lives", &BasketMissUI::lives)
        .Field("spacing", &BasketMissUI::spacing)
        .Action("Init", &BasketMissUI::Init)
        .Action("UpdateHealth", &BasketMissUI::UpdateHealth);
}

void BasketMissUI::Init(int maxLife, int bonusMisses) {
    // The balls stand about the row's centre whatever their number, so that an even row is as centred as an odd one.
    const float first = -0.5f * static_cast<float>(std::max(maxLife, 1) - 1) * spacing;
    // With a spacing of 125, five balls start at -250 and end at 250, while four run from -187.5
    // to 187.5.
    for (int i = 0; i < static_cast<int>(lives.size()); ++i) {
        const Ref<Toggle>& life = lives[static_cast<size_t>(i)];
        if (!life) continue;
        Node& node = life->Owner();
        node.SetActive(i < maxLife);
        if (const Ref<UiRect> rect = node.Get<UiRect>()) {
            rect->SetOffset({first + static_cast<float>(i) * spacing, rect->Offset.y});
        }
        // The bonus balls are the last of the row: with 7 balls, 2 of them bonus, indices 5 and 6
        // are marked. Index 0 never is.
        if (const Ref<Node> bonus = node.FindNamed("Bonus", Include::Inactive)) {
            bonus->SetActive(i >= maxLife - bonusMisses && i >= 1);
        }
    }
    Owner().SetActive(maxLife > 0);
}

void BasketMissUI::UpdateHealth(int currentHealth) {
    for (int i = 0; i < static_cast<int>(lives.size()); ++i) {
        if (const Ref<Toggle>& life = lives[static_cast<size_t>(i)]) life->SetOn(i < currentHealth);
    }
}

}  // namespace hoplark
