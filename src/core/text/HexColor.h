#pragma once

#include <string>
#include <string_view>
#include "engine/math/Color.h"

namespace hoplark::HexColor {

// Colours as profiles and looks store them: "RRGGBB".

std::string ColorToHex(Color col);
/// The colour has alpha 0. A text of another length gives opaque white; other digits throw std::invalid_argument.
Color HexToColor(std::string_view hex);

}  // namespace hoplark::HexColor
