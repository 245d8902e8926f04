/*
 * Turns pointer and key presses into the controller's hold flag and its action. Both inputs share
 * Press and Release, while OnFrame polls "Jump" for the key.
 */
#include "minigame/player/ActionButtonPush.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

void ActionButtonPush::Describe(Schema<ActionButtonPush>& type) {
    type.Field("playerController", &ActionButtonPush::playerController)
        .Action("Press", &ActionButtonPush::Press)
        .Action("Release", &ActionButtonPush::Release);
}

void ActionButtonPush::Press() {
    if (!playerController) playerController = Scenes::Find<PlayerController>();
    if (!playerController) return;
    // Set before the action, so that the action already finds the button held.
    playerController->ActionButtonHold = true;
    playerController->ActionButtonPush();
}

void ActionButtonPush::Release() {
    if (playerController) playerController->ActionButtonHold = false;
}

void ActionButtonPush::OnFrame() {
    if (Input::ButtonPressed("Jump")) {
        keyHeld_ = true;
        Press();
    }
    // Without keyHeld_, each frame with the key up would release a button that the pointer still
    // holds.
    if (keyHeld_ && !Input::ButtonHeld("Jump")) {
        keyHeld_ = false;
        Release();
    }
}

}  // namespace hoplark
