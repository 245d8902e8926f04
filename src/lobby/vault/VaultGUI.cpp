/*
 * Mirrors the gift client's vault as one on-screen entry per gift code, and hands the player's
 * sell, gift, expire and redeem choices to that client. OnFrame watches the client's update
 * counter and lets ApplyUpdate create or destroy entries, so the actions leave the list alone and
 * rely on the vault changing. A sale takes two steps: PrepareSell remembers a code and words the
 * question, then ConfirmSell acts on it. Gift mode, switched on with a friend, turns that same
 * confirmation into sending the gift.
 */
#include "lobby/vault/VaultGUI.h"

#include <fmt/format.h>

#include <vector>

#include "core/audio/SoundPoolManager.h"
#include "economy/gifts/GiftClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "lobby/vault/VaultGUIEntry.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

constexpr std::string_view kHeader = "PRIZE VAULT";

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->Text = std::move(text);
}

/// The scene's format with {0} the amount and {1} the currency; a broken format shows plainly rather than throwing.
std::string SellText(const std::string& format, int amount, std::string_view currency) {
    try {
        // The format comes from a scene label, so fmt can only check it at run time and reports a
        // bad one by throwing. With "{0}" as 50 and "{1}" as "Lark Bucks", a label such as "Sell
        // for {0} {1}?" reads "Sell for 50 Lark Bucks?".
        return fmt::format(fmt::runtime(format), amount, currency);
    } catch (const fmt::format_error&) {
        return fmt::format("Sell for {} {}?", amount, currency);
    }
}

}  // namespace

void VaultGUI::Describe(Schema<VaultGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("prizeVaultHeaderText", &VaultGUI::prizeVaultHeaderText)
        .Field("giftTemplate", &VaultGUI::giftTemplate)
        .Field("giftHint", &VaultGUI::giftHint)
        .Field("infoText", &VaultGUI::infoText)
        .Field("sellConfirmButton", &VaultGUI::sellConfirmButton)
        .Field("sellConfirmText", &VaultGUI::sellConfirmText)
        .Field("tokensOnlyOverlay", &VaultGUI::tokensOnlyOverlay)
        .Field("rewardPopup", &VaultGUI::rewardPopup)
        .Action("Synchronize", &VaultGUI::Synchronize)
        .Action("PrepareSell", &VaultGUI::PrepareSell)
        .Action("ConfirmSell", &VaultGUI::ConfirmSell)
        .Action("Gift", &VaultGUI::Gift)
        .Action("Expire", &VaultGUI::Expire)
        .Action("Redeem", &VaultGUI::Redeem)
        .Action("DisableGiftMode", &VaultGUI::DisableGiftMode);
}

void VaultGUI::OnStart() {
    giftClient = GiftClient::Instance();
    giftEntries.clear();
    // The template stays hidden and serves only as the source of copies, which ApplyUpdate shows
    // one by one.
    Show(giftTemplate, false);
    // The label's text is kept before PrepareSell first overwrites it with a finished question;
    // read any later, its placeholders would be gone.
    if (sellConfirmText) sellTextFormat = sellConfirmText->Text;
    if (sellConfirmButton) sellConfirmButton->OnClick.Connect(*this, [this] { ConfirmSell(); });
    giftEnabled = false;
}

void VaultGUI::OnFrame() {
    if (giftClient && giftClient->UpdateCounter() != lastUpdate) ApplyUpdate();
}

// Brings the entries in line with the vault by code: new codes get an entry, vanished codes lose
// theirs, and the rest are left untouched. If the vault goes from A, B to B, C, then C is added, A
// is destroyed and B keeps its node. A gift whose contents change under the same code is therefore
// not refreshed.
void VaultGUI::ApplyUpdate() {
    const GiftClient::VaultMap& vault = giftClient->Vault();
    for (const auto& [code, gift] : vault) {
        if (giftEntries.contains(code) || !giftTemplate) continue;
        // A code is as good as the gift itself, so the log never holds one.
        DebugLog("Add gift entry");
        const Ref<Node> entry = giftTemplate->Copy(giftTemplate->Parent());
        entry->SetLocalScale(Vec3(1));
        if (const Ref<VaultGUIEntry> control = EntryOf(entry)) {
            // The copy is filled in, and put into gift mode if that is on, before it is made
            // active, so it never appears with the template's contents.
            control->Set(code, gift);
            if (giftEnabled) control->EnableGiftMode();
        }
        entry->SetActive(true);
        giftEntries.emplace(code, entry);
    }
    // Codes are collected first and erased afterwards, because erasing from the map inside the
    // loop over it would invalidate the loop's iterator.
    std::vector<std::string> pendingRemoval;
    for (const auto& [code, entry] : giftEntries) {
        if (!vault.contains(code)) pendingRemoval.push_back(code);
    }
    for (const std::string& code : pendingRemoval) {
        if (const Ref<Node> entry = giftEntries[code]) entry->Destroy();
        giftEntries.erase(code);
    }
    Show(infoText, giftEntries.empty());
    // Recording the counter last marks this state of the vault as shown, and OnFrame stays idle
    // until the counter differs again.
    lastUpdate = giftClient->UpdateCounter();
}

