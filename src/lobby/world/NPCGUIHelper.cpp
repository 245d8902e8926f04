/*
 * Gives buttons and animation events named actions that move the root camera, click another
 * button, or start and stop the player's customization. Each action stands alone, and the one
 * thing kept between calls is the camera node found by its tag.
 */
#include "lobby/world/NPCGUIHelper.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"

namespace hoplark {

void NPCGUIHelper::Describe(Schema<NPCGUIHelper>& type) {
    type.Base<DebugBehaviour>()
        .Action("SnapRootCam", &NPCGUIHelper::SnapRootCam)
        .Action("ExecuteTargetOnClick", &NPCGUIHelper::ExecuteTargetOnClick)
        .Action("StartCustomizationPlayer", &NPCGUIHelper::StartCustomizationPlayer)
        .Action("StopCustomizationPlayer", &NPCGUIHelper::StopCustomizationPlayer);
}

void NPCGUIHelper::SnapRootCam(const Ref<Node>& target) {
    // The search includes inactive nodes and is repeated on later calls until a node is found;
    // after that rootCam_ is used.
    if (!rootCam_) rootCam_ = Scenes::FindTagged("RootCam", Include::Inactive);
    if (!rootCam_ || !target) return;
    rootCam_->SetPosition(target->Position());
    rootCam_->SetRotation(target->Rotation());
}

void NPCGUIHelper::ExecuteTargetOnClick(const Ref<Node>& target) {
    if (!target) return;
    // A target without a Button on the node itself is passed over; its children are not searched.
    if (const Ref<Button> button = target->Get<Button>()) button->Click();
}

void NPCGUIHelper::StartCustomizationPlayer() {
    DebugLog("customize");
    // Does nothing beyond the log line when there is no customizer instance.
    if (const auto customizer = CharacterCustomizer::Instance()) customizer->StartCustomPlayer();
}

void NPCGUIHelper::StopCustomizationPlayer() {
    if (const auto customizer = CharacterCustomizer::Instance()) customizer->StopCustomPlayer(true);
}

}  // namespace hoplark
