#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

/// Knows whether its node is being held down, for code that polls.
class ButtonPress : public Component, public PointerHandler {
public:
    bool ButtonHold = false;
    bool ButtonRelease = true;

    void OnPointerDown(const PointerEvent&) override { SetHeld(true); }
    void OnPointerUp(const PointerEvent&) override { SetHeld(false); }
    /// A hidden node is not told when the finger lifts.
    void OnDisable() override { SetHeld(false); }

private:
    void SetHeld(bool held) {
        ButtonHold = held;
        ButtonRelease = !held;
    }
};

/// One group of items in the dressing room: its own button, and those of its items.
struct GroupButton {
    Ref<Node> containerButton;
    std::vector<Ref<Node>> buttons;
    int unlockedItems = 0;
};

}  // namespace hoplark
