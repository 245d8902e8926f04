#include "minigame/court/EnergyExtensions.h"

#include <array>
#include <cmath>

#include "core/drawing/Texture2DExtensions.h"

namespace hoplark::EnergyExtensions {
namespace {

// The colour at each whole energy from 1 on.
constexpr std::array<Color, 6> kKeys = {{
    {0, 0, 0, 1},
    {0, 1, 0, 1},
    {1, 0.9215686f, 0.0156863f, 1},
    {1, 0, 0, 1},
    {0.9f, 0.2f, 0.3f, 1},
    {0.2f, 0.8f, 0.4f, 1},
}};

}  // namespace

Color EnergyColor(float energy) {
    if (!(energy > 1)) return kKeys.front();
    if (energy >= static_cast<float>(kKeys.size())) return kKeys.back();
    // Between two keys k < e <= k + 1; a whole energy takes the key below's blend at weight 1.
    const float below = std::ceil(energy) - 1;
    const auto key = static_cast<size_t>(below) - 1;
    return Texture2DExtensions::Blend(kKeys[key], kKeys[key + 1], energy - below);
}

}  // namespace hoplark::EnergyExtensions
