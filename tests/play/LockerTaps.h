#pragma once

#include <vector>

#include "economy/prizes/PrizeGridItem.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSurvey.h"

namespace hoplark {

/// Where the locker's prizes that are still wrapped lie on the screen, within reach of a finger, in pixels from the
/// bottom left.
inline std::vector<Vec2> WrappedPrizeTiles() {
    std::vector<Vec2> places;
    for (const SeenControl& control : UiSurvey::Take().Controls) {
        const auto tile = control.Owner ? control.Owner->Get<PrizeGridItem>() : Ref<PrizeGridItem>();
        if (tile && !tile->IsRevealed() && control.Reachable) places.push_back(control.Position);
    }
    return places;
}

}  // namespace hoplark
