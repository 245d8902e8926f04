#pragma once

#include "engine/mesh/ModelPart.h"

namespace hoplark {

/// Darkens the colours of a model's parts where they come close to each other or to the ground, as its `shade` asks.
/// Every part must have its colours.
void BakeShade(std::vector<ModelPart>& parts, const Value& shade);

}  // namespace hoplark
