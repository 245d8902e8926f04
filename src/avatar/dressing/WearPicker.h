#pragma once

#include "economy/rules/ProductTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

// A plain picker of things to wear and of colours, for the character that the customizer holds.
namespace hoplark {

/// One button of the picker.
class GUICustomizeWear : public Component {
public:
    ProductType wearType = ProductType::None;
    Color color;

    static void Describe(Schema<GUICustomizeWear>& type);

    /// The button is named as the product.
    void ChangeWear();
    void ChangeColour();
};

/// Makes a button for each product of a type.
class MakeCustomizationList : public Component {
public:
    ProductType wearType = ProductType::None;
    Ref<Node> buttonTemplate;  ///< with a `GUICustomizeWear`, and a label on its first child

    static void Describe(Schema<MakeCustomizationList>& type);

    void OnStart() override { Start(Fill()); }

private:
    Routine Fill();
};

/// Makes a button for each colour.
class MakeColorList : public Component {
public:
    Ref<Node> buttonTemplate;  ///< with a `GUICustomizeWear` and a graphic
    ProductType wearType = ProductType::None;
    std::vector<Color> colorList;

    static void Describe(Schema<MakeColorList>& type);

    void OnStart() override;
};

/// Holds a material for a thing to wear.
class WearableMaterial : public Component {
public:
    Asset<hoplark::Material> Material;

    static void Describe(Schema<WearableMaterial>& type);
};

}  // namespace hoplark
