#include "engine/ui/Ui.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace hoplark::Ui {

Ref<Node> NodeAt(Vec2 screenPoint) {
    return UiSystem::Current().NodeAt(screenPoint);
}

bool IsPointerOver() {
    return IsOver(Input::MousePosition());
}

Ref<Node> LastPressed() {
    return UiSystem::Current().Pointers().LastPressed();
}

void LayOutNow() {
    UiSystem::Current().LayOut();
}

}  // namespace hoplark::Ui
