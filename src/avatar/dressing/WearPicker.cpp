/*
 * Builds rows of buttons for products and colours and passes their clicks to the shared
 * customizer. The list makers copy a template and write the choice into each copy, and the button
 * later reads it back from its own node and fields. The product list has to wait for the
 * customizer's data, whereas the colours are there from the start.
 */
#include "avatar/dressing/WearPicker.h"

#include "avatar/customizer/CharacterCustomizer.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

constexpr float kAskEvery = 0.1f;
constexpr Vec3 kSwatchScale{1, 0.5f, 0.33f};

}  // namespace

void GUICustomizeWear::Describe(Schema<GUICustomizeWear>& type) {
    type.Field("wearType", &GUICustomizeWear::wearType)
        .Field("color", &GUICustomizeWear::color)
        .Action("ChangeWear", &GUICustomizeWear::ChangeWear)
        .Action("ChangeColour", &GUICustomizeWear::ChangeColour);
}

void GUICustomizeWear::ChangeWear() {
    // The node's name is the product key, so renaming a button changes what it puts on.
    CharacterCustomizer::Instance()->ChangeWear(Owner().Name());
}

void GUICustomizeWear::ChangeColour() {
    CharacterCustomizer::Instance()->SetColor(color, wearType);
}

void MakeCustomizationList::Describe(Schema<MakeCustomizationList>& type) {
    type.Field("wearType", &MakeCustomizationList::wearType)
        .Field("buttonTemplate", &MakeCustomizationList::buttonTemplate);
}

Routine MakeCustomizationList::Fill() {
    std::vector<std::string> names;
    // Asks every 0.1 seconds until there is a name to show, since the customizer may be absent or
    // its list still empty. A type without products keeps this waiting.
    while (names.empty()) {
        co_await Seconds(kAskEvery);
        if (const auto customizer = CharacterCustomizer::Instance()) names = customizer->GetAllWear(wearType);
    }
    for (const std::string& name : names) {
        const Ref<Node> button = buttonTemplate->Copy(Owner());
        button->SetName(name);
        button->Get<GUICustomizeWear>()->wearType = wearType;
        button->Child(0)->Get<Label>()->Text = name;
    }
}

void MakeColorList::Describe(Schema<MakeColorList>& type) {
    type.Field("buttonTemplate", &MakeColorList::buttonTemplate)
        .Field("wearType", &MakeColorList::wearType)
        .Field("colorList", &MakeColorList::colorList);
}

void MakeColorList::OnStart() {
    for (const Color& color : colorList) {
        const Ref<Node> button = buttonTemplate->Copy(Owner());
        // The tint is what the user sees and the choice's color is what a click sends, so both are
        // set from the same value.
        button->Get<Graphic>()->Tint = color;
        const Ref<GUICustomizeWear> choice = button->Get<GUICustomizeWear>();
        choice->color = color;
        choice->wearType = wearType;
        button->SetLocalScale(kSwatchScale);
    }
}

void WearableMaterial::Describe(Schema<WearableMaterial>& type) {
    type.Field("Material", &WearableMaterial::Material);
}

}  // namespace hoplark
