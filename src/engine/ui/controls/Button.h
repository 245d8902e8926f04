#pragma once

#include "engine/ui/controls/Control.h"

namespace hoplark {

/// Does something when a finger that came down on it lifts over it.
class Button : public Control {
public:
    Bindings<> OnClick;

    static void Describe(Schema<Button>& type);

    /// As a tap would: nothing happens while it is locked.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace hoplark
