// The character that is bound, its colours, and the record of what it wears.
#include "avatar/customizer/Dresser.h"

#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CustomizeColor.h"
#include "core/text/HexColor.h"
#include "core/text/XML.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {

using namespace AvatarParts;

// A null character leaves the previous one bound. An incomplete one replaces it and returns false,
// with whatever parts were found still held. The product record changes only when lookUpProducts
// is set.
bool Dresser::SetupCharacter(const Ref<Node>& character, bool lookUpProducts) {
    if (!character) return false;
    ClearCharacter();
    for (const Ref<Node>& part : character->Subtree(Include::Inactive)) BindPart(*part);
    if (!IsBound()) {
        owner_.DebugLogError("Character not setup correctly");
        return false;
    }
    if (lookUpProducts) LookUpProducts();
    return true;
}

// Matches parts of names, so order matters: "HeadwearRoot" also contains "Head" and has to be
// tested before it. Body and head must carry a skinned mesh as well. If several nodes match, the
// last one visited wins.
void Dresser::BindPart(Node& part) {
    const auto named = [&](std::string_view piece) { return part.Name().find(piece) != std::string::npos; };
    const auto child = [&](int index) { return index < part.ChildCount() ? part.Child(index) : nullptr; };
    const Ref<SkinnedMeshRenderer> mesh = part.Get<SkinnedMeshRenderer>();
    if (named("HeadwearRoot")) {
        headwearRoot = part;
        headwear = child(0);
    } else if (named("FacewearRoot")) {
        facewearRoot = part;
        // Child n of the root belongs to slot n; a missing child leaves the slot's object null.
        for (int slot = 0; slot < MAXFACEWEAR; ++slot) facewears[slot].wearObject = child(slot);
    } else if (mesh && named("Body")) {
        body = part;
        bodyMesh = mesh;
    } else if (mesh && named("Head")) {
        head = part;
        headMesh = mesh;
    }
}

// Rebuilds the record from names: worn objects and materials are called after their products,
// apart from the " (Instance)" suffix, which is stripped before the lookup.
void Dresser::LookUpProducts() {
    const Ref<ProductDatabase> table = ProductDatabase::Instance();
    const auto productOf = [&](const Ref<Node>& object) {
        return object ? table->GetByName(Strings::Replace(object->Name(), " (Instance)", "")) : ProductEntry();
    };
    headProduct = productOf(headwear);
    for (FacewearItem& slot : facewears) slot.wearProduct = productOf(slot.wearObject);
    bodyProduct = table->GetByName(ProductName(*bodyMesh, kOutfitMaterial));
    eyeProduct = table->GetByName(ProductName(*headMesh, kEyeMaterial));
    // Make-up exists only as the face material, so its product goes into the first slot without an
    // object: with an object in slot 0 and none in slot 1, that is slot 1. If every slot has an
    // object, it goes unrecorded.
    const auto free = std::ranges::find(facewears, false, [](const FacewearItem& slot) { return !!slot.wearObject; });
    if (free != facewears.end()) free->wearProduct = table->GetByName(ProductName(*headMesh, kFaceMaterial));
}

// Drops the nodes but keeps products and colours, so the record outlives a change of binding;
// ClearCustomization is the counterpart that keeps the nodes.
void Dresser::ClearCharacter() {
    body = head = headwear = headwearRoot = facewearRoot = nullptr;
    bodyMesh = headMesh = nullptr;
    for (FacewearItem& slot : facewears) slot.wearObject = nullptr;
}

void Dresser::ClearCustomization() {
    bodyProduct = headProduct = eyeProduct = {};
    for (FacewearItem& slot : facewears) slot.wearProduct = {};
    bodyColor = eyeColor = hairColor = Color::White();
}

