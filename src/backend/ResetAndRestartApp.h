#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Restarts the whole game when a key or the screen is held for long enough: the staff's way out of a kiosk screen.
class ResetAndRestartApp : public Component {
public:
    float HoldTime = 5;  ///< seconds

    static void Describe(Schema<ResetAndRestartApp>& type);

    void OnFrame() override;

private:
    float _time = 0;
};

}  // namespace hoplark
