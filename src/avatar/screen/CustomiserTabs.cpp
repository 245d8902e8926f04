/*
 * Ties the products of a tab to the buttons made for them and finds the grid that holds those
 * buttons. An item is listed without a button, `AddButton` fills it in later, and `GetButton`
 * finds it again by product index.
 */
#include "avatar/screen/CustomiserTabs.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/Layouts.h"

namespace hoplark {
namespace {

// Inactive nodes are searched too, so the grid is found while its panel is hidden. Without a grid
// layout the panel itself serves, and a null panel gives an empty reference.
Ref<Node> GridIn(const Ref<Node>& panel) {
    if (!panel) return {};
    if (const Ref<GridLayout> grid = panel->Find<GridLayout>(Include::Inactive)) return &grid->Owner();
    return panel;
}

}  // namespace

void CustomiserGUITab::Describe(Schema<CustomiserGUITab>& type) {
    type.Field("TabGraphic", &CustomiserGUITab::TabGraphic)
        .Field("Panel", &CustomiserGUITab::Panel)
        .Field("ProductType", &CustomiserGUITab::ProductType);
}

void CustomiserGUITab::AddButton(const CustomiserItem& item, const Ref<Node>& button) {
    for (Entry& entry : items_) {
        // The search goes on after a match, so an item listed twice gets the button in both
        // entries. A product that is not listed is ignored.
        if (entry.item.product == item.product) entry.button = button;
    }
}

Ref<Node> CustomiserGUITab::GetButton(const CustomiserItem& item) const {
    return item.product ? GetButton(item.product.id->idx) : Ref<Node>();
}

Ref<Node> CustomiserGUITab::GetButton(int productIdx) const {
    for (const Entry& entry : items_) {
        // Entries without a product are passed over before their id is read.
        if (entry.item.product && entry.item.product.id->idx == productIdx) return entry.button;
    }
    return {};
}

Ref<Node> CustomiserGUITab::Grid() const {
    return GridIn(Panel);
}

void CustomiserColorChoice::Describe(Schema<CustomiserColorChoice>& type) {
    type.Field("DisplayColor", &CustomiserColorChoice::DisplayColor)
        .Field("MaterialColor", &CustomiserColorChoice::MaterialColor);
}

void CustomiserColorTab::Describe(Schema<CustomiserColorTab>& type) {
    type.Field("TabGraphic", &CustomiserColorTab::TabGraphic)
        .Field("Panel", &CustomiserColorTab::Panel)
        .Field("Type", &CustomiserColorTab::Type)
        .Field("Colors", &CustomiserColorTab::Colors);
}

Ref<Node> CustomiserColorTab::Grid() const {
    return GridIn(Panel);
}

}  // namespace hoplark
