#pragma once

#include <array>

#include "avatar/customizer/WearPool.h"
#include "avatar/looks/CustomizationSet.h"
#include "core/logging/DebugBehaviour.h"
#include "economy/products/ProductData.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace hoplark {

class CustomizeColor;

/// A face slot. Make-up has no object, and neither has an item that the headwear hides.
struct FacewearItem {
    Ref<Node> wearObject;
    ProductEntry wearProduct;
};

/// The customizer's hands: holds one character at a time, puts products on it, and knows what it has put on.
class Dresser {
public:
    static constexpr int MAXFACEWEAR = CustomizationSet::FacewearMax;
    /// Below templates/products.
    static constexpr std::string_view DEFAULTAVATARRESOURCE = "AvatarBody/BW_AvatarProduct";
    static constexpr std::string_view DEFAULTAVATARFACE = "FaceWear/FW_AvatarFaceProduct";

    explicit Dresser(const DebugBehaviour& owner) : owner_(owner), pool_(owner) {}

    /// Finds the character's parts by their names; with `lookUpProducts`, also what it wears.
    bool SetupCharacter(const Ref<Node>& character, bool lookUpProducts);
    void ClearCharacter();
    /// Forgets the products and the colours.
    void ClearCustomization();
    /// Takes off costume, headwear and face items.
    void RevertCharacter(bool clear);

    /// Wearing the face item that is on takes it off.
    void ChangeWear(const ProductEntry& product);
    void ChangeMaterial(const std::string& productName);
    void SetColor(Color col, ProductType type);
    void SetColor(Color hair, Color body, Color eye);
    void SetEyelashes(bool show);
    static bool FacewearAllowed(const ProductEntry& head, const ProductEntry& face);

    bool GetEyelashes() const { return eyeLashes; }
    ProductEntry GetCurrentProduct(ProductType type) const;
    std::array<ProductEntry, MAXFACEWEAR> GetCurrentFaceProducts() const;
    /// Leaves out the face items that the headwear hides.
    CustomizationSet ConvertProductsToCustomizationSet() const;
    /// Lists those too.
    std::string ToXML(bool saveBody) const;

private:
    bool IsBound() const { return body && head && headwearRoot && facewearRoot; }
    void BindPart(Node& part);
    void LookUpProducts();

    void ChangeMesh(const ProductEntry& outfit);
    void ChangeBody(ProductBodywear& outfit);
    void ChangeAnimation(const ProductBodywear& outfit, const Ref<ProductBodywear>& old);
    void ChangeMaterial(const ProductEntry& product);
    void ChangeMaterial(const Ref<ProductFacewear>& makeUp);
    void ChangeOutfit(const ProductEntry& pack);
    void WearHeadwear(const ProductEntry& product);
    void WearFacewear(const ProductEntry& product);
    FacewearItem* SlotFor(FacewearRegion region);
    void Show(FacewearItem& slot);
    void TakeOffFaceAndHeadwear();
    void TakeOffCostume();
    Ref<Node> Hang(const ProductEntry& product, Node& anchor);
    void ColorWear(const Ref<Node>& object) const;
    Ref<CustomizeColor> GetCustomizeColor(const Ref<Node>& object) const;
    Ref<Animator> BodyAnimator() const;

    static Ref<ProductBodywear> defaultAvatar();
    static Ref<ProductFacewear> defaultFace();

    const DebugBehaviour& owner_;
    WearPool pool_;

    Ref<Node> body;
    Ref<Node> head;
    Ref<Node> headwear;
    Ref<Node> headwearRoot;
    Ref<Node> facewearRoot;
    Ref<SkinnedMeshRenderer> bodyMesh;
    Ref<SkinnedMeshRenderer> headMesh;

    ProductEntry bodyProduct;
    ProductEntry headProduct;
    ProductEntry eyeProduct;
    std::array<FacewearItem, MAXFACEWEAR> facewears;
    Color bodyColor = Color::White();
    Color eyeColor = Color::White();
    Color hairColor = Color::White();
    bool eyeLashes = false;
};

}  // namespace hoplark