void Dresser::SetColor(Color col, ProductType type) {
    if (type == ProductType::Bodywear) {
        bodyColor = col;
        if (bodyMesh) PaintMaterial(*bodyMesh, kOutfitMaterial, col);
        if (headMesh) PaintMaterial(*headMesh, kFaceMaterial, col);
    } else if (type == ProductType::Eyes) {
        eyeColor = col;
        if (headMesh) PaintMaterial(*headMesh, kEyeMaterial, col);
    } else if (type == ProductType::Headwear) {
        // Hair has no material on the body or head; its colour shows only through the spots of
        // worn objects, painted below.
        hairColor = col;
    }
    // Repainted whichever colour changed, since a worn object may have spots for hair, body and
    // eyes alike.
    if (headwear) ColorWear(headwear);
    for (const FacewearItem& slot : facewears) {
        if (slot.wearObject) ColorWear(slot.wearObject);
    }
}

// Worn objects are painted in each of the three calls, and only the last pass sees all three new
// colours.
void Dresser::SetColor(Color hair, Color skin, Color eye) {
    SetColor(hair, ProductType::Headwear);
    SetColor(skin, ProductType::Bodywear);
    SetColor(eye, ProductType::Eyes);
}

void Dresser::ColorWear(const Ref<Node>& object) const {
    if (const Ref<CustomizeColor> spots = GetCustomizeColor(object)) spots->SetColor(hairColor, bodyColor, eyeColor);
}

Ref<CustomizeColor> Dresser::GetCustomizeColor(const Ref<Node>& object) const {
    if (!object) {
        owner_.DebugLogError("The object to colour is null");
        return {};
    }
    const Ref<CustomizeColor> spots = object->Get<CustomizeColor>();
    // An object without the component gets one with no spots, so colouring it changes nothing.
    return spots ? spots : object->Attach<CustomizeColor>();
}

// The blend shape hides the lashes, so showing them means weight 0 and hiding them 100. Without a
// head the remembered state stays as it was.
void Dresser::SetEyelashes(bool show) {
    if (!headMesh) return;
    headMesh->SetBlendWeight(kEyelashShape, show ? 0 : kHidden);
    eyeLashes = show;
}

ProductEntry Dresser::GetCurrentProduct(ProductType type) const {
    return type == ProductType::Headwear ? headProduct : type == ProductType::Bodywear ? bodyProduct : eyeProduct;
}

std::array<ProductEntry, Dresser::MAXFACEWEAR> Dresser::GetCurrentFaceProducts() const {
    std::array<ProductEntry, MAXFACEWEAR> products;
    std::ranges::transform(facewears, products.begin(), &FacewearItem::wearProduct);
    return products;
}

CustomizationSet Dresser::ConvertProductsToCustomizationSet() const {
    CustomizationSet look{.bodywear = bodyProduct.go,
                          .headwear = headProduct.go,
                          .eyes = eyeProduct.go,
                          .headwearColor = hairColor,
                          .bodyColor = bodyColor,
                          .eyesColor = eyeColor,
                          .eyeLashes = eyeLashes};
    for (int slot = 0; slot < MAXFACEWEAR; ++slot) {
        const ProductEntry& item = facewears[slot].wearProduct;
        // Slots keep their positions: an item that the headwear rules out leaves its slot at the
        // default, and later items don't move up.
        if (FacewearAllowed(headProduct, item)) look.facewear[slot] = item.go;
    }
    return look;
}

// Items that aren't worn get no line, while colours and eyelashes are written regardless. Without
// saveBody the outfit is left out, but BodyColor stays.
std::string Dresser::ToXML(bool saveBody) const {
    std::string text;
    const auto write = [&](std::string_view tag, std::string_view value) { text += XML::TagValue(tag, value) + "\n"; };
    const auto writeItem = [&](std::string_view tag, const ProductEntry& product) {
        if (product) write(tag, product.go->Name());
    };
    if (saveBody) writeItem("Bodywear", bodyProduct);
    write("BodyColor", HexColor::ColorToHex(bodyColor));
    writeItem("Headwear", headProduct);
    for (const FacewearItem& slot : facewears) writeItem("Facewear", slot.wearProduct);
    write("HeadwearColor", HexColor::ColorToHex(hairColor));
    writeItem("Eyes", eyeProduct);
    write("EyesColor", HexColor::ColorToHex(eyeColor));
    write("EyeLashes", eyeLashes ? "1" : "0");
    return text;
}

}  // namespace hoplark
