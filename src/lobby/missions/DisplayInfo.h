#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace hoplark {

class RewardBundle;

/// What a circle of the stamp card shows of its reward: a picture and a short amount such as "+10".
struct DisplayInfo {
    Asset<Texture> displayTexture;
    std::string displayValue;

    /// The reward's first product by its icon and name; else its LarkTokens, LarkBucks or experience, the first that
    /// it gives, by the currency's icon and the amount.
    static DisplayInfo Of(const RewardBundle& reward);
    /// Every currency that the reward pays, each as "+50 LarkBucks", on a line of its own; empty for none.
    static std::string Amounts(const RewardBundle& reward);
};

}  // namespace hoplark
