#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

class PlayerController;

/// The on-screen action button of a court game: held, it tells the jump controller so (a ground pound charges while
/// it is held); pressed, it makes the controller's action. On a desktop Space is the same button.
class ActionButtonPush : public Component, public PointerHandler {
public:
    Ref<PlayerController> playerController;  ///< the scene's one when left empty

    static void Describe(Schema<ActionButtonPush>& type);

    void OnPointerDown(const PointerEvent&) override { Press(); }
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnFrame() override;

    void Press();
    void Release();

private:
    bool keyHeld_ = false;
};

}  // namespace hoplark
