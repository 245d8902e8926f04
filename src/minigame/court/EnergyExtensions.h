#pragma once

#include "engine/math/Color.h"

namespace hoplark {

/// The colours of a jump's energy, from a dull landing to a mighty one, as the court's impact effects show them.
namespace EnergyExtensions {

/// Black at 1 or less, then green, yellow, red, a rose and a sea green at 6 and above, blended between.
Color EnergyColor(float energy);

}  // namespace EnergyExtensions
}  // namespace hoplark
