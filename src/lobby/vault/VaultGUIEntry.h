#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "economy/rules/ProductTypes.h"

namespace hoplark {

class Button;
class Image;
class Label;
class VaultGUI;
class VaultGUICode;
struct GiftInfo;

/// One gift of the vault screen: what it holds, and the buttons for what may be done with it, as its contents, its
/// sell-back value and its expiry allow.
class VaultGUIEntry : public DebugBehaviour {
public:
    Ref<Image> productIcon;
    Ref<Label> productName, productDescription;
    Ref<Button> defaultButton;  ///< the entry itself
    Ref<Button> redeemButton, codeButton, sellButton, expireButton;
    Ref<Node> pendingLabel;      ///< for a gift that the backend has not yet confirmed
    Ref<Node> unavailableLabel;  ///< for a coupon that the home park cannot take
    Ref<VaultGUICode> vaultCode;
    Ref<VaultGUI> vaultGUI;

    static void Describe(Schema<VaultGUIEntry>& type);

    /// Fills the entry once, when it is made: its texts do not change afterwards.
    void Set(const std::string& code, const GiftInfo& gift);
    void EnableGiftMode();
    void DisableGiftMode();

    void ShowCode();
    void DefaultAction();
    void SellBack();
    void Redeem();
    void Expire();
    void Gift();

    const std::string& Code() const { return code; }
    bool IsCoupon() const { return coupon; }

    void OnStart() override;
    void OnEnable() override;

private:
    /// Named after the product or the amount it shows.
    void Look(const GiftInfo& gift);
    void ShowCodeButton();
    void UpdateAvailability();

    std::string code;
    bool coupon = false;
    PrizeLevel prizeLevel = PrizeLevel::None;
    bool pending = false;
    bool expired = false;
    bool redeemActive = false;
    bool sellActive = false;
    bool giftEnabled = false;
};

}  // namespace hoplark
