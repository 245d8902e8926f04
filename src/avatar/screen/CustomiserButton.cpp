/*
 * Shows one item in the customiser as open, locked, new or part of a pack. SetState comes first,
 * because the icon's tint and the later switching by Lock both read the `unlocked` flag that it
 * stores. Child graphics are optional and are skipped when not set.
 */
#include "avatar/screen/CustomiserButton.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void CustomiserButton::Describe(Schema<CustomiserButton>& type) {
    using Self = CustomiserButton;
    type.Field("icon", &Self::icon)
        .Field("lockedIcon", &Self::lockedIcon)
        .Field("newIcon", &Self::newIcon)
        .Field("counter", &Self::counter)
        .Field("amount", &Self::amount)
        .Field("saleRibbon", &Self::saleRibbon)
        .Field("priceDrop", &Self::priceDrop)
        .Field("extraIcon", &Self::extraIcon)
        .Field("packIconSize", &Self::packIconSize)
        .Action("Lock", &Self::Lock);
}

void CustomiserButton::SetState(bool isOwned, bool locked) {
    owned = isOwned;
    unlocked = !locked;
    button = Owner().Get<Button>();
    // Owning an item outweighs its lock: the button stays usable and shows no lock icon.
    const bool shut = locked && !isOwned;
    if (button) button->Interactable = !shut;
    if (lockedIcon) lockedIcon->SetActive(shut);
}

void CustomiserButton::SetIcon(const Asset<Texture>& texture, bool isPack) {
    if (!texture || !icon) {
        if (icon) icon->Owner().SetActive(false);
        // A pack without a picture hides its whole button, while a single item loses only its
        // icon.
        if (isPack) Owner().SetActive(false);
        return;
    }
    icon->Owner().SetActive(true);
    icon->Picture = texture;
    // A locked item appears as a black, partly transparent silhouette of its picture.
    icon->Tint = unlocked ? Color::White() : Color::Black().WithAlpha(kSilhouetteAlpha);
    if (isPack) {
        if (const Ref<UiRect> rect = icon->Owner().Get<UiRect>()) rect->Size = Vec2(packIconSize);
    }
}

void CustomiserButton::New() {
    if (newIcon) newIcon->SetActive(true);
}

void CustomiserButton::SetExtraIcon(const Asset<Texture>& texture) {
    // Without a texture the extra icon stays as it was, unlike the main icon, which is hidden.
    if (!texture || !extraIcon) return;
    extraIcon->Picture = texture;
    extraIcon->Owner().SetActive(true);
}

// Despite the name, true asks for a usable button and false shuts it. True does not open one that
// SetState marked as locked.
void CustomiserButton::Lock(bool usable) {
    if (!button) button = Owner().Get<Button>();
    if (button) button->Interactable = usable && unlocked;
}

}  // namespace hoplark
