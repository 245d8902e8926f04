/*
 * Fills one entry of the vault screen from a gift and decides which of its buttons show. Set
 * derives the flags from the gift's code, contents, sell-back value and expiry, and gift mode
 * hides some buttons and later restores them from those same flags. Taps bound in OnStart hand the
 * entry's code to the vault screen or to the code panel, which carry out the action.
 */
#include "lobby/vault/VaultGUIEntry.h"

#include <fmt/format.h>

#include "backend/web/WebUtilities.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/products/ProductData.h"
#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/vault/VaultGUI.h"
#include "lobby/vault/VaultGUICode.h"

namespace hoplark {
namespace {

// A gift counts as pending when its code starts with this, so "__42" is pending and "42" is not.
constexpr std::string_view kPendingPrefix = "__";

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->Text = std::move(text);
}

// Without an inventory client nothing counts as owned, so ownership then never takes the redeem
// button away.
bool Owned(int idx) {
    const Ref<InventoryClient> inventory = InventoryClient::Instance();
    return inventory && inventory->IsOwned(idx);
}

// Without a localizer no level counts as taken, and a coupon is marked unavailable.
bool ParkTakes(PrizeLevel level) {
    const Ref<HoplarkLocalizer> localizer = HoplarkLocalizer::Instance();
    return localizer && localizer->HasPrizeLevel(level);
}

}  // namespace

void VaultGUIEntry::Describe(Schema<VaultGUIEntry>& type) {
    type.Base<DebugBehaviour>()
        .Field("productIcon", &VaultGUIEntry::productIcon)
        .Field("productName", &VaultGUIEntry::productName)
        .Field("productDescription", &VaultGUIEntry::productDescription)
        .Field("defaultButton", &VaultGUIEntry::defaultButton)
        .Field("redeemButton", &VaultGUIEntry::redeemButton)
        .Field("codeButton", &VaultGUIEntry::codeButton)
        .Field("sellButton", &VaultGUIEntry::sellButton)
        .Field("expireButton", &VaultGUIEntry::expireButton)
        .Field("pendingLabel", &VaultGUIEntry::pendingLabel)
        .Field("unavailableLabel", &VaultGUIEntry::unavailableLabel)
        .Field("vaultCode", &VaultGUIEntry::vaultCode)
        .Field("vaultGUI", &VaultGUIEntry::vaultGUI)
        .Action("ShowCode", &VaultGUIEntry::ShowCode)
        .Action("DefaultAction", &VaultGUIEntry::DefaultAction)
        .Action("SellBack", &VaultGUIEntry::SellBack)
        .Action("Redeem", &VaultGUIEntry::Redeem)
        .Action("Expire", &VaultGUIEntry::Expire)
        .Action("Gift", &VaultGUIEntry::Gift)
        .Action("EnableGiftMode", &VaultGUIEntry::EnableGiftMode)
        .Action("DisableGiftMode", &VaultGUIEntry::DisableGiftMode);
}

void VaultGUIEntry::OnStart() {
    // The lambda connected to the button outlives this call, so it holds a copy of the member
    // pointer instead of a reference to the local one.
    const auto bind = [this](const Ref<Button>& button, void (VaultGUIEntry::*action)()) {
        if (button) button->OnClick.Connect(*this, [this, action] { (this->*action)(); });
    };
    bind(codeButton, &VaultGUIEntry::ShowCode);
    bind(defaultButton, &VaultGUIEntry::DefaultAction);
    bind(sellButton, &VaultGUIEntry::SellBack);
    bind(redeemButton, &VaultGUIEntry::Redeem);
    bind(expireButton, &VaultGUIEntry::Expire);
}

void VaultGUIEntry::OnEnable() {
    // The home park may have changed since the entry was made.
    if (coupon) UpdateAvailability();
}

// The order matters: flags first, then the buttons that depend on them, then the texts. Look
// writes the description, a message of the gift replaces it, and the expiry line is appended to
// whichever of the two is there.
void VaultGUIEntry::Set(const std::string& giftCode, const GiftInfo& gift) {
    code = giftCode;
    coupon = false;
    prizeLevel = PrizeLevel::None;
    pending = code.starts_with(kPendingPrefix);
    expired = gift.IsExpired();

    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    const RewardBundle& contents = gift.contents;
    bool sellable = false, redeemable = false;
    // A sell-back value rules out redeeming: a gift that sells for 5 Lark Tokens gets the sell
    // button and no redeem button, whatever it contains. A pending gift or a recognised coupon
    // without such a value gets neither.
    if (gift.sellback.larkBucks >= 1 || gift.sellback.larkTokens > 0) {
        sellable = true;
    } else if (!pending && !(products && contents.hasCoupon(products->Catalogue()))) {
        // An item makes the gift redeemable only when it is the sole one and not yet owned.
        // Currency or points are enough by themselves, so an owned item with 50 experience points
        // can still be redeemed, while two items with nothing else cannot.
        const bool oneNewItem = contents.items.size() == 1 && !Owned(contents.firstProduct());
        redeemable = oneNewItem || contents.larkBucks > 0 || contents.larkTokens > 0 || contents.expPoints > 0;
    }

    // Both results are kept in fields because DisableGiftMode needs them to bring the buttons
    // back.
    redeemActive = redeemable && !expired;
    sellActive = sellable && !expired;
    Show(redeemButton, redeemActive);
    Show(sellButton, sellActive);
    Show(expireButton, expired);
    Show(pendingLabel, pending);
    Show(productDescription, !pending);
    ShowCodeButton();
    if (defaultButton) defaultButton->Interactable = !expired && !pending;
    // Must come before Look, which shows this label again for a coupon that the home park does not
    // take.
    Show(unavailableLabel, false);

    Look(gift);
    if (!gift.message.empty()) SetText(productDescription, gift.message);
    if (productDescription) {
        if (expired) {
            productDescription->Text += "\nExpired";
        } else if (gift.expiration != 0) {
            productDescription->Text += "\nExpires in " + WebUtilities::TimeUntilText(gift.expiration);
        }
    }
}

