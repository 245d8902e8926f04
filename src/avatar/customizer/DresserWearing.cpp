// How each kind of product goes on and comes off.
#include "avatar/customizer/AvatarParts.h"
#include "avatar/customizer/CustomizeColor.h"
#include "avatar/customizer/Dresser.h"
#include "core/extensions/HierarchyExtensions.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {

using namespace AvatarParts;

namespace {

constexpr std::string_view kCustomizationScene = "Customization";

bool IsMakeUp(const ProductEntry& product) {
    const Ref<ProductFacewear> item = product.Data<ProductFacewear>();
    return item && item->region == FacewearRegion::MakeUp;
}

void ReplaceKeepingColor(MeshRenderer& mesh, int index, const Asset<Material>& material) {
    // The tint is read first, since after SetMaterial this index holds the new material and the
    // wearer's colour is gone.
    const Color color = mesh.SharedMaterial(index)->Tint;
    mesh.SetMaterial(material, index);
    PaintMaterial(mesh, index, color);
}

/// What is put on takes the wearer's layer, so that the cameras that see the one see the other.
void PlaceUnder(Node& object, Node& parent) {
    object.SetParent(parent, Keep::LocalPose);
    // The whole local pose is reset, because an object from WearPool has had only its position
    // cleared and may still carry an old rotation or scale.
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(kNoRotation);
    object.SetLocalScale(Vec3(1));
    for (const Ref<Node>& part : object.Subtree(Include::Inactive)) part->SetLayer(parent.Layer());
}

Ref<Node> PackagedProduct(std::string_view name) {
    return Scenes::Template(fmt::format("products/{}", name));
}

}  // namespace

Ref<ProductBodywear> Dresser::defaultAvatar() {
    return PackagedProduct(DEFAULTAVATARRESOURCE)->Get<ProductBodywear>();
}

Ref<ProductFacewear> Dresser::defaultFace() {
    return PackagedProduct(DEFAULTAVATARFACE)->Get<ProductFacewear>();
}

void Dresser::ChangeWear(const ProductEntry& product) {
    if (!product || !IsBound()) return;
    switch (product.id->type) {
        case ProductType::Bodywear: return ChangeMesh(product);
        case ProductType::Facewear: return WearFacewear(product);
        case ProductType::Headwear: return WearHeadwear(product);
        case ProductType::Pack: return ChangeOutfit(product);
        default: return ChangeMaterial(product);
    }
}

void Dresser::ChangeMaterial(const std::string& productName) {
    if (IsBound()) ChangeMaterial(ProductDatabase::Instance()->GetByName(productName));
}

void Dresser::ChangeMaterial(const ProductEntry& product) {
    const Ref<ProductResource> data = product.Data<ProductResource>();
    if (!data) return;
    const ProductType type = product.id->type;
    if (!data->resource.material) {
        owner_.DebugLogError(
            fmt::format("Product resource (type {}) is not a material: {}", EnumName(type), data->displayName));
    } else if (type == ProductType::Eyes) {
        ReplaceKeepingColor(*headMesh, kEyeMaterial, data->resource.material);
        eyeProduct = product;
    } else if (type == ProductType::Bodywear) {
        ReplaceKeepingColor(*bodyMesh, kOutfitMaterial, data->resource.material);
        // The old outfit has to be read before bodyProduct is overwritten, as ChangeAnimation
        // compares the two.
        ChangeAnimation(*product.Data<ProductBodywear>(), bodyProduct.Data<ProductBodywear>());
        bodyProduct = product;
    }
}

void Dresser::ChangeMaterial(const Ref<ProductFacewear>& makeUp) {
    if (!makeUp) return;
    if (makeUp->resource.material) return ReplaceKeepingColor(*headMesh, kFaceMaterial, makeUp->resource.material);
    owner_.DebugLogError("Product resource (type ProductFacewear) is not a material: " + makeUp->displayName);
}

