/*
 * Counts down while a screen is left alone and then acts once, through a button's click or a
 * field's text. OnFrame either refills or lowers `_curTime`, shows it through Present, and calls
 * Act when it runs out. Disabling the component refills the count and hides the display, but
 * `isTriggered` stays set, so enabling it again after it has acted does not start another
 * countdown.
 */
#include "lobby/kiosk/AutoSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

constexpr float kMostSecondsShown = 99;

}  // namespace

void AutoSelection::Describe(Schema<AutoSelection>& type) {
    type.Base<DebugBehaviour>()
        .Field("autoSelectTime", &AutoSelection::autoSelectTime)
        .Field("_curTime", &AutoSelection::_curTime)
        .Field("isTriggered", &AutoSelection::isTriggered)
        .Field("UIParent", &AutoSelection::UIParent)
        .Field("fillImage", &AutoSelection::fillImage)
        .Field("timeDisplayText", &AutoSelection::timeDisplayText)
        .Field("type", &AutoSelection::type)
        .Field("triggerButton", &AutoSelection::triggerButton)
        .Field("inputTextField", &AutoSelection::inputTextField)
        .Field("enterString", &AutoSelection::enterString);
}

void AutoSelection::OnCreate() {
    _curTime = autoSelectTime;
}

void AutoSelection::OnEnable() {
    if (UIParent) UIParent->SetActive(true);
    Present();
}

// Refilled here so that the next enabling starts from the full time, as OnEnable only shows the
// count.
void AutoSelection::OnDisable() {
    _curTime = autoSelectTime;
    if (UIParent) UIParent->SetActive(false);
}

void AutoSelection::OnFrame() {
    if (isTriggered) return;
    if (SeesInput()) {
        _curTime = autoSelectTime;
    } else {
        _curTime -= Time::Delta();
    }
    Present();
    if (_curTime <= 0) Act();
}

// For a text field it is the content that counts, not the typing: as long as text stands in it,
// the count is refilled in each frame.
bool AutoSelection::SeesInput() const {
    if (type == SelectionType::TouchKeyInput) return Input::AnyHeld();
    // A lone space is what a field shows when it has been cleared, not what somebody typed.
    return inputTextField && !inputTextField->Text.empty() && inputTextField->Text != " ";
}

void AutoSelection::Present() const {
    // `_curTime` can fall below zero in the last frame, hence the clamp. An `autoSelectTime` of
    // zero would otherwise be a divisor.
    if (fillImage) fillImage->FillAmount = autoSelectTime > 0 ? std::clamp(_curTime / autoSelectTime, 0.f, 1.f) : 0;
    if (timeDisplayText) {
        // Rounded up, so 0.2 s left still reads 1, and 0 appears only when the time is up.
        timeDisplayText->Text =
            std::to_string(static_cast<int>(std::clamp(std::ceil(_curTime), 0.f, kMostSecondsShown)));
    }
}

void AutoSelection::Act() {
    // Set first: what the action sets off may disable or destroy this component.
    isTriggered = true;
    if (type == SelectionType::TouchKeyInput) {
        if (triggerButton) triggerButton->OnClick.Invoke();
        return;
    }
    if (!inputTextField) return;
    inputTextField->Text = enterString;
    // Listeners get a string of their own, since they may destroy this component and `enterString`
    // with it.
    inputTextField->OnEndEdit.Invoke(std::string(enterString));
}

}  // namespace hoplark
