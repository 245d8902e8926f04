/*
 * Shows queued banners one at a time, with a single countdown, remaining, for both the time a
 * banner stays and the gap after it. Show only appends to the queue; OnFrame takes the front
 * banner when the countdown is out and nothing is shown, and clears the shown one when its time is
 * up. A tap goes through DoAction and ends the banner early. Either way ResetCurrent starts the
 * gap.
 */
#include "lobby/banners/NotifyPopupGUI.h"

#include <algorithm>
#include <cctype>

#include "economy/currency/LarkBucksOverlayGUI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/ui/ZipMenuLobbyGUI.h"

namespace hoplark {
namespace {

std::string UpperCase(std::string text) {
    // The parameter is an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void NotifyPopupGUI::Describe(Schema<NotifyPopupGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("animator", &NotifyPopupGUI::animator)
        .Field("button", &NotifyPopupGUI::button)
        .Field("title", &NotifyPopupGUI::title)
        .Field("message", &NotifyPopupGUI::message)
        .Field("icon", &NotifyPopupGUI::icon)
        .Field("timeVisible", &NotifyPopupGUI::timeVisible)
        .Field("timeDisappear", &NotifyPopupGUI::timeDisappear)
        .Action("DoAction", &NotifyPopupGUI::DoAction);
}

void NotifyPopupGUI::OnStart() {
    zipMenu = Scenes::Find<ZipMenuLobbyGUI>(Include::Inactive);
    larkBucksOverlayGUI = Scenes::Find<LarkBucksOverlayGUI>(Include::Inactive);
    if (button) button->OnClick.Connect(*this, [this] { DoAction(); });
    remaining = timeDisappear;
}

void NotifyPopupGUI::Show(std::string titleText, std::string messageText, Asset<Texture> picture,
                          std::function<void()> action, NotifyPopupValidation validation) {
    Show(NotifyPopup{std::move(titleText), std::move(messageText), std::move(picture), std::move(action),
                     std::move(validation)});
}

void NotifyPopupGUI::Show(NotifyPopup popup) {
    queue.push_back(std::move(popup));
}

void NotifyPopupGUI::DoAction() {
    // A second call for the same tap finds no banner and does nothing.
    if (!current) return;
    // The action may queue banners or open screens that hide this one; it runs on its own copy.
    const std::function<void()> action = current->action;
    if (action) action();
    if (current) ResetCurrent();
}

// A menu that the scene does not have counts as shown, so its absence does not hold banners back.
bool NotifyPopupGUI::MenusShown() const {
    // The zip menu's tab is away while a character talks, a game runs or a window covers the lobby; the currency
    // overlay while the menu itself is open.
    const bool zipShown =
        !zipMenu || (zipMenu->Owner().IsActive() && (!zipMenu->openButton || zipMenu->openButton->Owner().IsActive()));
    const bool overlayShown = !larkBucksOverlayGUI || (larkBucksOverlayGUI->Owner().IsActive() &&
                                                       UiGroup::AllowsInput(larkBucksOverlayGUI->Owner()));
    return zipShown && overlayShown;
}

void NotifyPopupGUI::OnFrame() {
    if (!MenusShown()) {
        Hide();
        return;
    }
    // With the default times a banner shows for 8 seconds, then 2 seconds pass before the next.
    // The countdown stands still while the menus are away.
    if (remaining > 0) remaining -= Time::Delta();
    if (remaining > 0) return;
    if (current) {
        ResetCurrent();
    } else if (!queue.empty()) {
        NotifyPopup next = std::move(queue.front());
        queue.pop_front();
        SetCurrent(std::move(next));
    }
}

void NotifyPopupGUI::SetCurrent(NotifyPopup banner) {
    // A refused banner is already off the queue and is dropped. The countdown stays at zero or
    // below, so the next frame tries the one behind it without another gap.
    if (!banner.validation || !banner.validation()) return;
    if (icon) {
        icon->Owner().SetActive(static_cast<bool>(banner.icon));
        if (banner.icon) icon->Picture = banner.icon;
    }
    if (title) title->Text = UpperCase(banner.title);
    if (message) message->Text = banner.message;
    current = std::move(banner);
    if (animator) animator->Play(kPopUp);
    remaining = timeVisible;
}

void NotifyPopupGUI::ResetCurrent() {
    current.reset();
    if (animator) animator->Play(kPopOut);
    remaining = timeDisappear;
}

void NotifyPopupGUI::Hide() {
    if (!current) return;
    // Its validation is asked again when its turn comes back, and it then stays for the full
    // timeVisible.
    queue.push_back(std::move(*current));
    ResetCurrent();
}

}  // namespace hoplark
