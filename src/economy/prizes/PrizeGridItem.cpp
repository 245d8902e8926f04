/*
 * Fills one prize tile with an icon and an amount, and handles the tap that opens it. The
 * experience, LarkBucks and LarkTokens setters share ShowIcon and ShowAmount, while SetProduct
 * handles its quantity and status icon itself. The setters do not hide each other's labels, so a
 * tile should be filled once, from a fresh copy of the template. The icon and label references are
 * optional, and a tile without one simply shows less.
 */
#include "economy/prizes/PrizeGridItem.h"

#include "economy/prizes/PrizeGridHandler.h"
#include "economy/products/ProductDatabase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void PrizeGridItem::Describe(Schema<PrizeGridItem>& type) {
    type.Base<DebugBehaviour>()
        .Field("itemIcon", &PrizeGridItem::itemIcon)
        .Field("larkBucksText", &PrizeGridItem::larkBucksText)
        .Field("larkTokensText", &PrizeGridItem::larkTokensText)
        .Field("expPointsText", &PrizeGridItem::expPointsText)
        .Field("quantityText", &PrizeGridItem::quantityText)
        .Field("statusIcon", &PrizeGridItem::statusIcon)
        .Field("unlockIcon", &PrizeGridItem::unlockIcon)
        .Action("SetInteractive", &PrizeGridItem::SetInteractive)
        .Action("ButtonPushed", &PrizeGridItem::ButtonPushed);
}

void PrizeGridItem::Reveal(const Ref<Node>& part, bool shown) {
    if (!part) return;
    part->SetActive(shown);
    // A part may sit on a badge of its own, which a template keeps hidden.
    if (!shown) return;
    // Climbs from the part to just below the tile's own node, whose activation is left to
    // BuildPrizeGrid. Hiding stops before this loop, so a badge's other contents are not affected.
    for (Ref<Node> above = part->Parent(); above && !above.Is(&Owner()); above = above->Parent())
        above->SetActive(true);
}

void PrizeGridItem::ShowIcon(const Asset<Texture>& icon) {
    // An empty icon leaves the picture that the template came with.
    if (itemIcon && icon) itemIcon->Picture = icon;
}

void PrizeGridItem::ShowAmount(const Ref<Label>& text, int amount) {
    // The status icon belongs to product tiles, so it is hidden here even when the label is
    // missing.
    if (statusIcon) Reveal(Ref<Node>(statusIcon->Owner()), false);
    if (!text) return;
    text->Text = "+" + std::to_string(amount);
    Reveal(Ref<Node>(text->Owner()), true);
}

void PrizeGridItem::SetExpPoints(int amount) {
    if (const auto products = ProductDatabase::Instance()) ShowIcon(products->expPointsIcon);
    ShowAmount(expPointsText, amount);
}

void PrizeGridItem::SetLarkBucks(int amount) {
    if (const auto products = ProductDatabase::Instance()) ShowIcon(products->larkBucksIcon);
    ShowAmount(larkBucksText, amount);
}

void PrizeGridItem::SetLarkTokens(int amount) {
    if (const auto products = ProductDatabase::Instance()) ShowIcon(products->larkTokensIcon);
    ShowAmount(larkTokensText, amount);
}

void PrizeGridItem::SetProduct(int productIdx, int quantity) {
    if (const auto products = ProductDatabase::Instance()) {
        const ProductEntry product = products->GetByIdx(productIdx);
        // The default icon covers a product without one of its own. An index with no product
        // leaves the template's picture in place.
        if (product.data) ShowIcon(product.data->icon ? product.data->icon : products->defaultIcon);
    }
    // A quantity of 3 shows its label and hides the status icon, 1 shows neither, and 0 shows the
    // status icon alone.
    if (quantity > 1 && quantityText) {
        quantityText->Text = "x" + std::to_string(quantity);
        Reveal(Ref<Node>(quantityText->Owner()), true);
    }
    if (statusIcon) {
        Reveal(Ref<Node>(statusIcon->Owner()), quantity == 0);
        // Without an unlockIcon the status icon is still shown, with the picture it already has.
        if (quantity == 0 && unlockIcon) statusIcon->Picture = unlockIcon;
    }
}

void PrizeGridItem::SetInteractive() {
    // Leaves revealed_ false; ButtonPushed is what changes it.
    if (const auto animator = Owner().Get<Animator>()) animator->SetEnabled(true);
}

void PrizeGridItem::ButtonPushed() {
    DebugLog("Tap Item");
    if (const auto animator = Owner().Get<Animator>()) animator->SetTrigger("Tap");
    // Every tap plays the animation, but later taps stop here, so the event fires once per tile.
    // The flag is set before Invoke so that a listener asking IsRevealed already gets true.
    if (revealed_) return;
    revealed_ = true;
    if (handler_) handler_->OnItemRevealed.Invoke();
}

}  // namespace hoplark
