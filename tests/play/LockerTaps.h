#pragma once

#include <vector>

#include "drive/Driver.h"
#include "economy/prizes/PrizeGridItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiSurvey.h"
#include "minigame/locker/LockerHandeler.h"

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

/// Once the locker's stars have filled, opens it by a tap, if it has prizes, and unwraps each prize by a tap.
/// Says whether there were prizes.
inline bool OpenLockerAndPrizes(Driver& game) {
    const auto handler = [] { return Scenes::Find<LockerHandeler>(); };
    game.WaitUntil([&] { return handler() && handler()->IsActivated(); }, "the stars to fill");
    if (!handler()->OpenLocker) return false;
    game.Tap("LockerBody");
    game.WaitUntil([] { return !WrappedPrizeTiles().empty(); }, "the prizes to come out");
    for (int taps = 0; taps < 10 && !WrappedPrizeTiles().empty(); ++taps) {
        game.Touch(WrappedPrizeTiles().front());
        game.Wait(0.2f);
    }
    return true;
}

}  // namespace hoplark
