#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class CardCodeClient;
class ExperienceGUI;
class Label;
class PrizeGridHandler;
class QRScanner;
class UiRect;
struct RewardBundle;

/// The QR screen's card dialogue. It takes the texts that the scanner beside it reads, keeps the park's card and gift
/// links, looks their code up with the card-code client, shows what the card holds and redeems it, with the treasure
/// hunt's progress and the experience gained. The scanner stays off while the dialogue is open.
class QRScannerGUI : public DebugBehaviour {
public:
    /// Full width of the treasure-hunt bar, in canvas units.
    static constexpr float kProgressBarMax = 683;

    /// Accepted link beginnings, as scheme://host; left empty, they come from the settings of the same names.
    std::vector<std::string> hostnamesCard;
    std::vector<std::string> hostnamesGift;

    Ref<Node> QRDialogGUI;
    Ref<Node> CardInfoGUI;
    Ref<Node> CardNameGUI;  ///< holds the label with the card's name
    Ref<Node> CardRejectedGUI;
    Ref<Node> CardSuccessGUI;
    Ref<Label> CardSuccessTextGUI;
    Ref<Label> CardSuccessMessageGUI;
    Ref<UiRect> ProgressBarGUI;
    float ProgressBarMax = kProgressBarMax;
    Ref<Label> ProgressText;  ///< its parent is shown and hidden with it
    Ref<Animator> scannerOverlay;
    Ref<ExperienceGUI> LevelGUI;
    std::string Code;  ///< the code being looked up or redeemed

    static void Describe(Schema<QRScannerGUI>& type);

    /// A link's code and whether it is a gift's, or nothing for a text that is not one of the park's links or has
    /// no "code=".
    struct ScannedLink {
        std::string code;
        bool gift = false;
    };
    static std::optional<ScannedLink> ReadLink(const std::string& text, const std::vector<std::string>& cardPrefixes,
                                               const std::vector<std::string>& giftPrefixes);

    void ActivateScanner();
    void DeactivateScanner();
    void Redeem();

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<QRScanner> Scanner();
    void OnScanResult(const std::string& text);
    void FollowInfo();
    void FollowRedeem();
    void ShowSuccess();
    void FollowOverlay();
    void ShowPrizes(const RewardBundle& bundle);

    Ref<QRScanner> qrScanner;
    Ref<CardCodeClient> cardCodeClient;
    Ref<PrizeGridHandler> prizeGrid;
    Ref<Node> scannerOverlayObject;
    bool animBool = false;
    std::string lastSuccess;
    bool reqInfo = false;
    bool reqRedeem = false;
};

}  // namespace hoplark
