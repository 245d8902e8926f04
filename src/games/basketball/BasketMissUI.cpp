#include "games/basketball/BasketMissUI.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

void BasketMissUI::Describe(Schema<BasketMissUI>& type) {
    type.Field("lives", &BasketMissUI::lives)
        .Action("Init", &BasketMissUI::Init)
        .Action("UpdateHealth", &BasketMissUI::UpdateHealth);
}

void BasketMissUI::Init(int maxLife, int bonusMisses) {
    for (int i = 0; i < static_cast<int>(lives.size()); ++i) {
        const Ref<Toggle>& life = lives[static_cast<size_t>(i)];
        if (!life) continue;
        Node& node = life->Owner();
        node.SetActive(i < maxLife);
        if (const Ref<Node> bonus = node.FindNamed("Bonus", Include::Inactive)) {
            bonus->SetActive(i >= maxLife - bonusMisses && i >= 1);
        }
    }
    if (maxLife % 2 == 0) {
        if (const Ref<UiRect> rect = Owner().Get<UiRect>()) rect->SetOffset(rect->Offset + Vec2(kEvenShift, 0));
    }
}

void BasketMissUI::UpdateHealth(int currentHealth) {
    for (int i = 0; i < static_cast<int>(lives.size()); ++i) {
        if (const Ref<Toggle>& life = lives[static_cast<size_t>(i)]) life->SetOn(i < currentHealth);
    }
}

}  // namespace hoplark
