/*
 * Registers the fields of one pickup kind with the schema, each under its member's own name, which
 * is what lets them be described alongside the game's other fields.
 */
#include "games/zoveze/VisualPickup.h"

#include "engine/render/Texture.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void cVisualPickup::Describe(Schema<cVisualPickup>& type) {
    type.Field("Description", &cVisualPickup::Description)
        .Field("Type", &cVisualPickup::Type)
        .Field("PickupColor", &cVisualPickup::PickupColor)
        .Field("PickupSprite", &cVisualPickup::PickupSprite)
        .Field("Duration", &cVisualPickup::Duration)
        .Field("ImmediateReward", &cVisualPickup::ImmediateReward)
        .Field("currentPickedUp", &cVisualPickup::currentPickedUp);
}

}  // namespace hoplark
