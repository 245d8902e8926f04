#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Button;
class Image;
class Label;

/// The face of a product, group or basket button in the dressing room: its icon, padlock, "new" mark, price and sale
/// ribbon. Any part may be missing from a template; it is then skipped.
class CustomiserButton : public Component {
public:
    static constexpr float kSilhouetteAlpha = 0.75f;

    Ref<Image> icon;
    Ref<Node> lockedIcon;
    Ref<Node> newIcon;
    Ref<Node> counter;  ///< the price panel
    Ref<Label> amount;
    Ref<Node> saleRibbon;
    Ref<Label> priceDrop;
    Ref<Image> extraIcon;
    float packIconSize =
        460;  ///< canvas units: a pack's picture shows all its pieces, so it may fill more of its button

    bool unlocked = false;
    bool owned = false;
    Ref<Button> button;

    static void Describe(Schema<CustomiserButton>& type);

    /// A locked product that is not owned cannot be tapped and wears the padlock.
    void SetState(bool owned, bool locked);
    /// Without a picture the icon is hidden, and a pack's whole button with it. A product not unlocked shows as a
    /// dark silhouette.
    void SetIcon(const Asset<Texture>& texture, bool isPack);
    void New();
    void SetExtraIcon(const Asset<Texture>& texture);
    /// A scene's switch for the button: off, or on again for a product that is unlocked; a locked one stays out of
    /// reach.
    void Lock(bool usable);
};

}  // namespace hoplark
