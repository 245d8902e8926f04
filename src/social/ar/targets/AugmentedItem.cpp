#include "social/ar/targets/AugmentedItem.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void AugmentedItem::Describe(Schema<AugmentedItem>& type) {
    type.Field("targetName", &AugmentedItem::targetName)
        .Field("isAvatar", &AugmentedItem::isAvatar)
        .Field("customizationXML", &AugmentedItem::customizationXML)
        .Field("upright", &AugmentedItem::upright)
        .Field("resource", &AugmentedItem::resource)
        .Field("showContent", &AugmentedItem::showContent)
        .Field("showImmediate", &AugmentedItem::showImmediate);
}

}  // namespace hoplark
