/*
 * Polls the input in the physics step and turns a cancel or submit stroke into a click on a live,
 * usable button. Strokes are ignored for a quarter of a second after each enabling.
 */
#include "core/device/AndroidBackButton.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"

namespace hoplark {

void AndroidBackButton::Describe(Schema<AndroidBackButton>& type) {
    type.Field("button", &AndroidBackButton::button).Field("buttonType", &AndroidBackButton::buttonType);
}

void AndroidBackButton::OnCreate() {
    if (!button) button = Owner().Get<Button>();
}

void AndroidBackButton::OnEnable() {
    buttonTick = 0;
    pressedOnTheWayDown_ = false;
}

void AndroidBackButton::OnPhysicsStep() {
    constexpr float kDeafSeconds = 0.25f;
    if (!button) return;
    if (buttonTick <= kDeafSeconds) {
        buttonTick += Time::Delta();
        return;
    }
    const bool cancels = buttonType == ButtonType::Cancel;
    // A stroke that already clicked as "Cancel" left the mark set, so its release only clears it.
    // A release without the mark clicks. The mark is tested last, so nothing but a back key
    // release uses it up.
    if (Input::Released(kBackKey) && cancels && !std::exchange(pressedOnTheWayDown_, false)) Press();
    if (Input::ButtonPressed("Cancel")) {
        pressedOnTheWayDown_ = cancels;
        if (cancels) Press();
    } else if (Input::ButtonPressed("Submit") && !cancels) {
        Press();
    }
}

void AndroidBackButton::Press() {
    if (button->IsLive() && button->IsUsable()) button->Click();
}

}  // namespace hoplark
