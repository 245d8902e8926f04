#pragma once

#include "engine/scene/Ref.h"

namespace hoplark {

class CourtPlacer;
class Node;

/// Where an item on the court shows itself as it appears, the same for coins and power shards: its shadow on the
/// floor, and a bob that runs in rings from the court's edge.

/// Lays `shadow` on the court's floor, a centimetre above it. Nothing happens without a shadow or a laid-out court.
void LayShadowOnCourt(const Ref<Node>& shadow, const Ref<CourtPlacer>& placer);

/// Sets the phase of the item's bob from its distance to the court's centre, half a turn from centre to corner, so
/// that the items bob in rings. Nothing happens without a bob or a laid-out court.
void PhaseBobFromCentre(Node& item, const Ref<CourtPlacer>& placer);

}  // namespace hoplark
