#include "engine/ui/controls/PointerEvents.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void PointerEvents::Describe(Schema<PointerEvents>& type) {
    type.Field("OnDown", &PointerEvents::OnDown)
        .Field("OnUp", &PointerEvents::OnUp)
        .Field("OnClick", &PointerEvents::OnClick)
        .Field("OnEnter", &PointerEvents::OnEnter)
        .Field("OnExit", &PointerEvents::OnExit)
        .Field("OnDragged", &PointerEvents::OnDragged);
}

}  // namespace hoplark