// The first product decides the look if the database knows it. Otherwise one amount is shown,
// tried in the order tokens, bucks, points: 20 tokens with 5 bucks appear as "Lark Tokens" and
// "20", and the bucks go unmentioned. With none of these the entry is a "Gift Box" with an empty
// description.
void VaultGUIEntry::Look(const GiftInfo& gift) {
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    const RewardBundle& contents = gift.contents;
    const auto look = [&](const Asset<Texture>& icon, std::string name, std::string description) {
        if (productIcon) productIcon->Picture = icon;
        SetText(productName, std::move(name));
        SetText(productDescription, std::move(description));
    };
    if (const ProductEntry product = products ? products->GetByIdx(contents.firstProduct()) : ProductEntry{};
        product && product.data) {
        look(product.data->icon ? product.data->icon : products->defaultIcon, product.data->displayName,
             product.data->description);
        // Only here does the entry become a coupon. OnEnable and ShowCode rely on the flag later,
        // so Look has to run before either can treat the gift as one.
        if (const Ref<ProductCoupon> couponData = product.Data<ProductCoupon>()) {
            coupon = true;
            prizeLevel = couponData->prizeLevel;
            UpdateAvailability();
        }
        return;
    }
    // Takes a pointer to the icon's member so that the check for a missing database stands in one
    // place; without a database the icon is empty.
    const auto icon = [&](Asset<Texture> ProductDatabase::*member) {
        return products ? products.Get()->*member : Asset<Texture>();
    };
    if (contents.larkTokens != 0) {
        look(icon(&ProductDatabase::larkTokensIcon), "Lark Tokens", fmt::format("{}", contents.larkTokens));
    } else if (contents.larkBucks != 0) {
        look(icon(&ProductDatabase::larkBucksIcon), "Lark Bucks", fmt::format("{}", contents.larkBucks));
    } else if (contents.expPoints != 0) {
        look(icon(&ProductDatabase::expPointsIcon), "Experience Points", fmt::format("{}", contents.expPoints));
    } else {
        look(icon(&ProductDatabase::defaultIcon), "Gift Box", "");
    }
}

void VaultGUIEntry::UpdateAvailability() {
    Show(unavailableLabel, !ParkTakes(prizeLevel));
}

void VaultGUIEntry::ShowCodeButton() {
    const bool shown = !expired && !pending;
    Show(codeButton, shown);
    if (codeButton) codeButton->Interactable = shown;
}

// Leaves redeemActive and sellActive untouched, since they are what DisableGiftMode restores from.
// The expire button is not hidden, so an expired gift can still be removed in this mode.
void VaultGUIEntry::EnableGiftMode() {
    giftEnabled = true;
    Show(redeemButton, false);
    Show(sellButton, false);
    Show(codeButton, false);
}

void VaultGUIEntry::DisableGiftMode() {
    giftEnabled = false;
    Show(redeemButton, redeemActive);
    Show(sellButton, sellActive);
    ShowCodeButton();
}

void VaultGUIEntry::ShowCode() {
    if (vaultCode) vaultCode->ShowCode(code, coupon);
}

// Outside gift mode a tap shows the code. In gift mode PrepareSell runs before the click event, so
// the question is ready when the panel opens; SellBack is bound to the same event and prepares it
// once more with the same code.
void VaultGUIEntry::DefaultAction() {
    if (!giftEnabled) return ShowCode();
    if (!vaultGUI) return;
    vaultGUI->PrepareSell(code);
    // The sell button's own bindings open the confirmation panel, which now asks about the gift.
    if (sellButton) sellButton->OnClick.Invoke();
}

void VaultGUIEntry::SellBack() {
    if (vaultGUI) vaultGUI->PrepareSell(code);
}

void VaultGUIEntry::Redeem() {
    // The title is the name on display, or empty text when the entry has no name label.
    if (vaultGUI) vaultGUI->Redeem(productName ? productName->Text : "", code);
}

void VaultGUIEntry::Expire() {
    if (vaultGUI) vaultGUI->Expire(code);
}

void VaultGUIEntry::Gift() {
    if (vaultGUI) vaultGUI->Gift(code);
}

}  // namespace hoplark
