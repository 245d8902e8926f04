/*
 * Switches a set of buttons between dimmed and usable, and runs the idle countdown in the opposite
 * sense. The page starts dimmed, and ToggleElements changes everything together, so the buttons
 * and the countdown stay in step.
 */
#include "lobby/kiosk/CheckFranchise.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/kiosk/AutoSelection.h"

namespace hoplark {

void buttonsHolder::Describe(Schema<buttonsHolder>& type) {
    type.Field("displayName", &buttonsHolder::displayName)
        .Field("mainButton", &buttonsHolder::mainButton)
        .Field("icon", &buttonsHolder::icon)
        .Field("rawIcon", &buttonsHolder::rawIcon)
        .Field("buttonNameText", &buttonsHolder::buttonNameText);
}

void CheckFranchise::Describe(Schema<CheckFranchise>& type) {
    type.Base<DebugBehaviour>()
        .Field("buttonHolders", &CheckFranchise::buttonHolders)
        .Field("autoSelection", &CheckFranchise::autoSelection)
        .Action("ToggleElements", &CheckFranchise::ToggleElements);
}

void CheckFranchise::OnStart() {
    ToggleElements(false);
}

void CheckFranchise::ToggleElements(bool enabled) {
    const float alpha = enabled ? 1 : kDimmedAlpha;
    for (const buttonsHolder& holder : buttonHolders) {
        if (holder.mainButton) {
            holder.mainButton->Interactable = enabled;
            if (const Ref<Image> face = holder.mainButton->Owner().Get<Image>()) face->Tint.a = alpha;
        }
        // With both pictures set, only `icon` changes and `rawIcon` keeps its tint.
        const Ref<Image>& icon = holder.icon ? holder.icon : holder.rawIcon;
        if (icon) icon->Tint.a = alpha;
        if (holder.buttonNameText) holder.buttonNameText->Tint.a = alpha;
    }
    // Disabling AutoSelection also refills its count, so waking the screen and dimming it again
    // does not resume a countdown already partly run down.
    if (autoSelection) autoSelection->SetEnabled(!enabled);
}

}  // namespace hoplark
