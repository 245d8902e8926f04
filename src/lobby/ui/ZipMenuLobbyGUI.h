#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class Button;
class LarkBucksOverlayGUI;
class LobbyFlow;

/// The zip menu's open and close buttons. While the menu is open the currency overlay is away, and with it the
/// pop-ups that wait for it; the flow's `CloseZipMenu`, which every way out of the menu passes, brings it back.
class ZipMenuLobbyGUI : public DebugBehaviour {
public:
    Ref<Animator> animator;  ///< the zip menu's
    Ref<Button> openButton, closeButton;

    static void Describe(Schema<ZipMenuLobbyGUI>& type);

    void ActionOpen();
    void ActionClose();

    void OnStart() override;

private:
    Ref<LobbyFlow> uiLogic;
    Ref<LarkBucksOverlayGUI> larkBucksOverlayGUI;
};

}  // namespace hoplark
