#include "engine/ui/controls/Button.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void Button::Describe(Schema<Button>& type) {
    type.Base<Control>().Field("OnClick", &Button::OnClick).Action("Click", &Button::Click);
}

void Button::Click() {
    if (!IsUsable()) return;
    PlaySound();
    OnClick.Invoke();
}

}  // namespace hoplark
