/*
 * Draws the client's current activity and, when start-up cannot reach the server, a message with a
 * retry button. Nothing is drawn without a client.
 */
#include "backend/screens/ProfileClientGUI.h"

#include "backend/ProfileClient.h"
#include "engine/gui/Gui.h"
#include "platform/EnumNames.h"

namespace hoplark {
namespace {

constexpr std::string_view kRetry = "Tap screen to retry";

void ShowLine(std::string_view text) {
    Gui::Label(Gui::NextInColumn(text, GuiSkin::Label()), text);
}

}  // namespace

void ProfileClientGUI::OnCreate() {
    pc_ = Owner().Get<ProfileClient>();
}

void ProfileClientGUI::OnGui() {
    if (!pc_) return;
    if (const ProfileClientState state = pc_->NetworkState(); state != ProfileClientState::Idle)
        ShowLine(EnumName(state));
    // The client's demand for a network is remembered here, so the popup outlasts the frame that
    // brought it and closes when the profile is ready.
    requireNetworkPopup_ = !pc_->ReadyForAction() && (pc_->RequireNetwork() || requireNetworkPopup_);
    if (!requireNetworkPopup_) return;
    ShowLine("Unable to connect to server");
    if (Gui::Button(Gui::NextInColumn(kRetry, GuiSkin::Button()), kRetry)) pc_->RetryConnection();
}

}  // namespace hoplark