Ref<VaultGUIEntry> VaultGUI::EntryOf(const Ref<Node>& node) const {
    // Inactive nodes are included because ApplyUpdate asks for the control while the fresh copy is
    // still hidden.
    return node ? node->Find<VaultGUIEntry>(Include::Inactive) : Ref<VaultGUIEntry>();
}

void VaultGUI::Synchronize() {
    if (!giftClient) giftClient = GiftClient::Instance();
    if (giftClient) giftClient->Synchronize();
}

void VaultGUI::PrepareSell(const std::string& code) {
    sellCode = code;
    SetText(sellConfirmText, Question(code));
}

// The order of the checks decides the wording: an unknown code comes first, then gift mode, then
// the price. Lark Bucks win over Lark Tokens, so a sellback of 50 and 10 names only the 50 Lark
// Bucks, and one with neither above zero gives "Invalid".
std::string VaultGUI::Question(const std::string& code) const {
    if (!giftClient || !giftClient->Vault().contains(code)) return "Error";
    if (giftEnabled) return "Do you want to gift " + giftFriendName + " this item?";
    const RewardBundle& sellback = giftClient->Vault().at(code).sellback;
    if (sellback.larkBucks > 0) return SellText(sellTextFormat, sellback.larkBucks, "Lark Bucks");
    if (sellback.larkTokens > 0) return SellText(sellTextFormat, sellback.larkTokens, "Lark Tokens");
    return "Invalid";
}

void VaultGUI::ConfirmSell() {
    if (sellCode.empty() || !giftClient) return;
    // The mode is read at the moment of confirming, not when the question was asked.
    if (giftEnabled) {
        Gift(sellCode);
    } else {
        giftClient->SellBack(sellCode);
    }
}

std::string VaultGUI::GiftHintText(const std::string& friendName) {
    return "Tap a gift to give it to " + (friendName.empty() ? std::string("your friend") : friendName);
}

std::string VaultGUI::GiftSentText(const std::string& friendName) {
    return "Sent to " + (friendName.empty() ? std::string("your friend") : friendName) + "!";
}

void VaultGUI::Gift(const std::string& code) {
    if (!giftClient) return;
    giftClient->Send(code, giftFriend);
    // Only a gift that really left the vault is on its way.
    if (giftClient->Vault().contains(code) || !giftEnabled) return;
    SetText(giftHint, GiftSentText(giftFriendName));
    if (const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance()) pool->PlaySound2D("Sparkle", 1);
}

void VaultGUI::Expire(const std::string& code) {
    if (giftClient) giftClient->Expire(code);
}

void VaultGUI::Redeem(const std::string& title, const std::string& code) {
    if (!giftClient) return;
    const auto found = giftClient->Vault().find(code);
    if (found == giftClient->Vault().end()) return;
    // The contents are copied, not referenced, because redeeming can remove the gift from the
    // vault, and the popup still needs them afterwards.
    const RewardBundle contents = found->second.contents;
    giftClient->Redeem(code);
    // The client refuses before the profile is ready; only a gift that really left the vault has paid anything.
    if (giftClient->Vault().contains(code)) return DebugLog("the gift stays in the vault");
    // The popup is looked up on first need, even if hidden, and then kept; without one the gift is
    // still redeemed, just not shown.
    if (!rewardPopup) rewardPopup = Scenes::Find<QuestRewardGUI>(Include::Inactive);
    if (rewardPopup) rewardPopup->PopupRedeemedRewardBundle(title, contents);
}

void VaultGUI::EnableGiftMode(const DatabaseObjectId& friendId, const std::string& friendName) {
    SetText(prizeVaultHeaderText, friendName.empty() ? "GIFTING FRIEND" : "GIFTING " + Strings::Upper(friendName));
    Show(tokensOnlyOverlay, false);
    giftEnabled = true;
    giftFriend = friendId;
    giftFriendName = friendName;
    SetText(giftHint, GiftHintText(friendName));
    if (giftHint) giftHint->Owner().SetActive(true);
    // This reaches the entries that exist now; those created later pick the mode up from
    // giftEnabled in ApplyUpdate. The friend may be changed by calling this again without leaving
    // the mode.
    for (const auto& [code, entry] : giftEntries) {
        if (const Ref<VaultGUIEntry> control = EntryOf(entry)) control->EnableGiftMode();
    }
}

void VaultGUI::DisableGiftMode() {
    // Outside gift mode this does nothing, so a repeated call leaves the header and the overlay as
    // they are.
    if (!giftEnabled) return;
    SetText(prizeVaultHeaderText, std::string(kHeader));
    // The balances come back with the sale buttons, which add to them.
    Show(tokensOnlyOverlay, true);
    giftEnabled = false;
    if (giftHint) giftHint->Owner().SetActive(false);
    for (const auto& [code, entry] : giftEntries) {
        if (const Ref<VaultGUIEntry> control = EntryOf(entry)) control->DisableGiftMode();
    }
}

}  // namespace hoplark
