#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Button;
class Image;
class InputField;
class Label;

/// What an idle kiosk screen does by itself once nobody has touched it for a while.
enum class SelectionType {
    TouchKeyInput,   ///< presses `triggerButton`
    EnterTextfield,  ///< enters `enterString` into `inputTextField`
};

/// Left alone on a park's screen, counts down and then acts as a visitor would: presses a button, or fills in a field.
/// Any input starts the count again. It acts once in its life.
class AutoSelection : public DebugBehaviour {
public:
    float autoSelectTime = 10;  ///< idle seconds before it acts
    float _curTime = 10;        ///< seconds left
    bool isTriggered = false;
    Ref<Node> UIParent;          ///< the countdown, shown while it counts
    Ref<Image> fillImage;        ///< fills with the share of the time left
    Ref<Label> timeDisplayText;  ///< whole seconds left
    SelectionType type = SelectionType::TouchKeyInput;
    Ref<Button> triggerButton;
    Ref<InputField> inputTextField;
    std::string enterString;

    static void Describe(Schema<AutoSelection>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    bool SeesInput() const;
    void Present() const;
    void Act();
};

}  // namespace hoplark
