/*
 * Registers the fields of each kind of product with the schema, and reads the resource that
 * dresses the avatar. Each derived class names its direct base first, so headwear chains through
 * ProductWearable and ProductResource to ProductData. Kinds that add no fields, such as
 * ProductEyes, declare no Describe, and the name resolves to their base's.
 */
#include "economy/products/ProductData.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void ProductData::Describe(Schema<ProductData>& type) {
    type.Field("displayName", &ProductData::displayName)
        .Field("description", &ProductData::description)
        .Field("icon", &ProductData::icon)
        .Field("coolness", &ProductData::coolness)
        .Field("rarity", &ProductData::rarity);
}

WearResource WearResource::Read(const Value& value) {
    WearResource resource;
    if (value["material"]) resource.material = Content::Current().Get<Material>(value["material"]);
    // A value with a material alone skips this and leaves object empty; one with both keys fills
    // both members. With no material the value is treated as a template even if it lacks that key.
    // The material key is removed first because the line above has dealt with it.
    if (value["template"] || !resource.material) resource.object = Scenes::Template(value.Without("material"));
    return resource;
}

void ProductResource::Describe(Schema<ProductResource>& type) {
    type.Base<ProductData>().Field("resource", &ProductResource::resource);
}

void ProductWearable::Describe(Schema<ProductWearable>& type) {
    // The group and subgroup values are bare positions, so reordering the lists in
    // ProductGroupManager moves wearables to other headings unless these numbers change too.
    type.Base<ProductResource>()
        .Field("group", &ProductWearable::group)
        .Field("subgroup", &ProductWearable::subgroup)
        .Field("boostType", &ProductWearable::boostType)
        .Field("boostAmount", &ProductWearable::boostAmount);
}

void SceneAnimation::Describe(Schema<SceneAnimation>& type) {
    type.Field("sceneName", &SceneAnimation::sceneName).Field("controller", &SceneAnimation::controller);
}

void ProductBodywear::Describe(Schema<ProductBodywear>& type) {
    type.Base<ProductWearable>()
        .Field("isCostume", &ProductBodywear::isCostume)
        .Field("sceneAnimations", &ProductBodywear::sceneAnimations);
}

void ProductFacewear::Describe(Schema<ProductFacewear>& type) {
    type.Base<ProductWearable>().Field("region", &ProductFacewear::region);
}

void ProductHeadwear::Describe(Schema<ProductHeadwear>& type) {
    type.Base<ProductWearable>()
        .Field("hideEars", &ProductHeadwear::hideEars)
        .Field("hideFaceRegions", &ProductHeadwear::hideFaceRegions);
}

void ProductCoupon::Describe(Schema<ProductCoupon>& type) {
    type.Base<ProductData>().Field("prizeLevel", &ProductCoupon::prizeLevel);
}

void ProductPack::Describe(Schema<ProductPack>& type) {
    // A pack derives straight from ProductData, so this group is a field of its own and not the
    // one in ProductWearable.
    type.Base<ProductData>().Field("products", &ProductPack::products).Field("group", &ProductPack::group);
}

}  // namespace hoplark
