#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/protocol/DatabaseObjectId.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Button;
class GiftClient;
class Label;
class QuestRewardGUI;
class VaultGUIEntry;

/// The prize vault screen: one entry for each gift of the vault, from which the player redeems a gift, sells it back,
/// removes an expired one or shows its code; opened from a friend's profile, it gives a gift to that friend instead.
class VaultGUI : public DebugBehaviour {
public:
    Ref<Label> prizeVaultHeaderText;
    Ref<Node> giftTemplate;  ///< a hidden entry, copied beside itself for each gift
    Ref<Node> infoText;      ///< shown while the vault is empty
    Ref<Button> sellConfirmButton;
    Ref<Label> sellConfirmText;  ///< holds the sell-back format: {0} the amount, {1} the currency
    Ref<Node> tokensOnlyOverlay;
    Ref<QuestRewardGUI> rewardPopup;  ///< shows what a redeemed gift paid
    /// Shown while a gift goes to a friend: what a tap on a gift does, then that the gift has gone.
    Ref<Label> giftHint;

    static void Describe(Schema<VaultGUI>& type);

    void Synchronize();
    /// Fills the confirmation panel's text for selling, or giving, that gift.
    void PrepareSell(const std::string& code);
    void ConfirmSell();
    void Gift(const std::string& code);
    void Expire(const std::string& code);
    /// The pop-up shows the contents only once the gift has really left the vault.
    void Redeem(const std::string& title, const std::string& code);
    void EnableGiftMode(const DatabaseObjectId& friendId, const std::string& friendName);
    void DisableGiftMode();
    bool IsGiftEnabled() const { return giftEnabled; }
    static std::string GiftHintText(const std::string& friendName);
    static std::string GiftSentText(const std::string& friendName);

    /// The entries shown, by gift code.
    const std::map<std::string, Ref<Node>>& Entries() const { return giftEntries; }
    const std::string& SellCode() const { return sellCode; }

    void OnStart() override;
    void OnFrame() override;

private:
    void ApplyUpdate();
    /// What the confirmation asks about that gift.
    std::string Question(const std::string& code) const;
    Ref<VaultGUIEntry> EntryOf(const Ref<Node>& node) const;

    std::string sellCode;
    std::string sellTextFormat;
    Ref<GiftClient> giftClient;
    std::map<std::string, Ref<Node>> giftEntries;
    int lastUpdate = -1;
    bool giftEnabled = false;
    DatabaseObjectId giftFriend;
    std::string giftFriendName;
};

}  // namespace hoplark
