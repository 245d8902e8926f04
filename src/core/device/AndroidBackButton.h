#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Button;

/// Lets the back key, or the submit key, press a button.
class AndroidBackButton : public Component {
public:
    enum class ButtonType { Cancel, Confirm };

    Ref<Button> button;  ///< its own node's, if left out
    ButtonType buttonType = ButtonType::Cancel;
    float buttonTick = 0;  ///< seconds since it was enabled, as far as they matter

    static void Describe(Schema<AndroidBackButton>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Press();

    /// The back key is also the "Cancel" button, and one stroke must not press twice.
    bool pressedOnTheWayDown_ = false;
};

}  // namespace hoplark
