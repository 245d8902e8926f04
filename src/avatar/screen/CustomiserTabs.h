#pragma once

#include <vector>

#include "economy/products/ProductId.h"
#include "engine/math/Color.h"

namespace hoplark {

class Toggle;

/// One product offered in a tab of the dressing room, as the player stood with it when the room opened.
struct CustomiserItem {
    bool owned = false;
    bool unlocked = false;  ///< owned, or for sale to this player
    ProductEntry product;
};

/// A tab of the dressing room that lists products of some types; its buttons are made when it is first opened.
struct CustomiserGUITab {
    /// An item of the tab and its button, once the tab has been built.
    struct Entry {
        CustomiserItem item;
        Ref<Node> button;
    };

    Ref<Node> TabGraphic;  ///< carries the tab's toggle
    Ref<Toggle> TabToggle;
    Ref<Node> Panel;  ///< its grid layout holds the tab's buttons
    std::vector<hoplark::ProductType> ProductType;
    bool IsReady = false;

    static void Describe(Schema<CustomiserGUITab>& type);

    const std::vector<Entry>& GetItems() const { return items_; }
    void AddItem(const CustomiserItem& item) { items_.push_back({item, {}}); }
    void AddButton(const CustomiserItem& item, const Ref<Node>& button);
    /// Empty for a product the tab does not list, or has no button for.
    Ref<Node> GetButton(const CustomiserItem& item) const;
    Ref<Node> GetButton(int productIdx) const;
    /// The grid inside the panel, or the panel itself.
    Ref<Node> Grid() const;

private:
    std::vector<Entry> items_;
};

/// A swatch: the colour it is drawn in, and the one that it gives the avatar.
struct CustomiserColorChoice {
    Color DisplayColor;
    Color MaterialColor;

    static void Describe(Schema<CustomiserColorChoice>& type);
};

/// A tab of colour swatches. Bodywear colours the skin, Headwear the hair and headwear, Eyes the eyes.
struct CustomiserColorTab {
    Ref<Node> TabGraphic;
    Ref<Toggle> TabToggle;
    bool IsReady = false;
    Ref<Node> Panel;
    hoplark::ProductType Type = hoplark::ProductType::Bodywear;
    std::vector<CustomiserColorChoice> Colors;

    static void Describe(Schema<CustomiserColorTab>& type);

    Ref<Node> Grid() const;
};

/// A group or subgroup button of a tab, and the buttons that open out of it.
struct GroupButton {
    Ref<Node> containerButton;
    std::vector<Ref<Node>> buttons;  ///< in display order
    int unlockedItems = 0;           ///< the count shown on the button
};

}  // namespace hoplark
