#pragma once

#include <string>

#include "engine/content/Content.h"
#include "engine/math/Color.h"
#include "minigame/items/PowerShard.h"

namespace hoplark {

class Texture;
template <class T>
class Schema;

/// One kind of power shard in the dodge-ball game: how its panel shows it and how long its power lasts.
struct cVisualPickup {
    std::string Description;  ///< shown while the power runs
    Shard Type = Shard::Shield;
    Color PickupColor = Color::White();  ///< of the panel's icon
    Asset<Texture> PickupSprite;
    float Duration = 5;            ///< seconds
    bool ImmediateReward = false;  ///< the power starts with every shard, not with the third
    int currentPickedUp = 0;       ///< shards towards the next power, while counts are kept per kind

    static void Describe(Schema<cVisualPickup>& type);
};

}  // namespace hoplark
