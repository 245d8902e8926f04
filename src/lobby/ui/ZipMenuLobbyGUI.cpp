/*
 * Opens and closes the zip menu from its two buttons by playing the menu's animation and telling
 * the lobby flow. Both partners are looked up once in OnStart, and each call tolerates a missing
 * one. Opening also hides the currency overlay, while closing leaves its return to the flow.
 */
#include "lobby/ui/ZipMenuLobbyGUI.h"

#include "core/audio/SoundPoolManager.h"
#include "economy/currency/LarkBucksOverlayGUI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "lobby/ui/LobbyPeers.h"

namespace hoplark {

void ZipMenuLobbyGUI::Describe(Schema<ZipMenuLobbyGUI>& type) {
    type.Field("animator", &ZipMenuLobbyGUI::animator)
        .Field("openButton", &ZipMenuLobbyGUI::openButton)
        .Field("closeButton", &ZipMenuLobbyGUI::closeButton)
        .Action("ActionOpen", &ZipMenuLobbyGUI::ActionOpen)
        .Action("ActionClose", &ZipMenuLobbyGUI::ActionClose);
}

void ZipMenuLobbyGUI::OnStart() {
    uiLogic = Scenes::Find<LobbyFlow>();
    // The search includes inactive nodes because the overlay may be hidden at this moment, as
    // ActionOpen itself hides it by deactivating its node.
    larkBucksOverlayGUI = Scenes::Find<LarkBucksOverlayGUI>(Include::Inactive);
    if (openButton) openButton->OnClick.Connect(*this, [this] { ActionOpen(); });
    if (closeButton) closeButton->OnClick.Connect(*this, [this] { ActionClose(); });
}

void ZipMenuLobbyGUI::ActionOpen() {
    if (animator) animator->Play("ZipMenuOpen");
    if (uiLogic) uiLogic->OpenZipMenu();
    if (larkBucksOverlayGUI) larkBucksOverlayGUI->Owner().SetActive(false);
}

void ZipMenuLobbyGUI::ActionClose() {
    if (animator) animator->Play("ZipMenuClose");
    if (uiLogic) uiLogic->CloseZipMenu();
    if (Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySound2D("ButtonBlueIn", 1);
}

}  // namespace hoplark