// A costume brings its own model, while other bodywear is only a material on the default one. So a
// plain outfit first undoes a costume, and a costume swaps the body only if its name differs from
// the one on the outfit material.
void Dresser::ChangeMesh(const ProductEntry& outfit) {
    const Ref<ProductBodywear> data = outfit.Data<ProductBodywear>();
    if (!data->isCostume) {
        TakeOffCostume();
        return ChangeMaterial(outfit);
    }
    if (outfit.go->Name() != ProductName(*bodyMesh, kOutfitMaterial)) ChangeBody(*data);
    bodyProduct = outfit;
}

void Dresser::TakeOffCostume() {
    const Ref<ProductBodywear> worn = bodyProduct.Data<ProductBodywear>();
    if (worn && worn->isCostume) ChangeBody(*defaultAvatar());
}

// Climbs from the body mesh to its model and then to the holder, and searches from there, so the
// animator found is one that outlives the model ChangeBody destroys.
Ref<Animator> Dresser::BodyAnimator() const {
    const Ref<Node> model = body->Parent();
    const Ref<Node> holder = model ? model->Parent() : nullptr;
    return holder ? SceneObjectExtensions::GetComponentInParents<Animator>(*holder, true) : nullptr;
}

void Dresser::ChangeBody(ProductBodywear& outfit) {
    const Ref<Animator> animator = BodyAnimator();
    // A found animator also proves that the body has a parent and a grandparent, which the code
    // below uses unchecked.
    if (!animator) return;
    const Ref<Node> oldModel = body->Parent();
    const Ref<Node> holder = oldModel->Parent();
    owner_.DebugLog(fmt::format("Changing Body for {} with animator {}", holder->Name(), animator->Owner().Path()));

    // The list is taken before the slots are emptied. Taking the wear off also moves it to the
    // pool's node, so it is not destroyed with the old model.
    const auto faceProducts = GetCurrentFaceProducts();
    TakeOffFaceAndHeadwear();

    // The new model takes the old one's name and place, so that paths through it still hold.
    const Ref<Node> model = outfit.resource.object->Copy(holder);
    PlaceUnder(*model, *holder);
    model->SetName(oldModel->Name());
    model->SetSiblingIndex(oldModel->SiblingIndex());
    // Until the old model is gone, two siblings share one name, so it goes at once and before
    // Rebind.
    oldModel->DestroyNow();
    animator->Rebind();
    if (!SetupCharacter(model, false)) return;

    // Products come before colours, because new eyes keep the tint the model came with until
    // SetColor repaints them. The temporaries keep ChangeWear from holding a reference to the
    // field it assigns.
    ChangeWear(ProductEntry(eyeProduct));
    ChangeWear(ProductEntry(headProduct));
    for (const ProductEntry& product : faceProducts) ChangeWear(product);
    SetColor(hairColor, bodyColor, eyeColor);
    SetEyelashes(eyeLashes);
    // ChangeMesh checks this name, so choosing the worn costume again does not rebuild the body.
    bodyMesh->OwnMaterial(kOutfitMaterial).Name = outfit.Owner().Name();
    ChangeAnimation(outfit, nullptr);
}

// Picks the controller listed for the active scene and keeps the current one if there is none. In
// "Customization", going from an outfit with scene animations to one without searches the default
// avatar's list instead; in another scene the same change leaves the controller alone.
void Dresser::ChangeAnimation(const ProductBodywear& outfit, const Ref<ProductBodywear>& old) {
    const Ref<Animator> animator = BodyAnimator();
    if (!animator || animator->Owner().Tag() != "Player") return;
    const std::string& scene = Scenes::Active().Name();
    const bool backToDefault =
        scene == kCustomizationScene && old && !old->sceneAnimations.empty() && outfit.sceneAnimations.empty();
    const auto& animations = backToDefault ? defaultAvatar()->sceneAnimations : outfit.sceneAnimations;
    const auto found = std::ranges::find(animations, scene, &SceneAnimation::sceneName);
    if (found != animations.end()) animator->Controller = found->controller;
}

