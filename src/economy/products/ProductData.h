#pragma once

#include "economy/rules/ProductTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

namespace hoplark {

/// How a product is shown. Each product's template has the one of these components that fits its type.
class ProductData : public Component {
public:
    std::string displayName;
    std::string description;
    Asset<Texture> icon;
    ProductCoolness coolness = ProductCoolness::Nope;
    ProductRarity rarity = ProductRarity::Common;

    static void Describe(Schema<ProductData>& type);
};

/// What dresses the avatar: `{material: name}`, `{template: name}`, or both for the body that is under all outfits.
struct WearResource {
    Asset<Material> material;
    Ref<Node> object;

    static WearResource Read(const Value& value);
};

class ProductResource : public ProductData {
public:
    WearResource resource;

    static void Describe(Schema<ProductResource>& type);
};

class ProductWearable : public ProductResource {
public:
    int group = 0;  ///< these two are places in the lists of the `ProductGroupManager`
    int subgroup = 0;
    ProductBoostType boostType = ProductBoostType::Undefined;
    int boostAmount = 0;

    static void Describe(Schema<ProductWearable>& type);
};

/// The controller that an outfit gives the player's figure in one scene.
struct SceneAnimation {
    std::string sceneName;
    Asset<AnimatorController> controller;

    static void Describe(Schema<SceneAnimation>& type);
};

class ProductBodywear : public ProductWearable {
public:
    bool isCostume = false;  ///< its resource is a whole model, not a material
    std::vector<SceneAnimation> sceneAnimations;

    static void Describe(Schema<ProductBodywear>& type);
};

class ProductEyes : public ProductWearable {};

class ProductFacewear : public ProductWearable {
public:
    FacewearRegion region = FacewearRegion::Eyes;

    static void Describe(Schema<ProductFacewear>& type);
};

class ProductHeadwear : public ProductWearable {
public:
    bool hideEars = false;
    std::vector<FacewearRegion> hideFaceRegions;

    static void Describe(Schema<ProductHeadwear>& type);
};

class ProductCoupon : public ProductData {
public:
    PrizeLevel prizeLevel = PrizeLevel::None;

    static void Describe(Schema<ProductCoupon>& type);
};

class ProductPack : public ProductData {
public:
    std::vector<Ref<Node>> products;  ///< the templates of its items
    int group = 0;

    static void Describe(Schema<ProductPack>& type);
};

class ProductToken : public ProductData {};

}  // namespace hoplark
