/*
 * Keeps a two-state button for an immediate-mode GUI and lets a set of them act as radio buttons.
 * `Draw` feeds the toggle's result to `SetIsPressed`, which releases the other members when this
 * one goes down. Releasing a button presses no other, so a whole set may be up.
 */
#include "core/ui/controls/ToggleButton.h"

#include <utility>

#include "engine/gui/Gui.h"

namespace hoplark {

void ToggleButton::MakeMutuallyExclusive(const std::vector<std::shared_ptr<ToggleButton>>& toggleButtons) {
    for (const auto& button : toggleButtons) {
        button->MutualExclusiveToggleButtons.clear();
        for (const auto& other : toggleButtons) {
            // The links are weak, so the members of a set do not keep each other alive.
            if (other != button) button->MutualExclusiveToggleButtons.push_back(other);
        }
    }
}

void ToggleButton::SetIsPressed(bool pressed) {
    // Besides saving work, this keeps `WasPressed` as the state before the last real change, not
    // before the last call.
    if (pressed == isPressed_) return;
    WasPressed = std::exchange(isPressed_, pressed);
    if (!pressed) return;
    for (const auto& weak : MutualExclusiveToggleButtons) {
        // The nested call passes false and returns before its own loop, so the members do not call
        // each other in circles.
        if (const auto other = weak.lock()) other->SetIsPressed(false);
    }
}

bool ToggleButton::Draw() {
    const Gui::Scope scope;
    Gui::SetEnabled(IsEnabled);
    const std::string label = Text.value_or("Button");
    SetIsPressed(
        Gui::Toggle(Gui::NextInColumn(label, GuiSkin::Button(), static_cast<float>(Width)), isPressed_, label));
    return isPressed_;
}

}  // namespace hoplark