bool Dresser::FacewearAllowed(const ProductEntry& head, const ProductEntry& face) {
    const Ref<ProductHeadwear> hat = head.Data<ProductHeadwear>();
    const Ref<ProductFacewear> item = face.Data<ProductFacewear>();
    return !hat || (item && std::ranges::count(hat->hideFaceRegions, item->region) == 0);
}

Ref<Node> Dresser::Hang(const ProductEntry& product, Node& anchor) {
    const Ref<Node> object = pool_.SpawnObject(product);
    PlaceUnder(*object, anchor);
    ColorWear(object);
    return object;
}

// Tests each face item against the old hat and the new one, and acts only where the answers
// differ. An item that becomes hidden gives up its object but keeps its wearProduct, so a later
// hat can bring it back. headProduct is the old hat in this loop and must be set last.
void Dresser::WearHeadwear(const ProductEntry& product) {
    pool_.RemoveObject(headwear);
    headwear = Hang(product, *headwearRoot);
    headMesh->SetBlendWeight(kEarShape, product.Data<ProductHeadwear>()->hideEars ? kHidden : 0);
    for (FacewearItem& slot : facewears) {
        if (!slot.wearProduct) continue;
        const bool showed = FacewearAllowed(headProduct, slot.wearProduct);
        const bool shows = FacewearAllowed(product, slot.wearProduct);
        if (showed && !shows) pool_.RemoveObject(slot.wearObject);
        if (!showed && shows) Show(slot);
    }
    headProduct = product;
}

// The slot that already has the region wins, so no region is worn twice. Otherwise the last free
// slot is taken: with free, taken, free, a new region gets the third. Null means that other
// regions fill them all.
FacewearItem* Dresser::SlotFor(FacewearRegion region) {
    FacewearItem* lastFree = nullptr;
    for (FacewearItem& slot : facewears) {
        if (!slot.wearProduct) lastFree = &slot;
        const Ref<ProductFacewear> item = slot.wearProduct.Data<ProductFacewear>();
        if (item && item->region == region) return &slot;
    }
    return lastFree;
}

void Dresser::WearFacewear(const ProductEntry& product) {
    FacewearItem* slot = SlotFor(product.Data<ProductFacewear>()->region);
    if (!slot) return;
    if (slot->wearProduct) pool_.RemoveObject(slot->wearObject);
    // A hat gives one answer for a whole region, so if this item is refused, the slot's own item
    // was hidden already and stays recorded.
    if (!IsMakeUp(product) && !FacewearAllowed(headProduct, product)) return;
    if (slot->wearProduct == product) {
        if (IsMakeUp(product)) ChangeMaterial(defaultFace());
        slot->wearProduct = {};
    } else {
        slot->wearProduct = product;
        Show(*slot);
    }
}

void Dresser::Show(FacewearItem& slot) {
    if (IsMakeUp(slot.wearProduct)) return ChangeMaterial(slot.wearProduct.Data<ProductFacewear>());
    slot.wearObject = Hang(slot.wearProduct, *facewearRoot);
}

// headProduct is left as it is, and ChangeBody relies on that to put the hat back on.
void Dresser::TakeOffFaceAndHeadwear() {
    for (FacewearItem& slot : facewears) {
        pool_.RemoveObject(slot.wearObject);
        if (IsMakeUp(slot.wearProduct)) ChangeMaterial(defaultFace());
        slot.wearProduct = {};
    }
    pool_.RemoveObject(headwear);
}

void Dresser::ChangeOutfit(const ProductEntry& pack) {
    // The slots must be empty first: WearFacewear takes off a product that is already worn, so an
    // item shared by the pack and the current look would otherwise vanish.
    TakeOffFaceAndHeadwear();
    for (const Ref<Node>& item : pack.Data<ProductPack>()->products)
        ChangeWear(ProductDatabase::GetBySceneObject(item));
}

void Dresser::RevertCharacter(bool clear) {
    if (IsBound()) {
        // The costume goes first, because ChangeBody dresses the new body in the hat and face
        // items again, and those must then come off.
        TakeOffCostume();
        TakeOffFaceAndHeadwear();
    }
    if (clear) ClearCustomization();
}

}  // namespace hoplark
