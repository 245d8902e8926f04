/*
 * Forwards game code's questions to the current world's UiSystem, and for the pointer also asks
 * the immediate-mode GUI.
 */
#include "engine/ui/Ui.h"

#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace hoplark::Ui {

Ref<Node> NodeAt(Vec2 screenPoint) {
    return UiSystem::Current().NodeAt(screenPoint);
}

bool IsPointerOver() {
    const Vec2 pointer = Input::MousePosition();
    // The GUI is asked only where no canvas node takes the touch.
    return IsOver(pointer) || World::Current().Service<GuiSystem>().ControlAt(pointer);
}

Ref<Node> LastPressed() {
    return UiSystem::Current().Pointers().LastPressed();
}

void LayOutNow() {
    UiSystem::Current().LayOut();
}

}  // namespace hoplark::Ui
