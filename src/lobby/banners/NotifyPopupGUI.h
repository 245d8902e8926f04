#pragma once

#include <deque>
#include <optional>

#include "core/logging/DebugBehaviour.h"
#include "lobby/banners/NotifyPopup.h"

namespace hoplark {

class Animator;
class Button;
class Image;
class Label;
class LarkBucksOverlayGUI;
class ZipMenuLobbyGUI;

/// The banner at the top of the lobby: news of a finished quest, an achievement or a gift, one at a time, each for a
/// while and with a gap before the next, and held back while the lobby's menus are away. A tap opens what it is about.
class NotifyPopupGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kPopUp = "NotificationPopUP";
    static constexpr std::string_view kPopOut = "NotificationPopOUT";

    Ref<Animator> animator;  ///< the banner's
    Ref<Button> button;      ///< the banner's tap area
    Ref<Label> title, message;
    Ref<Image> icon;
    float timeVisible = 8;    ///< seconds a banner stays
    float timeDisappear = 2;  ///< seconds between two banners

    static void Describe(Schema<NotifyPopupGUI>& type);

    void Show(std::string title, std::string message, Asset<Texture> icon, std::function<void()> action,
              NotifyPopupValidation validation);
    void Show(NotifyPopup popup);
    /// Runs the shown banner's action, then takes it away.
    void DoAction();

    /// The banner on screen, if any.
    const std::optional<NotifyPopup>& Current() const { return current; }
    size_t Queued() const { return queue.size(); }

    void OnStart() override;
    void OnFrame() override;

private:
    bool MenusShown() const;
    void SetCurrent(NotifyPopup banner);
    void ResetCurrent();
    /// Puts the shown banner back at the end of the queue.
    void Hide();

    Ref<ZipMenuLobbyGUI> zipMenu;
    Ref<LarkBucksOverlayGUI> larkBucksOverlayGUI;
    std::deque<NotifyPopup> queue;
    std::optional<NotifyPopup> current;
    float remaining = 0;
};

}  // namespace hoplark
